#pragma once

#include "impl/AVFormatContextPacketSource.h"
#include "impl/MediaCodecContext.h"

#include <memory>

namespace av_media_kit_core_impl {

// The stream reading shared by the audio and the video file decoder.
class FileDecoderCore
{
public:
    FileDecoderCore(const char *url, AVMediaType mediaType);
    ~FileDecoderCore();

    bool isOpen() const { return m_source->isOpen() && m_context.isOpen(); }
    AVFrame *next();
    const AVFrame *peek();
    bool seek(long long positionMs);
    const AVFormatContextPacketSource &source() const { return *m_source; }

private:
    std::unique_ptr<AVFormatContextPacketSource> m_source;
    MediaCodecContext m_context;
};

} // namespace av_media_kit_core_impl
