#pragma once

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVBufferRef;
struct AVCodec;
struct AVHWDeviceContext;

namespace ffmpeg_toolkit {

// The hardware device of the first device type FFmpeg offers, for a video codec that
// supports it; empty otherwise. Move-only.
class AVHWDeviceContextPtr
{
public:
    AVHWDeviceContextPtr() = default;
    explicit AVHWDeviceContextPtr(const AVCodec *codec);
    AVHWDeviceContextPtr(AVHWDeviceContextPtr &&other) noexcept;
    AVHWDeviceContextPtr &operator=(AVHWDeviceContextPtr &&other) noexcept;
    AVHWDeviceContextPtr(const AVHWDeviceContextPtr &) = delete;
    AVHWDeviceContextPtr &operator=(const AVHWDeviceContextPtr &) = delete;
    ~AVHWDeviceContextPtr();

    AVPixelFormat pixelFormat() const { return m_pixelFormat; }
    AVBufferRef *deviceReference() const { return m_deviceReference; }
    AVHWDeviceContext *deviceContext() const { return m_deviceContext; }

private:
    void swap(AVHWDeviceContextPtr &other) noexcept;

    AVBufferRef *m_deviceReference = nullptr;
    AVHWDeviceContext *m_deviceContext = nullptr;
    AVPixelFormat m_pixelFormat = AV_PIX_FMT_NONE;
};

} // namespace ffmpeg_toolkit
