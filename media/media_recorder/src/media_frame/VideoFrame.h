#pragma once

#include "PixelFormat.h"
#include "Rational.h"
#include "VideoFormat.h"
#include "media_frame/MediaFrame.h"

#include <QImage>
#include <QMargins>
#include <QSize>
#include <QVideoFrame>

namespace media_recorder {

// A raw picture with its frame rate: time base one frame period and a duration of 1 until
// changed.
class VideoFrame : public MediaFrame
{
public:
    // Buffers for that format; throws when they cannot be made.
    explicit VideoFrame(const VideoFormat &videoFormat);

    // Null, after a critical message, for an invalid format.
    static VideoFrame *create(const VideoFormat &videoFormat);
    // A copy of a single-plane image; null, after a critical message, for a null image or a
    // format without a match (premultiplied ones among them).
    static VideoFrame *create(const QImage &image, const Rational &frameRate);
    // A copy of a Qt video frame; a format without a match goes through toImage().
    static VideoFrame *create(const QVideoFrame &videoFrame, const Rational &frameRate);

    MediaFrame *clone() const override;
    // A new frame in that pixel format with this frame's times and cropping; the same
    // format shares the buffers; null for None or a failed conversion.
    VideoFrame *toFormat(PixelFormat pixelFormat) const;

    PixelFormat pixelFormat() const;
    QSize frameSize() const;
    int width() const;
    int height() const;
    Rational frameRate() const { return m_frameRate; }
    VideoFormat videoFormat() const;
    // Width over height as stored (1280/720).
    Rational aspectRatio() const;
    bool isKeyFrame() const;
    void setKeyFrame(bool isKeyFrame);
    QMargins cropping() const;
    void setCropping(const QMargins &cropping);
    qint64 durationMicroSecs() const;

private:
    VideoFrame(AVFrame *data, const Rational &frameRate);

    Rational m_frameRate;
};

} // namespace media_recorder
