#pragma once

#include "AudioFileMetadata.h"
#include "Transform.h"
#include "VideoFileMetadata.h"
#include "impl/AVPacketSource.h"
#include "impl/MediaCodecContext.h"

extern "C" {
#include <libavutil/avutil.h>
}

struct AVFormatContext;

namespace av_media_kit_core_impl {

// Demultiplexes one stream of a local media file. Only the file protocol and media
// demuxers are allowed: a file can never make FFmpeg fetch URLs or read other files.
class AVFormatContextPacketSource : public AVPacketSource
{
public:
    AVFormatContextPacketSource(const char *url, AVMediaType mediaType);
    ~AVFormatContextPacketSource() override;
    AVFormatContextPacketSource(const AVFormatContextPacketSource &) = delete;
    AVFormatContextPacketSource &operator=(const AVFormatContextPacketSource &) = delete;

    bool isOpen() const override { return m_context != nullptr; }
    bool next(AVPacketPtr *packet) override;
    bool atEnd() const override { return m_atEnd; }

    MediaCodecContext createMediaCodecContext() const;
    double timebase() const;
    bool seek(long long positionMs);
    av_media_kit::Transform transform() const;
    av_media_kit::AudioFrameFormat audioFormat() const;
    av_media_kit::VideoFileMetadata videoMetadata() const;
    av_media_kit::AudioFileMetadata audioMetadata() const;

    // The demuxers a media file may use.
    static const char *formatWhitelist();

private:
    void close();

    AVFormatContext *m_context = nullptr;
    int m_streamIndex = -1;
    bool m_atEnd = false;
};

} // namespace av_media_kit_core_impl
