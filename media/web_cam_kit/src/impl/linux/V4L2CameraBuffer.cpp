/*
 * Maps the capture buffers of a V4L2 device into memory and cycles them between driver and reader.
 * Construction requests, maps and queues them; each fetch dequeues one, builds a frame from it and
 * queues it again; cleanup gives them back. The descriptor is borrowed: it is never closed here,
 * and it must stay open until cleanup has run, because the release goes through it.
 */
#include "impl/linux/V4L2CameraBuffer.h"

#include "V4L2DeviceIo.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <utility>

#include <linux/videodev2.h>
#include <sys/mman.h>

namespace web_cam_kit_impl {

namespace {

// Reads errno, so it has to be called before another system call can overwrite the value.
QString errorText()
{
    return QString::fromLocal8Bit(strerror(errno));
}

// V4L2 expects unused and reserved fields to be zero, hence the memset. For a dequeue the index
// passed in does not matter, as the driver writes the one it picked.
v4l2_buffer bufferRequest(quint32 index)
{
    v4l2_buffer buffer;
    std::memset(&buffer, 0, sizeof(buffer));
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = index;
    return buffer;
}

// A count of zero asks the driver to free the buffers, which is how cleanup uses it.
bool requestBuffers(int fd, quint32 count)
{
    v4l2_requestbuffers request;
    std::memset(&request, 0, sizeof(request));
    request.count = count;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    return V4L2DeviceIo::instance()->ioctl(fd, VIDIOC_REQBUFS, &request) == 0;
}

} // namespace

// Leaves an object that is either fully mapped and queued or empty; a caller tells them apart with
// isValid. A null format yields an empty object without touching the device.
V4L2CameraBuffer::V4L2CameraBuffer(qintptr fd, const CameraFrameFormat &cameraFrameFormat)
{
    if (cameraFrameFormat.m_isNull)
        return;
    V4L2DeviceIo *io = V4L2DeviceIo::instance();
    if (!requestBuffers(int(fd), BufferCount)) {
        qDebug().noquote() << "Failed to request buffers: " + errorText();
        return;
    }
    bool failed = false;
    for (quint32 i = 0; i < BufferCount && !failed; ++i) {
        v4l2_buffer buffer = bufferRequest(i);
        if (io->ioctl(int(fd), VIDIOC_QUERYBUF, &buffer) < 0) {
            qDebug().noquote() << "Failed to query buffer: " + errorText();
            failed = true;
            break;
        }
        // Length and offset come from the query just made; the offset is the driver's token for
        // this buffer and not a position in a file.
        void *address = io->mmap(buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, int(fd), off_t(buffer.m.offset));
        if (address == MAP_FAILED) {
            qDebug().noquote() << "Failed to map buffer: " + errorText();
            failed = true;
            break;
        }
        // Recorded before the queue call, so that a buffer which maps but fails to queue is still
        // unmapped by cleanup.
        m_addresses[i] = address;
        m_lengths[i] = buffer.length;
        if (io->ioctl(int(fd), VIDIOC_QBUF, &buffer) < 0) {
            qDebug().noquote() << "Failed to queue buffer: " + errorText();
            failed = true;
        }
    }
    // Set on failure too, since cleanup returns at once while the descriptor is negative. The
    // early returns above leave it at -1 because there is nothing to undo yet.
    m_fd = fd;
    if (failed) {
        // Unmap what was mapped and let the device release its buffers.
        cleanup();
        return;
    }
    m_cameraFrameFormat = cameraFrameFormat;
}

V4L2CameraBuffer::V4L2CameraBuffer(V4L2CameraBuffer &&other) noexcept
{
    swap(other);
}

// Releases the buffers held so far before taking over the others; the source ends up empty, so its
// destructor does nothing.
V4L2CameraBuffer &V4L2CameraBuffer::operator=(V4L2CameraBuffer &&other) noexcept
{
    if (this != &other) {
        cleanup();
        swap(other);
    }
    return *this;
}

V4L2CameraBuffer::~V4L2CameraBuffer()
{
    cleanup();
}

void V4L2CameraBuffer::swap(V4L2CameraBuffer &other) noexcept
{
    for (int i = 0; i < BufferCount; ++i) {
        std::swap(m_addresses[i], other.m_addresses[i]);
        std::swap(m_lengths[i], other.m_lengths[i]);
    }
    std::swap(m_fd, other.m_fd);
    std::swap(m_cameraFrameFormat, other.m_cameraFrameFormat);
}

// MAP_FAILED marks an unmapped slot, and a null pointer is not used for that. Both slots must be
// mapped.
bool V4L2CameraBuffer::isValid() const
{
    return m_addresses[0] != MAP_FAILED && m_addresses[1] != MAP_FAILED;
}

// A false result means that the stream is unusable, and V4L2CameraServant reacts to it by closing
// the device. "No frame yet" is therefore reported as true with a null frame.
bool V4L2CameraBuffer::tryFetchCameraFrame(CameraFrame *cameraFrame, qint64 timestamp)
{
    if (!isValid())
        return false;
    *cameraFrame = CameraFrame();
    V4L2DeviceIo *io = V4L2DeviceIo::instance();
    v4l2_buffer buffer = bufferRequest(0);
    if (io->ioctl(int(m_fd), VIDIOC_DQBUF, &buffer) < 0) {
        // The context opens the device with O_NONBLOCK, so an empty queue shows up as EAGAIN
        // instead of a wait.
        if (errno == EAGAIN)
            return true;
        qWarning().noquote() << "Dequeue Buffer error:" << errorText();
        return false;
    }
    const quint32 index = buffer.index;
    if (index < BufferCount) {
        // The device reports the filled length; it never reaches beyond the mapping.
        uchar *planes[] = {static_cast<uchar *>(m_addresses[index])};
        const int sizes[] = {int(qMin(buffer.bytesused, m_lengths[index]))};
        const int bytesPerLine[] = {0};
        *cameraFrame = CameraFrame::createFrom(m_cameraFrameFormat, av_media_kit::Transform(), timestamp, 1, planes,
                                               sizes, bytesPerLine);
    }
    // Runs before the validity check below, so a frame that could not be built still returns its
    // buffer. Without this step the driver would run out of buffers after two frames.
    if (io->ioctl(int(m_fd), VIDIOC_QBUF, &buffer) < 0) {
        qDebug().noquote() << "Re-queue Buffer error:" << errorText();
        return false;
    }
    if (!cameraFrame->isValid()) {
        qCritical() << "Failed to convert native frame to qVideoFrame";
        return false;
    }
    return true;
}

void V4L2CameraBuffer::cleanup()
{
    if (m_fd < 0)
        return;
    V4L2DeviceIo *io = V4L2DeviceIo::instance();
    for (int round = 0; round < 2 * BufferCount; ++round) {
        v4l2_buffer buffer = bufferRequest(0);
        if (io->ioctl(int(m_fd), VIDIOC_DQBUF, &buffer) < 0 || errno == EAGAIN)
            break;
        if (io->ioctl(int(m_fd), VIDIOC_QBUF, &buffer) < 0)
            break;
    }
    if (!requestBuffers(int(m_fd), 0))
        qWarning().noquote() << "Failed to explicitly release buffer:" << errorText();
    for (int i = 0; i < BufferCount; ++i) {
        if (m_addresses[i] == MAP_FAILED)
            continue;
        if (io->munmap(m_addresses[i], m_lengths[i]) < 0)
            qDebug().noquote() << "Failed to unmap buffer: " + errorText();
        m_addresses[i] = MAP_FAILED;
        m_lengths[i] = 0;
    }
    // Back to the empty state, which makes a second cleanup, such as the one in the destructor, a
    // no-op.
    m_fd = -1;
    m_cameraFrameFormat = CameraFrameFormat();
}

} // namespace web_cam_kit_impl
