/*
 * Declares the decoder that ties a packet queue to a codec context, which pulls its input from
 * that queue during decode().
 */
#pragma once

#include "VideoDecoder.h"
#include "impl/MediaCodecContext.h"
#include "impl/RawAVPacketSource.h"

struct SwsContext;

namespace av_media_kit_core_impl {

class VideoDecoderImpl : public av_media_kit::VideoDecoder
{
public:
    VideoDecoderImpl(av_media_kit::CodecType codecType, const av_media_kit::VideoPacket &firstPacket);
    ~VideoDecoderImpl() override;

    av_media_kit::CodecType codecType() const override { return m_codecType; }
    bool isOpen() const override { return m_context.isOpen(); }
    bool decode(const av_media_kit::VideoPacket &packet, std::vector<av_media_kit::VideoFrame> *frames) override;

private:
    av_media_kit::CodecType m_codecType;
    RawAVPacketSource m_source;
    MediaCodecContext m_context;
    // Owned here: created for the first frame that needs conversion and freed in the destructor.
    SwsContext *m_swsContext = nullptr;
};

} // namespace av_media_kit_core_impl
