/*
 * Makes video frames from a bare format, a QImage or a QVideoFrame, and converts them between
 * pixel formats. Both image overloads map the source format to a PixelFormat, let
 * create(VideoFormat) check it and allocate, then copy the pixels plane by plane. toFormat()
 * allocates its target the same way but has libswscale fill it. The frame rate is stored beside
 * the AVFrame and handed on to clones and converted frames, since the AVFrame's time base may be
 * changed later.
 */
#include "media_frame/VideoFrame.h"

#include "impl/MediaFramePrivate.h"

#include <QDebug>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace media_recorder {

using media_recorder_impl::MediaFramePrivate;

namespace {

AVFrame *makeVideoData(const VideoFormat &format)
{
    AVFrame *frame = MediaFramePrivate::create();
    frame->format = format.pixelFormat().toAvPixelFormat();
    frame->width = format.frameSize().width();
    frame->height = format.frameSize().height();
    // The time base is the frame rate turned over: 30000/1001 frames per second give 1001/30000 of
    // a second, so a duration of 1 is one frame.
    frame->time_base = AVRational{format.frameRate().denominator(), format.frameRate().numerator()};
    frame->pkt_duration = 1;
    try {
        // Format, width and height have to be set first, as they decide the buffer sizes.
        MediaFramePrivate::createBuffers(frame);
    } catch (...) {
        // The VideoFrame is not constructed yet, so its destructor cannot release this frame.
        MediaFramePrivate::free(&frame);
        throw;
    }
    return frame;
}

} // namespace

VideoFrame::VideoFrame(const VideoFormat &videoFormat)
    : MediaFrame(makeVideoData(videoFormat))
    , m_frameRate(videoFormat.frameRate())
{
}

VideoFrame::VideoFrame(AVFrame *data, const Rational &frameRate) : MediaFrame(data), m_frameRate(frameRate) {}

VideoFrame *VideoFrame::create(const VideoFormat &videoFormat)
{
    if (!videoFormat.isValid()) {
        qCritical() << "Invalid video format";
        return nullptr;
    }
    // A failure to make the buffers is not turned into null; the exception reaches the caller.
    return new VideoFrame(videoFormat);
}

VideoFrame *VideoFrame::create(const QImage &image, const Rational &frameRate)
{
    if (image.isNull()) {
        qCritical() << "QImage is null";
        return nullptr;
    }
    const PixelFormat pixelFormat = PixelFormat::fromQImageFormat(image.format());
    if (pixelFormat == PixelFormat::Format_None) {
        qCritical() << "Unsupported QImage pixel format" << image.format();
        return nullptr;
    }
    VideoFrame *frame = create(VideoFormat(pixelFormat, image.size(), frameRate));
    if (!frame)
        return nullptr;
    AVFrame *data = frame->m_data;
    const int bytesPerLine = static_cast<int>(image.bytesPerLine());
    // Row lengths can differ because each side pads its rows on its own: a 5-pixel row of 3-byte
    // pixels holds 15 bytes, but QImage stores 16. Each side is stepped by its own line size, and
    // the smaller one limits the bytes copied so that neither row is overrun.
    av_image_copy_plane(data->data[0], data->linesize[0], image.constBits(), bytesPerLine,
                        qMin(bytesPerLine, data->linesize[0]), image.height());
    return frame;
}

VideoFrame *VideoFrame::create(const QVideoFrame &videoFrame, const Rational &frameRate)
{
    if (!videoFrame.isValid()) {
        qCritical() << "QVideoFrame is not valid";
        return nullptr;
    }
    const PixelFormat pixelFormat = PixelFormat::fromQVideoFrameFormat(videoFrame.pixelFormat());
    if (pixelFormat == PixelFormat::Format_None) {
        qWarning() << "Unsupported QVideoFrame pixel format" << videoFrame.pixelFormat() << "Trying to create from image";
        // A failed toImage() yields a null image, which the QImage overload rejects, so the caller
        // still gets null.
        return create(videoFrame.toImage(), frameRate);
    }
    VideoFrame *frame = create(VideoFormat(pixelFormat, videoFrame.size(), frameRate));
    if (!frame)
        return nullptr;
    // map() is not const, so a copy is mapped; QVideoFrame copies share the same underlying data.
    QVideoFrame mapped(videoFrame);
    if (!mapped.map(QVideoFrame::ReadOnly)) {
        qCritical() << "Failed to map QVideoFrame";
        delete frame;
        return nullptr;
    }
    // av_image_copy() takes arrays of four planes; entries the source does not have stay null with
    // line size 0.
    const uint8_t *sourcePlanes[4] = {};
    int sourceLineSizes[4] = {};
    for (int i = 0; i < qMin(4, mapped.planeCount()); ++i) {
        sourcePlanes[i] = mapped.bits(i);
        sourceLineSizes[i] = mapped.bytesPerLine(i);
    }
    AVFrame *data = frame->m_data;
    av_image_copy(data->data, data->linesize, sourcePlanes, sourceLineSizes, static_cast<AVPixelFormat>(data->format),
                  data->width, data->height);
    // The source pointers hold only while the frame is mapped, so this has to follow the copy.
    mapped.unmap();
    return frame;
}

MediaFrame *VideoFrame::clone() const
{
    return new VideoFrame(MediaFramePrivate::ref(m_data), m_frameRate);
}

VideoFrame *VideoFrame::toFormat(PixelFormat target) const
{
    if (target == PixelFormat::Format_None)
        return nullptr;
    // No pixels are touched here. The cast holds because clone() in this class makes a VideoFrame.
    if (target == pixelFormat())
        return static_cast<VideoFrame *>(clone());
    VideoFrame *converted = create(VideoFormat(target, frameSize(), m_frameRate));
    if (!converted)
        return nullptr;
    // Source and target sizes are equal, so only the pixel format changes, with no scaling.
    SwsContext *context = sws_getContext(width(), height(), static_cast<AVPixelFormat>(m_data->format), width(),
                                         height(), static_cast<AVPixelFormat>(converted->m_data->format), 0, nullptr,
                                         nullptr, nullptr);
    if (!context) {
        qCritical() << "Failed to create video frame convertor";
        delete converted;
        return nullptr;
    }
    const int result = sws_scale_frame(context, converted->m_data, m_data);
    sws_freeContext(context);
    if (result < 0) {
        qCritical() << "Failed to convert video frame";
        delete converted;
        return nullptr;
    }
    // create() gave the new frame a time base from the frame rate and a duration of 1; this frame
    // may have been given others since, so its own values replace them.
    converted->m_data->time_base = m_data->time_base;
    converted->m_data->pts = m_data->pts;
    converted->m_data->pkt_duration = m_data->pkt_duration;
    converted->setCropping(cropping());
    return converted;
}

PixelFormat VideoFrame::pixelFormat() const
{
    return PixelFormat::fromAvPixelFormat(m_data->format);
}

QSize VideoFrame::frameSize() const
{
    return QSize(m_data->width, m_data->height);
}

int VideoFrame::width() const
{
    return m_data->width;
}

int VideoFrame::height() const
{
    return m_data->height;
}

VideoFormat VideoFrame::videoFormat() const
{
    // Uses the stored frame rate, so setTimeBase() does not alter the reported format.
    return VideoFormat(pixelFormat(), frameSize(), m_frameRate);
}

Rational VideoFrame::aspectRatio() const
{
    return Rational(m_data->width, m_data->height);
}

bool VideoFrame::isKeyFrame() const
{
    return m_data->key_frame != 0;
}

void VideoFrame::setKeyFrame(bool isKeyFrame)
{
    detach();
    m_data->key_frame = isKeyFrame ? 1 : 0;
}

QMargins VideoFrame::cropping() const
{
    return QMargins(int(m_data->crop_left), int(m_data->crop_top), int(m_data->crop_right), int(m_data->crop_bottom));
}

void VideoFrame::setCropping(const QMargins &cropping)
{
    detach();
    // The crop fields are unsigned, so a negative margin would wrap to a huge value; it is stored
    // as 0 instead.
    m_data->crop_left = size_t(qMax(0, cropping.left()));
    m_data->crop_top = size_t(qMax(0, cropping.top()));
    m_data->crop_right = size_t(qMax(0, cropping.right()));
    m_data->crop_bottom = size_t(qMax(0, cropping.bottom()));
}

qint64 VideoFrame::durationMicroSecs() const
{
    const double base = double(m_data->time_base.num) / double(m_data->time_base.den);
    // Computed in floating point and cut to whole microseconds: base 1001/30000 with duration 1
    // gives 33366.
    return qint64(base * double(m_data->pkt_duration) * 1000000.0);
}

} // namespace media_recorder
