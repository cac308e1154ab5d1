#pragma once

#include "VideoFrame.h"

#include <QImage>

extern "C" {
#include <libavutil/hwcontext.h>
#include <libavutil/pixfmt.h>
}

struct AVFrame;
struct AVBufferRef;

namespace av_media_kit_core_impl {

// An owned FFmpeg frame; when made from a VideoFrame it points into that frame's
// planes and keeps them alive. Move-only.
class AVFramePtr
{
public:
    AVFramePtr();
    explicit AVFramePtr(AVFrame *frame);
    explicit AVFramePtr(const av_media_kit::VideoFrame &videoFrame);
    AVFramePtr(AVFramePtr &&other) noexcept;
    AVFramePtr &operator=(AVFramePtr &&other) noexcept;
    AVFramePtr(const AVFramePtr &) = delete;
    AVFramePtr &operator=(const AVFramePtr &) = delete;
    ~AVFramePtr();

    // Wraps the frame's planes without copying; no frame for a format FFmpeg lacks.
    static AVFramePtr createFrom(const av_media_kit::VideoFrame &videoFrame);
    static AVPixelFormat findSoftwarePixelFormat(AVBufferRef *hardwareFramesContext,
                                                 AVHWFrameTransferDirection direction);
    static AVPixelFormat toAVPixelFormat(av_media_kit::VideoFrameFormat::PixelFormat pixelFormat);

    // A null image unless the frame is BGRA or BGR0.
    QImage toRGB32Image() const;
    // The picture of a BGRA or BGR0 frame as RGB32 frame data, copied once; empty
    // for other frames.
    av_media_kit::VideoFrameDataPtr toRGB32VideoFrameData() const;

    AVFrame *get() const { return m_frame; }
    AVFrame *operator->() const { return m_frame; }
    explicit operator bool() const { return m_frame != nullptr; }
    AVFrame *release();

private:
    AVFrame *m_frame = nullptr;
    av_media_kit::VideoFrame m_videoFrame;
};

} // namespace av_media_kit_core_impl
