/*
 * Declares the libvpx encoder together with the state that spans its calls. configure() must
 * succeed before encodeFrame() can work; the context, the reusable input picture and the metadata
 * queue then persist between frames until cleanup() releases them.
 */
#pragma once

#include "video_stream_kit/impl/EncoderStatistics.h"
#include "video_stream_kit/impl/InnerCodecQueue.h"
#include "video_stream_kit/impl/VideoFramesEncoder.h"
#include "video_stream_kit/impl/VpxEncoderConfigurator.h"

#include <vpx/vpx_encoder.h>

#include <memory>

namespace video_stream_kit_impl {

// VP9 over libvpx; with layers on, one picture becomes up to three spatial layers.
class VpxEncoder : public VideoFramesEncoder
{
public:
    VpxEncoder();
    ~VpxEncoder() override;

    bool isValid() const override { return m_context != nullptr; }
    VideoCodecType codecType() const override { return VideoCodecType::VP9; }
    bool configure(const VideoFramesEncoderConfig &config) override;
    VideoFramesEncoderConfig config() const override;
    // Only records the request, which takes effect at the next encodeFrame() and is cleared once
    // an encode succeeds.
    void forceKeyFrame() override { m_encodeFlags |= VPX_EFLAG_FORCE_KF; }
    EncoderResult encodeFrame(const VideoFrame &frame, QList<EncodedVideoFrame> *out) override;

    const VpxEncoderConfigurator &configurator() const { return *m_configurator; }

private:
    // Collects the layers of one picture while libvpx delivers them one callback at a time.
    struct EncodedFrameData
    {
        quint32 sequenceNumber = 0;
        bool isKeyFrame = false;
        qint64 byteCount = 0;
        QList<EncodedVideoFrameSVCLayer> layers;
    };

    bool initContextWithConfig(const VideoFramesEncoderConfig &config);
    bool updateContextConfig(const VideoFramesEncoderConfig &config);
    bool initVpxImage(const VideoFrame &frame);
    void cleanup();
    QString codecErrorMsg() const;
    static void encoderCallback(vpx_codec_cx_pkt_t *packet, void *userData);
    void onSvcLayerEncoded(const vpx_codec_cx_pkt_t *packet);

    vpx_codec_ctx_t *m_context = nullptr;
    // Allocated on the first frame and freed with vpx_img_free().
    vpx_image_t *m_image = nullptr;
    std::unique_ptr<VpxEncoderConfigurator> m_configurator;
    vpx_enc_frame_flags_t m_encodeFlags = 0;
    InnerCodecQueue m_queue;
    // Filled by the callback inside vpx_codec_encode() and emptied before encodeFrame() returns.
    QList<EncodedFrameData> m_encodedFrames;
    EncoderStatistics m_statistics;
};

} // namespace video_stream_kit_impl
