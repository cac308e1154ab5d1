#include "impl/VideoEncoderImpl.h"

#include "VideoFrameData.h"
#include "impl/AVPacketMetadataParser.h"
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

VideoDecoder *VideoDecoder::createImpl(CodecType codecType, const VideoPacket &firstPacket)
{
    return new av_media_kit_core_impl::VideoDecoderImpl(codecType, firstPacket);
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
        const int result = avcodec_send_frame(m_context.codecContext(), nullptr);
        if (result < 0) {
            Error(result).print();
            return false;
        }
        return getVideoPackets(packets);
    }
    return getVideoPackets(packets) && encodeVideoFrame(frame) && getVideoPackets(packets);
}

bool VideoEncoderImpl::encodeVideoFrame(const VideoFrame &frame)
{
    AVFramePtr wrapped = AVFramePtr::createFrom(frame);
    if (!wrapped)
        return false;
    const AVPictureType pictureType = wrapped->pict_type;
    const int64_t pts = wrapped->pts;
    const int keyFrame = wrapped->key_frame;
    AVCodecContext *c = m_context.codecContext();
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
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0) {
            Error(result).print();
            return false;
        }
        packet->time_base = c->time_base;
        const VideoPacket videoPacket = packet.toVideoPacket();
        if (videoPacket.m_isNull)
            return false;
        packets->push_back(videoPacket);
    }
}

VideoDecoderImpl::VideoDecoderImpl(av_media_kit::CodecType codecType, const VideoPacket &firstPacket)
    : m_codecType(codecType)
{
    const AVCodecID codecId = MediaCodecContext::fromCodecType(codecType);
    // The parser derives no parameters: the decoder takes them from the stream's
    // in-band headers.
    AVCodecParameters *parameters = nullptr;
    if (!firstPacket.m_isNull && firstPacket.m_isKeyFrame) {
        const AVPacketPtr packet = AVPacketPtr::createFrom(firstPacket);
        if (packet)
            parameters = AVPacketMetadataParser::parse(codecId, packet.get());
    }
    m_context = MediaCodecContext(codecId, parameters, av_media_kit::VideoEncoderConfig());
    avcodec_parameters_free(&parameters);
}

VideoDecoderImpl::~VideoDecoderImpl()
{
    sws_freeContext(m_swsContext);
}

bool VideoDecoderImpl::decode(const VideoPacket &packet, std::vector<VideoFrame> *frames)
{
    if (!isOpen())
        return false;
    if (!packet.m_isNull && !m_source.append(packet))
        return false;
    for (;;) {
        AVFramePtr decoded(m_context.next(&m_source));
        if (!decoded)
            return true;
        const bool isKeyFrame = decoded->key_frame != 0;
        if (decoded->format != AV_PIX_FMT_BGR0) {
            m_swsContext = sws_getCachedContext(m_swsContext, decoded->width, decoded->height,
                                                AVPixelFormat(decoded->format), decoded->width, decoded->height,
                                                AV_PIX_FMT_BGR0, SWS_POINT, nullptr, nullptr, nullptr);
            if (!m_swsContext)
                return false;
            AVFramePtr converted;
            if (!converted)
                return false;
            int result = sws_scale_frame(m_swsContext, converted.get(), decoded.get());
            if (result < 0) {
                Error(result).print();
                return false;
            }
            result = av_frame_copy_props(converted.get(), decoded.get());
            if (result < 0) {
                Error(result).print();
                return false;
            }
            decoded = std::move(converted);
        }
        const QImage image = decoded.toRGB32Image();
        if (image.isNull())
            return false;
        frames->push_back(VideoFrame(av_media_kit::VideoFrameData::createFrom(image), decoded->pts, isKeyFrame));
    }
}

} // namespace av_media_kit_core_impl
