/*
 * Decodes compressed packets into 32-bit RGB frames. The constructor sets up the codec context;
 * decode() then queues a packet in m_source and lets the context pull from that queue until it
 * gives no more frames. Pictures in other pixel formats pass through a cached swscale context
 * first.
 */
#include "impl/VideoDecoderImpl.h"

#include "VideoFrameData.h"
#include "impl/AVPacketMetadataParser.h"
#include "impl/FfmpegError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace av_media_kit {

VideoDecoder *VideoDecoder::createImpl(CodecType codecType, const VideoPacket &firstPacket)
{
    return new av_media_kit_core_impl::VideoDecoderImpl(codecType, firstPacket);
}

} // namespace av_media_kit

namespace av_media_kit_core_impl {

using av_media_kit::VideoFrame;
using av_media_kit::VideoPacket;

VideoDecoderImpl::VideoDecoderImpl(av_media_kit::CodecType codecType, const VideoPacket &firstPacket)
    : m_codecType(codecType)
{
    const AVCodecID codecId = MediaCodecContext::fromCodecType(codecType);
    // The parser derives no parameters: the decoder takes them from the stream's
    // in-band headers.
    AVCodecParameters *parameters = nullptr;
    // Only a key frame is parsed for parameters; otherwise the context is set up with null ones.
    // The packet is not queued here, so the caller must still pass it to decode().
    if (!firstPacket.m_isNull && firstPacket.m_isKeyFrame) {
        const AVPacketPtr packet = AVPacketPtr::createFrom(firstPacket);
        if (packet)
            parameters = AVPacketMetadataParser::parse(codecId, packet.get());
    }
    m_context = MediaCodecContext(codecId, parameters, av_media_kit::VideoEncoderConfig());
    // Does nothing when the parameters are null; the context must not keep this pointer.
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
    // A null packet queues nothing, but the loop still collects frames.
    if (!packet.m_isNull && !m_source.append(packet))
        return false;
    for (;;) {
        AVFramePtr decoded(m_context.next(&m_source));
        if (!decoded)
            return true;
        const bool isKeyFrame = decoded->key_frame != 0;
        if (decoded->format != AV_PIX_FMT_BGR0) {
            // Returns the same context while size and format stay the same, otherwise frees it and
            // makes a new one, so the result must replace the member.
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
            // Scaling fills only the picture; the pts read below comes over with the properties.
            result = av_frame_copy_props(converted.get(), decoded.get());
            if (result < 0) {
                Error(result).print();
                return false;
            }
            decoded = std::move(converted);
        }
        // One copy of the picture; its image form is made once when first asked for.
        const av_media_kit::VideoFrameDataPtr data = decoded.toRGB32VideoFrameData();
        if (!data)
            return false;
        frames->push_back(VideoFrame(data, decoded->pts, isKeyFrame));
    }
}

} // namespace av_media_kit_core_impl
