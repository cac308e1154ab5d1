#pragma once

#include "impl/CameraFrame.h"
#include "impl/CameraFrameFormat.h"

namespace web_cam_kit_impl {

// The two memory-mapped capture buffers of a streaming device. Move-only.
class V4L2CameraBuffer
{
public:
    static constexpr int BufferCount = 2;

    V4L2CameraBuffer() = default;
    V4L2CameraBuffer(qintptr fd, const CameraFrameFormat &cameraFrameFormat);
    V4L2CameraBuffer(V4L2CameraBuffer &&other) noexcept;
    V4L2CameraBuffer &operator=(V4L2CameraBuffer &&other) noexcept;
    V4L2CameraBuffer(const V4L2CameraBuffer &) = delete;
    V4L2CameraBuffer &operator=(const V4L2CameraBuffer &) = delete;
    ~V4L2CameraBuffer();

    bool isValid() const;
    const CameraFrameFormat &cameraFrameFormat() const { return m_cameraFrameFormat; }
    // Fills the frame from the next filled buffer; succeeds with a null frame when no
    // buffer is ready yet.
    bool tryFetchCameraFrame(CameraFrame *cameraFrame, qint64 timestamp);
    void flush() { cleanup(); }

private:
    void cleanup();
    void swap(V4L2CameraBuffer &other) noexcept;

    void *m_addresses[BufferCount] = {reinterpret_cast<void *>(-1), reinterpret_cast<void *>(-1)};
    quint32 m_lengths[BufferCount] = {0, 0};
    qintptr m_fd = -1;
    CameraFrameFormat m_cameraFrameFormat;
};

} // namespace web_cam_kit_impl
