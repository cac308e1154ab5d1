/*
 * Opens a V4L2 capture device, negotiates a format with its driver and runs the stream. A context
 * starts with an open descriptor and no buffers; startStreaming sets format and rate, maps the
 * buffers and switches the stream on, after which frames can be fetched. Teardown goes the other
 * way round: stream off, buffers released, descriptor closed, because the buffers are released
 * through that descriptor.
 */
#include "impl/linux/V4L2CameraContext.h"

#include "V4L2DeviceIo.h"
#include "impl/linux/V4L2VideoFrameUtil.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <linux/videodev2.h>

namespace web_cam_kit_impl {

namespace {
QString errorText()
{
    return QString::fromLocal8Bit(strerror(errno));
}
} // namespace

// The descriptor is stored after the checks have passed, so each failure closes it locally and
// leaves the context invalid. Callers find out through isValid.
V4L2CameraContext::V4L2CameraContext(const QString &devicePath)
{
    V4L2DeviceIo *io = V4L2DeviceIo::instance();
    const int fd = io->open(devicePath.toUtf8(), O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        qDebug().noquote() << "Failed to open Camera device: " + errorText();
        return;
    }
    v4l2_capability capability;
    std::memset(&capability, 0, sizeof(capability));
    if (io->ioctl(fd, VIDIOC_QUERYCAP, &capability) < 0 || !(capability.capabilities & V4L2_CAP_VIDEO_CAPTURE)) {
        qDebug() << "Failed to query Camera capabilities";
        io->close(fd);
        return;
    }
    // Memory-mapped buffers depend on streaming I/O, so a device limited to read() is turned away.
    if (!(capability.capabilities & V4L2_CAP_STREAMING)) {
        qDebug() << "Camera does not support streaming";
        io->close(fd);
        return;
    }
    m_fd = fd;
}

V4L2CameraContext::V4L2CameraContext(V4L2CameraContext &&other) noexcept
{
    std::swap(m_fd, other.m_fd);
    std::swap(m_buffer, other.m_buffer);
}

// Closes the device held so far and then takes over the other one. The source is left closed,
// which lets a temporary be assigned without closing the new descriptor.
V4L2CameraContext &V4L2CameraContext::operator=(V4L2CameraContext &&other) noexcept
{
    if (this != &other) {
        cleanup();
        std::swap(m_fd, other.m_fd);
        std::swap(m_buffer, other.m_buffer);
    }
    return *this;
}

V4L2CameraContext::~V4L2CameraContext()
{
    cleanup();
}

CameraFrameFormat V4L2CameraContext::cameraFrameFormat() const
{
    return m_buffer.isValid() ? m_buffer.cameraFrameFormat() : CameraFrameFormat();
}

// Asking for the format already streamed is a no-op; another one stops the stream first, since a
// driver refuses a new format while its buffers are allocated.
bool V4L2CameraContext::startStreaming(const CameraFrameFormat &cameraFrameFormat)
{
    if (!isValid())
        return false;
    if (m_buffer.isValid()) {
        if (m_buffer.cameraFrameFormat() == cameraFrameFormat)
            return true;
        if (!stopStreaming())
            return false;
    }
    V4L2DeviceIo *io = V4L2DeviceIo::instance();
    v4l2_format format;
    std::memset(&format, 0, sizeof(format));
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // A negative side would wrap to a huge unsigned number, so it is raised to 0.
    format.fmt.pix.width = quint32(qMax(0, cameraFrameFormat.m_videoFrameFormat.m_resolution.width()));
    format.fmt.pix.height = quint32(qMax(0, cameraFrameFormat.m_videoFrameFormat.m_resolution.height()));
    format.fmt.pix.pixelformat =
        V4L2VideoFrameUtil::videoTov4l2PixelFormat(cameraFrameFormat.m_videoFrameFormat.m_pixelFormat);
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (io->ioctl(int(m_fd), VIDIOC_S_FMT, &format) < 0) {
        qDebug().noquote() << "Failed to set Camera Frame format: " + errorText();
        return false;
    }
    v4l2_streamparm parm;
    std::memset(&parm, 0, sizeof(parm));
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // V4L2 takes the time per frame, the reciprocal of the rate: 30/1 frames per second becomes
    // 1/30 of a second.
    parm.parm.capture.timeperframe.numerator = cameraFrameFormat.m_frameRate.m_denominator;
    parm.parm.capture.timeperframe.denominator = cameraFrameFormat.m_frameRate.m_numerator;
    if (io->ioctl(int(m_fd), VIDIOC_S_PARM, &parm) < 0)
        qDebug().noquote() << "Failed to set Camera Frame rate, ignoring Frame rate...: " + errorText();

    // The driver may adjust the requested values, so the format is read back and stored with the
    // buffers. This has to follow the format call, because the format decides how large the
    // buffers are. A null format read back leaves the buffer empty, and the start fails.
    m_buffer = V4L2CameraBuffer(m_fd, V4L2VideoFrameUtil::cameraFrameFormat(m_fd));
    if (!m_buffer.isValid())
        return false;
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (io->ioctl(int(m_fd), VIDIOC_STREAMON, &type) < 0) {
        qDebug().noquote() << "Failed to start streaming: " + errorText();
        return false;
    }
    return true;
}

// Succeeds when nothing is streaming. If the driver refuses to stop, the buffers are released all
// the same and the result is false, which makes startStreaming give up its format change.
bool V4L2CameraContext::stopStreaming()
{
    if (!isValid() || !m_buffer.isValid())
        return true;
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    const bool stopped = V4L2DeviceIo::instance()->ioctl(int(m_fd), VIDIOC_STREAMOFF, &type) == 0;
    if (!stopped)
        qDebug().noquote() << "Failed to stop streaming: " + errorText();
    m_buffer.flush();
    m_buffer = V4L2CameraBuffer();
    return stopped;
}

bool V4L2CameraContext::tryFetchCameraFrame(CameraFrame *cameraFrame, qint64 timestamp)
{
    if (!isValid())
        return false;
    return m_buffer.tryFetchCameraFrame(cameraFrame, timestamp);
}

// May be called repeatedly: the descriptor is reset to -1 after closing, so it is not closed
// twice.
void V4L2CameraContext::cleanup()
{
    if (isValid()) {
        stopStreaming();
        V4L2DeviceIo::instance()->close(int(m_fd));
        m_fd = -1;
    }
    m_buffer = V4L2CameraBuffer();
}

} // namespace web_cam_kit_impl
