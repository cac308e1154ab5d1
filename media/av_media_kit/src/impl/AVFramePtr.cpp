/*
 * Owns an AVFrame and converts between it and VideoFrame. createFrom points the AVFrame at the
 * VideoFrame's planes and keeps that VideoFrame in the same holder, since the AVFrame itself has
 * no reference to the memory. The two members therefore move together, and the planes must outlive
 * the use of the AVFrame. The way back copies the picture and covers only packed 32-bit BGR
 * frames.
 */
#include "impl/AVFramePtr.h"

#include "VideoFrameData.h"
#include "impl/FfmpegError.h"

#include <utility>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

namespace av_media_kit_core_impl {

using av_media_kit::VideoFrameFormat;

AVFramePtr::AVFramePtr() : m_frame(av_frame_alloc()) {}

AVFramePtr::AVFramePtr(AVFrame *frame) : m_frame(frame) {}

AVFramePtr::AVFramePtr(const av_media_kit::VideoFrame &videoFrame)
    : m_frame(av_frame_alloc()), m_videoFrame(videoFrame)
{
}

AVFramePtr::AVFramePtr(AVFramePtr &&other) noexcept
{
    // Both members start out empty, so the swap leaves the source without a frame.
    std::swap(m_frame, other.m_frame);
    std::swap(m_videoFrame, other.m_videoFrame);
}

AVFramePtr &AVFramePtr::operator=(AVFramePtr &&other) noexcept
{
    if (this != &other) {
        if (m_frame)
            av_frame_free(&m_frame);
        // Let go only after the old AVFrame is freed, because that frame may point into these
        // planes.
        m_videoFrame = av_media_kit::VideoFrame();
        std::swap(m_frame, other.m_frame);
        std::swap(m_videoFrame, other.m_videoFrame);
    }
    return *this;
}

AVFramePtr::~AVFramePtr()
{
    if (m_frame)
        av_frame_free(&m_frame);
}

// The caller must free the returned frame. m_videoFrame stays in this holder, so the plane
// pointers of a frame made by createFrom still depend on the holder or on another owner of the
// planes.
AVFrame *AVFramePtr::release()
{
    return std::exchange(m_frame, nullptr);
}

AVPixelFormat AVFramePtr::toAVPixelFormat(VideoFrameFormat::PixelFormat pixelFormat)
{
    switch (pixelFormat) {
    // RGB32 pixels lie in memory as blue, green, red and an unused byte, hence BGR0.
    case VideoFrameFormat::RGB32: return AV_PIX_FMT_BGR0;
    case VideoFrameFormat::UYVY: return AV_PIX_FMT_UYVY422;
    case VideoFrameFormat::YUYV: return AV_PIX_FMT_YUYV422;
    case VideoFrameFormat::NV12: return AV_PIX_FMT_NV12;
    case VideoFrameFormat::NV21: return AV_PIX_FMT_NV21;
    case VideoFrameFormat::YUV420P: return AV_PIX_FMT_YUV420P;
    default: return AV_PIX_FMT_NONE;
    }
}

AVFramePtr AVFramePtr::createFrom(const av_media_kit::VideoFrame &videoFrame)
{
    AVFramePtr holder(videoFrame);
    const av_media_kit::VideoFrameDataPtr data = videoFrame.m_videoFrameData;
    if (!holder.m_frame || !data)
        return AVFramePtr(nullptr);
    const VideoFrameFormat format = data->videoFrameFormat();
    const AVPixelFormat pixelFormat = toAVPixelFormat(format.m_pixelFormat);
    if (pixelFormat == AV_PIX_FMT_NONE)
        return AVFramePtr(nullptr);
    AVFrame *frame = holder.m_frame;
    frame->format = pixelFormat;
    frame->width = format.m_resolution.width();
    frame->height = format.m_resolution.height();
    for (int plane = 0; plane < format.planeCount() && plane < AV_NUM_DATA_POINTERS; ++plane) {
        // AVFrame has no const plane pointers, so the cast is needed. The planes still belong to
        // the VideoFrame, and the result should be used as read-only input.
        frame->data[plane] = const_cast<uint8_t *>(data->bits(plane));
        frame->linesize[plane] = data->bytesPerLine(plane);
    }
    frame->pts = videoFrame.m_timestamp;
    if (videoFrame.m_isKeyFrame) {
        frame->key_frame = 1;
        frame->pict_type = AV_PICTURE_TYPE_I;
    }
    return holder;
}

AVPixelFormat AVFramePtr::findSoftwarePixelFormat(AVBufferRef *hardwareFramesContext,
                                                  AVHWFrameTransferDirection direction)
{
    AVPixelFormat *formats = nullptr;
    const int result = av_hwframe_transfer_get_formats(hardwareFramesContext, direction, &formats, 0);
    if (result < 0) {
        Error(result).print();
        return AV_PIX_FMT_NONE;
    }
    // FFmpeg allocates the list and ends it with AV_PIX_FMT_NONE, so the first entry can be read
    // even if no format is offered. The value is taken before the list is freed.
    const AVPixelFormat first = formats ? formats[0] : AV_PIX_FMT_NONE;
    av_free(formats);
    return first;
}

av_media_kit::VideoFrameDataPtr AVFramePtr::toRGB32VideoFrameData() const
{
    if (!m_frame || !m_frame->data[0] || m_frame->width < 1 || m_frame->height < 1
        || (m_frame->format != AV_PIX_FMT_BGRA && m_frame->format != AV_PIX_FMT_BGR0))
        return av_media_kit::VideoFrameDataPtr();
    const VideoFrameFormat format(VideoFrameFormat::RGB32, QSize(m_frame->width, m_frame->height));
    const uchar *planes[] = {m_frame->data[0]};
    // The size covers whole lines with their padding: a linesize of 5120 and 720 lines make
    // 3686400 bytes.
    const int sizes[] = {m_frame->linesize[0] * format.linesPerPlane(0)};
    const int strides[] = {m_frame->linesize[0]};
    return av_media_kit::VideoFrameData::createFrom(format, 1, planes, sizes, strides);
}

QImage AVFramePtr::toRGB32Image() const
{
    const av_media_kit::VideoFrameDataPtr data = toRGB32VideoFrameData();
    return data ? data->toImage() : QImage();
}

} // namespace av_media_kit_core_impl
