/*
 * Encodes frames into packets through an FFmpeg codec context. For a picture, encode() first
 * drains finished packets, then encodeVideoFrame() brings it to the encoder's format and size,
 * uploads it to a hardware frame if the context uses them, and sends it; a second drain collects
 * what that produced. A null frame starts the final flush instead.
 */
#include "impl/VideoEncoderImpl.h"

#include "VideoFrameData.h"
#include "impl/FfmpegError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
#include <libswscale/swscale.h>
}

namespace av_media_kit {

VideoEncoder *VideoEncoder::createImpl(CodecType codecType, const VideoEncoderConfig &config)
{
    return new av_media_kit_core_impl::VideoEncoderImpl(codecType, config);
}
} // namespace av_media_kit

namespace av_media_kit_core_impl {

using av_media_kit::VideoFrame;
using av_media_kit::VideoPacket;

VideoEncoderImpl::VideoEncoderImpl(av_media_kit::CodecType codecType, const av_media_kit::VideoEncoderConfig &config)
    : m_codecType(codecType), m_config(config),
      m_context(MediaCodecContext::fromCodecType(codecType), nullptr, config)
{
}

VideoEncoderImpl::~VideoEncoderImpl()
{
    sws_freeContext(m_swsContext);
}

bool VideoEncoderImpl::encode(const VideoFrame &frame, std::vector<VideoPacket> *packets)
{
    if (!isValid())
        return false;
    if (frame.m_isNull) {
        // Sending null tells the encoder that no more frames follow, and it releases those it held
        // back. FFmpeg answers a second null, or a later frame, with AVERROR_EOF, so nothing more
        // can be encoded after the flush.
        const int result = avcodec_send_frame(m_context.codecContext(), nullptr);
        if (result < 0) {
            Error(result).print();
            return false;
        }
        return getVideoPackets(packets);
    }
    // Emptying the output first keeps avcodec_send_frame from refusing the frame with EAGAIN; the
    // chain stops at the first failure.
    return getVideoPackets(packets) && encodeVideoFrame(frame) && getVideoPackets(packets);
}

bool VideoEncoderImpl::encodeVideoFrame(const VideoFrame &frame)
{
    AVFramePtr wrapped = AVFramePtr::createFrom(frame);
    if (!wrapped)
        return false;
    // Saved because the frames made below by scaling or upload do not carry these fields.
    const AVPictureType pictureType = wrapped->pict_type;
    const int64_t pts = wrapped->pts;
    const int keyFrame = wrapped->key_frame;
    AVCodecContext *c = m_context.codecContext();
    // With hardware frames the picture must be in a software format that can be uploaded, not in
    // pix_fmt, which then names the hardware format.
    const AVPixelFormat target = c->hw_frames_ctx ? AVFramePtr::findSoftwarePixelFormat(
                                                        c->hw_frames_ctx, AV_HWFRAME_TRANSFER_DIRECTION_TO)
                                                  : c->pix_fmt;
    if (wrapped->format != target || wrapped->width != c->width || wrapped->height != c->height) {
        m_swsContext = sws_getCachedContext(m_swsContext, wrapped->width, wrapped->height,
                                            AVPixelFormat(wrapped->format), c->width, c->height, target, SWS_POINT,
                                            nullptr, nullptr, nullptr);
        if (!m_swsContext)
            return false;
        AVFramePtr converted;
        if (!converted)
            return false;
        // The empty destination gets its buffers from swscale, with the size and format of the
        // context.
        const int result = sws_scale_frame(m_swsContext, converted.get(), wrapped.get());
        if (result < 0) {
            Error(result).print();
            return false;
        }
        wrapped = std::move(converted);
    }
    if (c->hw_frames_ctx) {
        AVFramePtr hardware;
        if (!hardware)
            return false;
        int result = av_hwframe_get_buffer(c->hw_frames_ctx, hardware.get(), 0);
        if (result < 0) {
            Error(result).print();
            return false;
        }
        if (!hardware->hw_frames_ctx)
            return false;
        result = av_hwframe_transfer_data(hardware.get(), wrapped.get(), 0);
        if (result < 0) {
            Error(result).print();
            return false;
        }
        wrapped = std::move(hardware);
    }
    wrapped->pts = pts;
    wrapped->key_frame = keyFrame;
    wrapped->pict_type = pictureType;
    const int result = avcodec_send_frame(c, wrapped.get());
    if (result < 0) {
        Error(result).print();
        return false;
    }
    return true;
}

bool VideoEncoderImpl::getVideoPackets(std::vector<VideoPacket> *packets)
{
    AVCodecContext *c = m_context.codecContext();
    for (;;) {
        AVPacketPtr packet;
        if (!packet)
            return false;
        const int result = avcodec_receive_packet(c, packet.get());
        // EAGAIN means the encoder wants more input, AVERROR_EOF that the flush is complete; both
        // end the drain normally.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0) {
            Error(result).print();
            return false;
        }
        // Set before the conversion so that toVideoPacket() sees the units of the packet's
        // timestamps.
        packet->time_base = c->time_base;
        const VideoPacket videoPacket = packet.toVideoPacket();
        if (videoPacket.m_isNull)
            return false;
        packets->push_back(videoPacket);
    }
}

} // namespace av_media_kit_core_impl
