/*
 * Routes device calls through one replaceable object, the system implementation until
 * setInstance() swaps it. The pointer is atomic, but the object behind it is not owned here and
 * must outlive its use.
 */
#include "V4L2DeviceIo.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

class SystemV4L2DeviceIo : public V4L2DeviceIo
{
public:
    int open(const QByteArray &path, int flags) override { return ::open(path.constData(), flags); }
    int close(int fd) override { return ::close(fd); }
    int ioctl(int fd, unsigned long request, void *argument) override
    {
        int result;
        // A signal can interrupt the call, so EINTR is retried here; other failures return -1 with
        // errno untouched.
        do {
            result = ::ioctl(fd, request, argument);
        } while (result == -1 && errno == EINTR);
        return result;
    }
    void *mmap(size_t length, int protection, int flags, int fd, off_t offset) override
    {
        // The kernel picks the address; failure is MAP_FAILED, not null.
        return ::mmap(nullptr, length, protection, flags, fd, offset);
    }
    int munmap(void *address, size_t length) override { return ::munmap(address, length); }
};

SystemV4L2DeviceIo systemIo;
std::atomic<V4L2DeviceIo *> currentIo{&systemIo};

} // namespace

V4L2DeviceIo *V4L2DeviceIo::instance()
{
    return currentIo.load();
}

void V4L2DeviceIo::setInstance(V4L2DeviceIo *io)
{
    currentIo.store(io ? io : &systemIo);
}
