/*
 * Adapts FileDecoderCore to the audio file decoder interface: construction selects the audio
 * stream type, and reading and seeking are forwarded to the core. The core holds all decoding
 * state, so peek(), next() and seek() act on one shared read position.
 */
#pragma once

#include "AudioFileDecoder.h"
#include "impl/FileDecoderCore.h"

namespace av_media_kit_core_impl {

class AudioFileDecoderImpl : public av_media_kit::AudioFileDecoder
{
public:
    explicit AudioFileDecoderImpl(const char *url) : m_core(url, AVMEDIA_TYPE_AUDIO) {}

    bool isOpen() const override { return m_core.isOpen(); }
    AVFrame *next() override { return m_core.next(); }
    const AVFrame *peek() override { return m_core.peek(); }
    bool seek(long long positionMs) override { return m_core.seek(positionMs); }
    av_media_kit::AudioFileMetadata metadata() const override;

private:
    FileDecoderCore m_core;
};

} // namespace av_media_kit_core_impl
