/*
 * Copies pixels of the root window or of a single window from the X server into images. grabRoot
 * and grabWindow both take a target from recycledImage and hand it to grabDrawable, which fetches
 * the pixels through the shared memory image of Shm or, where that gives none, through XGetImage,
 * and converts them with copyInto. The segment, the recycled images and the one window redirected
 * through Composite are kept between grabs. releaseBuffers gives up the first two, the destructor
 * also the redirection.
 */
#include "impl/X11Grabber.h"

#include "impl/X11Display.h"

#include <QDebug>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xcomposite.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen_capture_impl {

namespace {

bool s_shmWarned = false;

Display *privateDisplay()
{
    return X11Display::instance().display();
}

bool hasComposite(Display *display)
{
    int eventBase = 0;
    int errorBase = 0;
    return XCompositeQueryExtension(display, &eventBase, &errorBase) != 0;
}

// One row of pixels with the alpha byte set. The image is written once and read later
// by someone else: streaming stores keep it from evicting the cache on the way.
void copyOpaque(quint32 *__restrict target, const quint32 *__restrict source, int count)
{
    // The stream instruction needs a target aligned to 16 bytes, so single pixels lead up to it.
    // With count 10 and a target 4 bytes past a boundary, 3 pixels go singly, 4 in one block and
    // the last 3 singly again.
    int x = 0;
#if defined(__SSE2__)
    while (x < count && (reinterpret_cast<quintptr>(target + x) & 15) != 0) {
        target[x] = source[x] | 0xff000000u;
        ++x;
    }
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    for (; x + 4 <= count; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + x));
        _mm_stream_si128(reinterpret_cast<__m128i *>(target + x), _mm_or_si128(pixels, alpha));
    }
#endif
    for (; x < count; ++x)
        target[x] = source[x] | 0xff000000u;
}

// Copies a 32-bit-per-pixel X image into premultiplied ARGB at the offset of the target;
// a drawable without alpha (depth 24) gets opaque pixels whatever the padding byte holds.
// (Images of pixmaps carry no colour masks: the visual's are used.)
bool copyInto(const XImage *image, const Visual *visual, int depth, QImage &target, const QPoint &offset)
{
    // Rows are copied as whole 32-bit words, so the server's layout must already match the
    // target's, with blue in the lowest byte. Other layouts are refused, not converted.
    if (image->bits_per_pixel != 32 || !visual || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00
        || visual->blue_mask != 0xff || image->byte_order != LSBFirst) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            qWarning() << "Unsupported X image format for screen capture:" << image->bits_per_pixel << "bits per pixel";
        }
        return false;
    }
    uchar *bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int y = 0; y < image->height; ++y) {
        const auto *source = reinterpret_cast<const quint32 *>(image->data + qsizetype(y) * image->bytes_per_line);
        auto *line = reinterpret_cast<quint32 *>(bits + (y + offset.y()) * stride) + offset.x();
        if (depth == 32)
            std::memcpy(line, source, size_t(image->width) * 4);
        else
            copyOpaque(line, source, image->width);
    }
#if defined(__SSE2__)
    // Streaming stores are weakly ordered: the fence completes them before a later store can hand
    // the image to another thread.
    _mm_sfence();
#endif
    return true;
}

} // namespace

// The shared memory segment and the X image laid over it. The image is rebuilt for a new size or
// depth, the segment only when it is too small. Once set, refused stays set for the life of the
// grabber.
struct X11Grabber::Shm
{
    XShmSegmentInfo info{};
    XImage *image = nullptr;
    size_t capacity = 0;
    bool attached = false;
    bool refused = false;

    ~Shm() { reset(); }

    void dropImage()
    {
        if (image) {
            // The pixels belong to the segment, which outlives the image, so XDestroyImage must
            // not be left a pointer to them.
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
        }
    }

    void reset()
    {
        dropImage();
        Display *display = privateDisplay();
        if (attached && display) {
            XShmDetach(display, &info);
            XSync(display, False);
        }
        attached = false;
        if (info.shmaddr && info.shmaddr != reinterpret_cast<char *>(-1))
            shmdt(info.shmaddr);
        info = XShmSegmentInfo{};
        capacity = 0;
    }

    // An image of the size and depth over a segment large enough, attached to the server.
    XImage *imageFor(Display *display, Visual *visual, int depth, int width, int height)
    {
        if (refused)
            return nullptr;
        if (image && image->width == width && image->height == height && image->depth == depth)
            return image;
        dropImage();
        XShmSegmentInfo probe{};
        image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &probe, unsigned(width),
                                unsigned(height));
        if (!image)
            return nullptr;
        const size_t needed = size_t(image->bytes_per_line) * size_t(height);
        // A 1920x1080 image needs 7680 * 1080 = 8294400 bytes; an 800x600 one after it takes
        // 1920000 and reuses the segment.
        if (needed > capacity && !allocate(display, needed)) {
            dropImage();
            return nullptr;
        }
        image->data = info.shmaddr;
        // XShmGetImage finds the segment through obdata, which XShmCreateImage pointed at the
        // local probe; it has to lead to the member, which outlives this call.
        image->obdata = reinterpret_cast<char *>(&info);
        return image;
    }

    bool allocate(Display *display, size_t bytes)
    {
        // reset() would destroy the image along with the old segment, but imageFor has just made
        // this one for the new segment.
        XImage *kept = image;
        image = nullptr;
        reset();
        image = kept;
        info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (info.shmid < 0) {
            refuse("no shared memory segment");
            return false;
        }
        info.shmaddr = static_cast<char *>(shmat(info.shmid, nullptr, 0));
        if (info.shmaddr == reinterpret_cast<char *>(-1)) {
            shmctl(info.shmid, IPC_RMID, nullptr);
            info.shmaddr = nullptr;
            refuse("the segment cannot be mapped");
            return false;
        }
        info.readOnly = False;
        X11Display::ErrorTrap trap;
        const Bool ok = XShmAttach(display, &info);
        // XShmAttach has no reply, so a refusal shows only after the round trip. The wait also
        // lets the server attach before the segment is marked for removal.
        const bool failed = trap.sync() != 0 || !ok;
        // Marked for removal at once: it goes away with the last detach, even after a crash.
        shmctl(info.shmid, IPC_RMID, nullptr);
        if (failed) {
            shmdt(info.shmaddr);
            info = XShmSegmentInfo{};
            refuse("the X server refuses shared memory");
            return false;
        }
        attached = true;
        capacity = bytes;
        return true;
    }

    void refuse(const char *reason)
    {
        refused = true;
        if (!s_shmWarned) {
            s_shmWarned = true;
            qWarning() << "Screen capture without MIT-SHM (" << reason << "): grabbing with XGetImage";
        }
    }
};

X11Grabber::X11Grabber()
{
    Display *display = privateDisplay();
    m_shm = std::make_unique<Shm>();
    if (display && !XShmQueryExtension(display))
        m_shm->refuse("the extension is missing");
}

X11Grabber::~X11Grabber()
{
    releaseRedirection();
    m_shm.reset();
}

bool X11Grabber::isAvailable()
{
    return privateDisplay() != nullptr;
}

// Images still held by callers keep their pixels, as QImage data is reference counted. A refusal
// and the redirected window are remembered.
void X11Grabber::releaseBuffers()
{
    m_recycled = {};
    m_shm->reset();
}

bool X11Grabber::usesSharedMemory() const
{
    return !m_shm->refused;
}

QImage &X11Grabber::recycledImage(const QSize &size)
{
    // Pages of a fresh image of full-screen size cost more to fault in than the copy
    // itself: an image that nobody holds any more is written again.
    for (QImage &image : m_recycled) {
        if (image.size() == size && image.isDetached())
            return image;
    }
    // Every slot is held or of another size: they are replaced in turn, and whoever holds the old
    // image keeps it.
    QImage &slot = m_recycled[m_nextRecycled];
    m_nextRecycled = (m_nextRecycled + 1) % int(m_recycled.size());
    slot = QImage(size, QImage::Format_ARGB32_Premultiplied);
    return slot;
}

bool X11Grabber::grabDrawable(unsigned long drawable, void *visual, int depth, const QRect &area, QImage &target,
                              const QPoint &offset)
{
    Display *display = privateDisplay();
    if (!display || area.isEmpty() || target.isNull())
        return false;
    const auto *colours = static_cast<const Visual *>(visual);
    if (XImage *image = m_shm->imageFor(display, static_cast<Visual *>(visual), depth, area.width(), area.height())) {
        X11Display::ErrorTrap trap;
        const Bool ok = XShmGetImage(display, drawable, image, area.x(), area.y(), AllPlanes);
        // The call has waited for its reply, so error() is enough. A failure here is not tried
        // again with XGetImage.
        return trap.error() == 0 && ok && copyInto(image, colours, depth, target, offset);
    }
    X11Display::ErrorTrap trap;
    XImage *image = XGetImage(display, drawable, area.x(), area.y(), unsigned(area.width()), unsigned(area.height()),
                              AllPlanes, ZPixmap);
    const bool ok = trap.error() == 0 && image && copyInto(image, colours, depth, target, offset);
    if (image)
        XDestroyImage(image);
    return ok;
}

QImage X11Grabber::grabRoot(const QRect &nativeRect)
{
    Display *display = privateDisplay();
    if (!display || nativeRect.isEmpty())
        return {};
    const int screen = DefaultScreen(display);
    const QRect rootRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen));
    // The server rejects a rectangle that leaves the root, so only the part inside is requested. A
    // nativeRect at x = -10 and 100 wide gives an inside at 0, 90 wide, copied to offset 10.
    const QRect inside = nativeRect.intersected(rootRect);
    QImage &result = recycledImage(nativeRect.size());
    if (result.isNull())
        return {};
    // A reused image still holds an older picture where the grab will not write.
    if (inside != nativeRect)
        result.fill(Qt::black);
    if (inside.isEmpty())
        return result;
    if (!grabDrawable(RootWindow(display, screen), DefaultVisual(display, screen), DefaultDepth(display, screen),
                      inside, result, inside.topLeft() - nativeRect.topLeft()))
        return {};
    return result;
}

QImage X11Grabber::grabWindow(unsigned long long windowId, WindowResult *result)
{
    WindowResult ignored;
    WindowResult &outcome = result ? *result : ignored;
    // Set first, so that the early returns report a failure unless they say otherwise.
    outcome = WindowResult::Failed;
    Display *display = privateDisplay();
    if (!display || windowId == 0)
        return {};
    XWindowAttributes attributes;
    {
        X11Display::ErrorTrap trap;
        const Status status = XGetWindowAttributes(display, Window(windowId), &attributes);
        if (trap.error() != 0 || status == 0)
            return {};
    }
    if (attributes.map_state != IsViewable) {
        outcome = WindowResult::NotViewable;
        return {};
    }
    // The pixmap named below includes the border: with a border of 2, the contents begin at (2,
    // 2).
    const QRect inside(attributes.border_width, attributes.border_width, attributes.width, attributes.height);
    QImage &image = recycledImage(inside.size());
    if (!hasComposite(display)) {
        if (!grabDrawable(Window(windowId), attributes.visual, attributes.depth, inside, image, QPoint()))
            return {};
        outcome = WindowResult::Ok;
        return image;
    }
    // The redirection stays between grabs of the same window. If it fails the id is not recorded,
    // and the next grab tries again.
    if (m_redirectedWindow != windowId) {
        releaseRedirection();
        X11Display::ErrorTrap trap;
        XCompositeRedirectWindow(display, Window(windowId), CompositeRedirectAutomatic);
        if (trap.sync() == 0)
            m_redirectedWindow = windowId;
    }
    bool grabbed = false;
    {
        X11Display::ErrorTrap trap;
        // Named anew for each grab, since a resized window gets another pixmap. The id is chosen
        // on the client side and is nonzero even when the request fails, so the sync has to
        // decide.
        const Pixmap pixmap = XCompositeNameWindowPixmap(display, Window(windowId));
        if (trap.sync() == 0 && pixmap != 0) {
            grabbed = grabDrawable(pixmap, attributes.visual, attributes.depth, inside, image, QPoint());
            XFreePixmap(display, pixmap);
        }
    }
    if (!grabbed)
        return {};
    outcome = WindowResult::Ok;
    return image;
}

void X11Grabber::releaseRedirection()
{
    Display *display = privateDisplay();
    if (m_redirectedWindow == 0 || !display)
        return;
    X11Display::ErrorTrap trap;
    // The window may be gone already; syncing makes the error arrive while the trap can still take
    // it.
    XCompositeUnredirectWindow(display, Window(m_redirectedWindow), CompositeRedirectAutomatic);
    trap.sync();
    m_redirectedWindow = 0;
}

} // namespace screen_capture_impl
