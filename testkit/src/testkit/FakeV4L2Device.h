#pragma once

#include "V4L2DeviceIo.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSize>

#include <deque>
#include <vector>

namespace testkit {

// A simulated capture device behind the kit's system-call seam. Frames pushed by the
// test wake the servant through a pipe, as a real descriptor becomes readable.
class FakeV4L2Device : public V4L2DeviceIo
{
public:
    struct Mode
    {
        quint32 fourcc;
        QSize size;
        QList<quint32> framesPerSecond; // discrete intervals 1/fps
        bool continuous = false;        // offered as a continuous size range instead
    };

    explicit FakeV4L2Device(QByteArray path = "/dev/video0");
    ~FakeV4L2Device() override;

    void setModes(const QList<Mode> &modes);
    void setRefuseFrameRate(bool refuse);
    void setPresent(bool present);
    // Queues one filled buffer and makes the descriptor readable.
    void pushFrame(const QByteArray &bytes);
    // Makes the descriptor readable without a filled buffer.
    void wake();

    int openCount() const;
    int openDescriptors() const;
    QList<QSize> requestedSizes() const;
    QList<quint32> requestedFourccs() const;
    bool streaming() const;
    quint32 currentFourcc() const;

    int open(const QByteArray &path, int flags) override;
    int close(int fd) override;
    int ioctl(int fd, unsigned long request, void *argument) override;
    void *mmap(size_t length, int protection, int flags, int fd, off_t offset) override;
    int munmap(void *address, size_t length) override;

private:
    QList<quint32> fourccs() const;

    mutable QMutex m_mutex;
    QByteArray m_path;
    QList<Mode> m_modes;
    bool m_present = true;
    bool m_refuseFrameRate = false;
    int m_openCount = 0;
    int m_readFd = -1;
    int m_writeFd = -1;
    quint32 m_fourcc = 0;
    QSize m_size;
    quint32 m_fps = 30;
    bool m_streaming = false;
    std::vector<std::vector<uchar>> m_buffers;
    std::deque<QByteArray> m_frames;
    quint32 m_nextIndex = 0;
    QList<QSize> m_requestedSizes;
    QList<quint32> m_requestedFourccs;
};

} // namespace testkit
