#pragma once

#include <QImage>
#include <QSize>

struct AVFrame;

namespace ffmpeg_toolkit {

// An owned FFmpeg frame with scaling, pixel format conversion (libyuv first, libswscale
// otherwise) and conversion to an image. Format 25 (ARGB in libyuv's naming) holds the
// bytes of a QImage::Format_RGB32 picture.
class AVFramePtr
{
public:
    struct Empty
    {
    };

    explicit AVFramePtr(Empty);
    AVFramePtr(int width, int height, int format);
    AVFramePtr(const QSize &size, int format);
    // A frame of format 25 with the image's pixels; other images are converted to
    // RGB32 first.
    explicit AVFramePtr(const QImage &image);
    AVFramePtr(AVFramePtr &&other) noexcept;
    AVFramePtr &operator=(AVFramePtr &&other) noexcept;
    AVFramePtr(const AVFramePtr &) = delete;
    AVFramePtr &operator=(const AVFramePtr &) = delete;
    ~AVFramePtr();

    AVFrame *get() const { return m_frame; }
    AVFrame *operator->() const { return m_frame; }
    explicit operator bool() const { return m_frame != nullptr; }

    AVFramePtr scaled(const QSize &size) const;
    AVFramePtr toFormat(int format) const;
    QImage toImage() const;

    // The libyuv FourCC of an FFmpeg pixel format number, 0 for none.
    static quint32 libyuvFourCC(int format);

private:
    AVFramePtr() = default;

    AVFrame *m_frame = nullptr;
};

} // namespace ffmpeg_toolkit
