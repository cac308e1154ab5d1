#pragma once

#include <QByteArray>

#include <sys/types.h>

// The system calls by which the kit reaches a Video4Linux2 device. The system's own
// calls by default; tests put a simulated device in their place. Failures report
// through errno like the system calls.
class V4L2DeviceIo
{
public:
    virtual ~V4L2DeviceIo() = default;

    virtual int open(const QByteArray &path, int flags) = 0;
    virtual int close(int fd) = 0;
    virtual int ioctl(int fd, unsigned long request, void *argument) = 0;
    virtual void *mmap(size_t length, int protection, int flags, int fd, off_t offset) = 0;
    virtual int munmap(void *address, size_t length) = 0;

    static V4L2DeviceIo *instance();
    // Replaces the calls process-wide; nullptr restores the system's. Set it before any
    // camera is opened.
    static void setInstance(V4L2DeviceIo *io);
};
