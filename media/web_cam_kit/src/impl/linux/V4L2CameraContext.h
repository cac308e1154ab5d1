/*
 * Ties a device descriptor to the buffers that stream from it, so that both move together and are
 * released in the right order. An object is closed, open or open with buffers, and startStreaming
 * and stopStreaming switch between the last two.
 */
#pragma once

#include "impl/linux/V4L2CameraBuffer.h"

#include <QString>

namespace web_cam_kit_impl {

// One open capture device. Move-only; destruction closes it.
class V4L2CameraContext
{
public:
    V4L2CameraContext() = default;
    explicit V4L2CameraContext(const QString &devicePath);
    V4L2CameraContext(V4L2CameraContext &&other) noexcept;
    V4L2CameraContext &operator=(V4L2CameraContext &&other) noexcept;
    V4L2CameraContext(const V4L2CameraContext &) = delete;
    V4L2CameraContext &operator=(const V4L2CameraContext &) = delete;
    ~V4L2CameraContext();

    bool isValid() const { return m_fd >= 0; }
    qintptr fd() const { return m_fd; }
    // The format being streamed, or a null one.
    CameraFrameFormat cameraFrameFormat() const;
    bool startStreaming(const CameraFrameFormat &cameraFrameFormat);
    bool stopStreaming();
    bool tryFetchCameraFrame(CameraFrame *cameraFrame, qint64 timestamp);
    void cleanup();

private:
    // Shared with m_buffer, which keeps a copy but does not close it; -1 means closed.
    qintptr m_fd = -1;
    V4L2CameraBuffer m_buffer;
};

} // namespace web_cam_kit_impl
