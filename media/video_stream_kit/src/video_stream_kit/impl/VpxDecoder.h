#pragma once

#include "video_stream_kit/impl/InnerCodecQueue.h"
#include "video_stream_kit/impl/VideoFramesDecoder.h"

#include <QImage>

#include <vpx/vpx_decoder.h>

namespace video_stream_kit_impl {

// VP9 over libvpx: feeds the layers lowest first and scales the picture to the
// source size, so the base layer alone still gives a full-size picture.
class VpxDecoder : public VideoFramesDecoder
{
public:
    VpxDecoder();
    ~VpxDecoder() override;

    bool isValid() const override { return m_context != nullptr; }
    VideoCodecType codecType() const override { return VideoCodecType::VP9; }
    DecoderResult decodeFrame(const EncodedVideoFrame &frame, QList<VideoFrame> *out) override;

private:
    // The planes of a decoded picture, kept past the next decode call.
    struct I420Copy
    {
        void assign(const vpx_image_t *picture);
        QImage toImage() const;

        int width = 0;
        int height = 0;
        QByteArray y;
        QByteArray u;
        QByteArray v;
    };

    bool init();
    void cleanup();
    QString codecErrorMsg() const;

    vpx_codec_ctx_t *m_context = nullptr;
    InnerCodecQueue m_queue;
    qint64 m_framesDecoded = 0;
    double m_decodeTimeAverageNs = 0;
};

} // namespace video_stream_kit_impl
