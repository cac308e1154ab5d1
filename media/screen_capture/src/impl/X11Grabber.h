#pragma once

#include <QImage>
#include <QRect>

#include <array>
#include <memory>

namespace screen_capture_impl {

// Grabs pixels from the X server over the private display connection: through one
// MIT-SHM segment reused from grab to grab and a single copy into the image, or with
// XGetImage where the server refuses shared memory (warned once per process). Images
// come out in premultiplied 32-bit ARGB at the server's physical resolution; their
// buffers are reused once nobody holds them any more.
class X11Grabber
{
public:
    X11Grabber();
    ~X11Grabber();
    X11Grabber(const X11Grabber &) = delete;
    X11Grabber &operator=(const X11Grabber &) = delete;

    // True when there is an X display to grab from.
    static bool isAvailable();

    // A rectangle of the root window in native pixels; parts beyond the root are black.
    // Null when nothing could be grabbed.
    QImage grabRoot(const QRect &nativeRect);

    enum class WindowResult { Ok, NotViewable, Failed };
    // The inside of a window (its border left out), also where other windows cover it.
    QImage grabWindow(unsigned long long windowId, WindowResult *result = nullptr);

    bool usesSharedMemory() const;
    // Gives back the shared memory segment and the kept images until the next grab.
    void releaseBuffers();

private:
    struct Shm;
    bool grabDrawable(unsigned long drawable, void *visual, int depth, const QRect &area, QImage &target,
                      const QPoint &offset);
    QImage &recycledImage(const QSize &size);
    void releaseRedirection();

    std::unique_ptr<Shm> m_shm;
    std::array<QImage, 3> m_recycled;
    int m_nextRecycled = 0;
    unsigned long m_redirectedWindow = 0;
};

} // namespace screen_capture_impl
