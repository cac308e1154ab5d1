/*
 * Declares the encoder that joins a codec context with a scaler for frames that do not match it.
 * encode() is the entry point and calls the two private steps in turn.
 */
#pragma once

#include "VideoEncoder.h"
#include "impl/MediaCodecContext.h"

struct SwsContext;

namespace av_media_kit_core_impl {

class VideoEncoderImpl : public av_media_kit::VideoEncoder
{
public:
    VideoEncoderImpl(av_media_kit::CodecType codecType, const av_media_kit::VideoEncoderConfig &config);
    ~VideoEncoderImpl() override;

    av_media_kit::CodecType codecType() const override { return m_codecType; }
    const av_media_kit::VideoEncoderConfig &config() const override { return m_config; }
    bool isValid() override { return m_context.isOpen(); }
    bool encode(const av_media_kit::VideoFrame &frame, std::vector<av_media_kit::VideoPacket> *packets) override;

private:
    bool encodeVideoFrame(const av_media_kit::VideoFrame &frame);
    // Appends to the list, so packets from both drains of one encode() call stay in order.
    bool getVideoPackets(std::vector<av_media_kit::VideoPacket> *packets);

    av_media_kit::CodecType m_codecType;
    av_media_kit::VideoEncoderConfig m_config;
    MediaCodecContext m_context;
    SwsContext *m_swsContext = nullptr;
};

} // namespace av_media_kit_core_impl
