/*
 * Adapts the file decoding core to the video interface by fixing the media type to video and
 * forwarding calls to it.
 */
#pragma once

#include "VideoFileDecoder.h"
#include "impl/FileDecoderCore.h"

namespace av_media_kit_core_impl {

class VideoFileDecoderImpl : public av_media_kit::VideoFileDecoder
{
public:
    explicit VideoFileDecoderImpl(const char *url) : m_core(url, AVMEDIA_TYPE_VIDEO) {}

    bool isOpen() const override { return m_core.isOpen(); }
    AVFrame *next() override { return m_core.next(); }
    bool seek(long long positionMs) override { return m_core.seek(positionMs); }
    // Checks isOpen() itself, so a closed decoder gives default metadata.
    av_media_kit::VideoFileMetadata metadata() const override;

private:
    FileDecoderCore m_core;
};

} // namespace av_media_kit_core_impl
