/*
 * Plays a video capture device in memory: it answers a client's system calls, with the read end of
 * a pipe as the device descriptor. The client opens it, sets a format, requests and maps buffers,
 * starts streaming and takes frames out with VIDIOC_DQBUF. The test meanwhile sets modes and
 * faults, pushes frames and reads back what the client asked for. One mutex covers both sides, so
 * they may run on different threads. A buffer's size comes from the format in force when it is
 * requested, so the format has to be set first.
 */
#include "testkit/FakeV4L2Device.h"

#include <QMutexLocker>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// Spacing of the offsets that VIDIOC_QUERYBUF hands out and mmap() turns back into an index. They
// are only tokens: buffer 2 gets 2 * 16777216 = 33554432, wherever its bytes really lie.
constexpr off_t kBufferOffsetStep = 1 << 24;
}

namespace testkit {

FakeV4L2Device::FakeV4L2Device(QByteArray path) : m_path(std::move(path)) {}

// Closes the pipe for a client that never called close().
FakeV4L2Device::~FakeV4L2Device()
{
    if (m_readFd >= 0)
        ::close(m_readFd);
    if (m_writeFd >= 0)
        ::close(m_writeFd);
}

void FakeV4L2Device::setModes(const QList<Mode> &modes)
{
    QMutexLocker locker(&m_mutex);
    m_modes = modes;
    // The first mode becomes the current format, as VIDIOC_G_FMT then reports it. An empty list
    // leaves the previous format in force while nothing is enumerated any more.
    if (!modes.isEmpty()) {
        m_fourcc = modes.first().fourcc;
        m_size = modes.first().size;
    }
}

void FakeV4L2Device::setRefuseFrameRate(bool refuse)
{
    QMutexLocker locker(&m_mutex);
    m_refuseFrameRate = refuse;
}

// Absence makes open() fail with ENOENT and ioctl() on an open descriptor with ENODEV. The
// descriptor itself stays open and is not made readable by this, so a client waiting on it needs
// wake() to notice.
void FakeV4L2Device::setPresent(bool present)
{
    QMutexLocker locker(&m_mutex);
    m_present = present;
}

void FakeV4L2Device::pushFrame(const QByteArray &bytes)
{
    QMutexLocker locker(&m_mutex);
    m_frames.push_back(bytes);
    // One byte goes in per frame and VIDIOC_DQBUF takes one out, so the descriptor stays readable
    // while further frames wait. With the device closed there is no pipe, and open() later clears
    // the frame just queued.
    if (m_writeFd >= 0)
        (void)::write(m_writeFd, "f", 1);
}

void FakeV4L2Device::wake()
{
    QMutexLocker locker(&m_mutex);
    // The byte has no frame behind it, so with none queued the client wakes up and its
    // VIDIOC_DQBUF fails with EAGAIN.
    if (m_writeFd >= 0)
        (void)::write(m_writeFd, "w", 1);
}

int FakeV4L2Device::openCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_openCount;
}

int FakeV4L2Device::openDescriptors() const
{
    QMutexLocker locker(&m_mutex);
    // One at most, because open() refuses a second descriptor with EBUSY.
    return m_readFd >= 0 ? 1 : 0;
}

QList<QSize> FakeV4L2Device::requestedSizes() const
{
    QMutexLocker locker(&m_mutex);
    return m_requestedSizes;
}

QList<quint32> FakeV4L2Device::requestedFourccs() const
{
    QMutexLocker locker(&m_mutex);
    return m_requestedFourccs;
}

bool FakeV4L2Device::streaming() const
{
    QMutexLocker locker(&m_mutex);
    return m_streaming;
}

quint32 FakeV4L2Device::currentFourcc() const
{
    QMutexLocker locker(&m_mutex);
    return m_fourcc;
}

// Gives each pixel format once, in the order of first appearance, so modes with formats A, B, A
// give A, B. It takes no lock: ioctl() calls it with the mutex held, and locking that again would
// deadlock.
QList<quint32> FakeV4L2Device::fourccs() const
{
    QList<quint32> codes;
    for (const Mode &mode : m_modes) {
        if (!codes.contains(mode.fourcc))
            codes.append(mode.fourcc);
    }
    return codes;
}

int FakeV4L2Device::open(const QByteArray &path, int)
{
    QMutexLocker locker(&m_mutex);
    if (!m_present || path != m_path) {
        errno = ENOENT;
        return -1;
    }
    if (m_readFd >= 0) {
        errno = EBUSY;
        return -1;
    }
    int fds[2];
    // Non-blocking matters because the pipe is read and written with the mutex held: a read from
    // an empty pipe would otherwise wait for a byte that pushFrame() could never write.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return -1;
    m_readFd = fds[0];
    m_writeFd = fds[1];
    ++m_openCount;
    // A new opening starts with streaming off and no frames left over, while the modes, the format
    // and the recorded requests carry on.
    m_streaming = false;
    m_frames.clear();
    return m_readFd;
}

int FakeV4L2Device::close(int fd)
{
    QMutexLocker locker(&m_mutex);
    if (fd != m_readFd) {
        errno = EBADF;
        return -1;
    }
    ::close(m_readFd);
    ::close(m_writeFd);
    m_readFd = m_writeFd = -1;
    m_streaming = false;
    return 0;
}

int FakeV4L2Device::ioctl(int fd, unsigned long request, void *argument)
{
    QMutexLocker locker(&m_mutex);
    // A wrong descriptor is reported before a missing device, so a client gets ENODEV only on the
    // descriptor it really holds.
    if (fd != m_readFd) {
        errno = EBADF;
        return -1;
    }
    if (!m_present) {
        errno = ENODEV;
        return -1;
    }
    auto fail = [](int error) {
        errno = error;
        return -1;
    };
    switch (request) {
    case VIDIOC_QUERYCAP: {
        auto *capability = static_cast<v4l2_capability *>(argument);
        capability->capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
        return 0;
    }
    case VIDIOC_ENUM_FMT: {
        auto *description = static_cast<v4l2_fmtdesc *>(argument);
        const QList<quint32> codes = fourccs();
        // Clients count the index up from 0 until EINVAL, which marks the end of the list and is
        // no fault. The other two enumerations end the same way.
        if (description->index >= quint32(codes.size()))
            return fail(EINVAL);
        description->pixelformat = codes.at(int(description->index));
        return 0;
    }
    case VIDIOC_ENUM_FRAMESIZES: {
        auto *sizes = static_cast<v4l2_frmsizeenum *>(argument);
        // The index counts only modes of the requested format: with modes A, B, A, index 1 for A
        // is the third mode.
        quint32 index = 0;
        for (const Mode &mode : m_modes) {
            if (mode.fourcc != sizes->pixel_format)
                continue;
            if (index++ == sizes->index) {
                if (mode.continuous) {
                    sizes->type = V4L2_FRMSIZE_TYPE_CONTINUOUS;
                    sizes->stepwise.min_width = 2;
                    sizes->stepwise.max_width = quint32(mode.size.width());
                    sizes->stepwise.min_height = 2;
                    sizes->stepwise.max_height = quint32(mode.size.height());
                } else {
                    sizes->type = V4L2_FRMSIZE_TYPE_DISCRETE;
                    sizes->discrete.width = quint32(mode.size.width());
                    sizes->discrete.height = quint32(mode.size.height());
                }
                return 0;
            }
        }
        return fail(EINVAL);
    }
    case VIDIOC_ENUM_FRAMEINTERVALS: {
        auto *intervals = static_cast<v4l2_frmivalenum *>(argument);
        for (const Mode &mode : m_modes) {
            // Only the exact size of a mode matches. For a continuous mode that is its largest
            // size, and smaller sizes in the range give EINVAL.
            if (mode.fourcc == intervals->pixel_format && quint32(mode.size.width()) == intervals->width
                && quint32(mode.size.height()) == intervals->height) {
                if (intervals->index >= quint32(mode.framesPerSecond.size()))
                    return fail(EINVAL);
                intervals->type = V4L2_FRMIVAL_TYPE_DISCRETE;
                intervals->discrete.numerator = 1;
                intervals->discrete.denominator = mode.framesPerSecond.at(int(intervals->index));
                return 0;
            }
        }
        return fail(EINVAL);
    }
    case VIDIOC_G_FMT: {
        auto *format = static_cast<v4l2_format *>(argument);
        format->fmt.pix.width = quint32(m_size.width());
        format->fmt.pix.height = quint32(m_size.height());
        format->fmt.pix.pixelformat = m_fourcc;
        return 0;
    }
    case VIDIOC_S_FMT: {
        auto *format = static_cast<v4l2_format *>(argument);
        // The format must not change under a running stream, whose buffers were sized for the old
        // one. A refused request is not recorded.
        if (m_streaming)
            return fail(EBUSY);
        m_requestedSizes.append(QSize(int(format->fmt.pix.width), int(format->fmt.pix.height)));
        m_requestedFourccs.append(format->fmt.pix.pixelformat);
        // Taken as asked, without a look at m_modes, so the client reads back exactly its own
        // request.
        m_size = QSize(int(format->fmt.pix.width), int(format->fmt.pix.height));
        m_fourcc = format->fmt.pix.pixelformat;
        return 0;
    }
    case VIDIOC_G_PARM: {
        auto *parm = static_cast<v4l2_streamparm *>(argument);
        parm->parm.capture.timeperframe.numerator = 1;
        parm->parm.capture.timeperframe.denominator = m_fps;
        return 0;
    }
    case VIDIOC_S_PARM: {
        if (m_refuseFrameRate)
            return fail(EINVAL);
        auto *parm = static_cast<v4l2_streamparm *>(argument);
        const auto &t = parm->parm.capture.timeperframe;
        // The interval is turned into whole frames per second, rounded down: 1/30 gives 30 and
        // 1001/30000 gives 29. A zero numerator keeps the old rate and avoids a division by zero.
        m_fps = t.numerator ? t.denominator / t.numerator : m_fps;
        return 0;
    }
    case VIDIOC_REQBUFS: {
        auto *request = static_cast<v4l2_requestbuffers *>(argument);
        // A count of 0 frees the buffers, as in V4L2. Pointers obtained from mmap() end here, and
        // also when a new request replaces the buffers.
        if (request->count == 0) {
            m_buffers.clear();
            return 0;
        }
        // Four bytes per pixel and 4096 spare: 640x480 gives 1228800 + 4096 = 1232896 bytes per
        // buffer.
        const size_t length = size_t(m_size.width()) * size_t(m_size.height()) * 4 + 4096;
        m_buffers.assign(request->count, std::vector<uchar>(length, 0));
        return 0;
    }
    case VIDIOC_QUERYBUF: {
        auto *buffer = static_cast<v4l2_buffer *>(argument);
        if (buffer->index >= m_buffers.size())
            return fail(EINVAL);
        buffer->length = quint32(m_buffers[buffer->index].size());
        buffer->m.offset = quint32(off_t(buffer->index) * kBufferOffsetStep);
        return 0;
    }
    case VIDIOC_QBUF:
        // Only the index is checked. Which buffers are queued is not tracked, so VIDIOC_DQBUF can
        // fill one the client has not given back.
        return static_cast<v4l2_buffer *>(argument)->index < m_buffers.size() ? 0 : fail(EINVAL);
    case VIDIOC_DQBUF: {
        auto *buffer = static_cast<v4l2_buffer *>(argument);
        char drained;
        (void)::read(m_readFd, &drained, 1);
        // The wake-up byte is already gone at this point, so a wake without a frame does not leave
        // the descriptor readable for ever.
        if (!m_streaming || m_frames.empty() || m_buffers.empty())
            return fail(EAGAIN);
        const QByteArray frame = m_frames.front();
        m_frames.pop_front();
        // Buffers are filled in turn: with 4 of them the indexes run 0, 1, 2, 3, 0. The counter is
        // not reset by a new opening.
        const quint32 index = m_nextIndex++ % quint32(m_buffers.size());
        std::vector<uchar> &target = m_buffers[index];
        // A frame longer than the buffer is cut. After a shorter one, the old bytes stay behind
        // it, and bytesused tells where the new data ends.
        const size_t count = std::min(target.size(), size_t(frame.size()));
        std::memcpy(target.data(), frame.constData(), count);
        buffer->index = index;
        buffer->bytesused = quint32(count);
        return 0;
    }
    case VIDIOC_STREAMON:
        if (m_buffers.empty())
            return fail(EINVAL);
        m_streaming = true;
        return 0;
    case VIDIOC_STREAMOFF:
        m_streaming = false;
        return 0;
    default:
        return fail(ENOTTY);
    }
}

void *FakeV4L2Device::mmap(size_t length, int, int, int fd, off_t offset)
{
    QMutexLocker locker(&m_mutex);
    const size_t index = size_t(offset / kBufferOffsetStep);
    // The length must be exactly the one VIDIOC_QUERYBUF reported.
    if (fd != m_readFd || index >= m_buffers.size() || m_buffers[index].size() != length) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    // The client gets the buffer's own memory, so what VIDIOC_DQBUF copies in is visible there at
    // once.
    return m_buffers[index].data();
}

int FakeV4L2Device::munmap(void *, size_t)
{
    // Nothing to release: the memory belongs to m_buffers.
    return 0;
}

} // namespace testkit
