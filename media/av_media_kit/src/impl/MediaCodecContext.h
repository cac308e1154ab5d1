#pragma once

#include "CodecType.h"
#include "VideoEncoderConfig.h"
#include "impl/AVFramePtr.h"
#include "impl/AVPacketPtr.h"

#include <QList>
#include <QString>

extern "C" {
#include <libavcodec/codec_id.h>
}

struct AVCodec;
struct AVCodecContext;
struct AVCodecParameters;
struct AVFrame;

namespace av_media_kit_core_impl {

class AVPacketSource;

// Opens an FFmpeg codec: every implementation of the codec id in turn, hardware ones
// first, keeping the first that opens. Decoded frames are handed out in system memory.
class MediaCodecContext
{
public:
    MediaCodecContext();
    // A null configuration sets up a decoder (from the optional parameters); any
    // other an encoder.
    MediaCodecContext(AVCodecID codecId, const AVCodecParameters *parameters,
                      const av_media_kit::VideoEncoderConfig &config);
    MediaCodecContext(MediaCodecContext &&other) noexcept;
    MediaCodecContext &operator=(MediaCodecContext &&other) noexcept;
    MediaCodecContext(const MediaCodecContext &) = delete;
    MediaCodecContext &operator=(const MediaCodecContext &) = delete;
    ~MediaCodecContext();

    bool isOpen() const;
    AVCodecContext *codecContext() const { return m_avCodecContext; }

    // The next decoded frame, still owned by the context; null when none now.
    const AVFrame *peek(AVPacketSource *source);
    // The next decoded frame in system memory, owned by the caller.
    AVFrame *next(AVPacketSource *source);
    void skip();
    // Drops pending data and flushes the codec, after seeking.
    void reset();

    static AVCodecID fromCodecType(av_media_kit::CodecType codecType);
    static QList<const AVCodec *> availableCodecs(AVCodecID codecId, bool encoders);
    static QList<AVPixelFormat> parsePixelFormats(const AVPixelFormat *formats);
    int setAVCodecContextOption(const QString &name, const QString &value);

    // Installs the routing of FFmpeg's log into the Qt log, once per process.
    static void installLogRouting();

private:
    void setupEncoder(AVCodecID codecId, const av_media_kit::VideoEncoderConfig &config);
    void setupDecoder(AVCodecID codecId, const AVCodecParameters *parameters);
    void freeCodecContext();

    AVCodecContext *m_avCodecContext = nullptr;
    AVPacketPtr m_packet;
    AVFramePtr m_frame;
    // The end of the stream was signalled to the decoder; until the next reset().
    bool m_draining = false;
};

} // namespace av_media_kit_core_impl
