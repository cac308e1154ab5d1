/*
 * Makes and paints X11 windows whose pixels a test can predict, and sets the root properties and
 * pointer position that capture code may look at. Painting goes through paintPattern(), which
 * builds the image locally, copies it to a pixmap and makes that the window's background, so the
 * server can redraw it without help from the test. The public changes end in sync(), so their
 * effect is there for other connections once the call returns. Windows and pixmaps are listed as
 * they are made and released by the destructor.
 */
#include "TestWindows.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <vector>

// XOpenDisplay gives null when no server can be reached; callers check isOpen() first, since the
// other window calls need the connection.
TestWindows::TestWindows()
    : m_display(XOpenDisplay(nullptr))
{
}

TestWindows::~TestWindows()
{
    if (!m_display)
        return;
    // A property on the root window does not end with the connection that set it, so it is removed
    // by hand.
    clearClientList();
    for (Window window : m_windows)
        XDestroyWindow(m_display, window);
    for (Pixmap pixmap : m_pixmaps)
        XFreePixmap(m_display, pixmap);
    XCloseDisplay(m_display);
}

QRgb TestWindows::patternAt(int x, int y, const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    // The border is yellow where x + y is even and black where it is odd, so a shift by one pixel
    // shows. In a 120 x 80 window 0,0 is yellow and 1,0 black; inside, 59,39 is still red and
    // 60,40 already white.
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
        return (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 0);
    const bool left = x < w / 2;
    const bool top = y < h / 2;
    if (top)
        return left ? qRgb(255, 0, 0) : qRgb(0, 255, 0);
    return left ? qRgb(0, 0, 255) : qRgb(255, 255, 255);
}

void TestWindows::paintPattern(Window window, const QSize &size)
{
    const int screen = DefaultScreen(m_display);
    const Pixmap pixmap = XCreatePixmap(m_display, window, unsigned(size.width()), unsigned(size.height()),
                                        unsigned(DefaultDepth(m_display, screen)));
    // Must come from malloc, because XDestroyImage below frees the data together with the image.
    auto *data = static_cast<char *>(std::malloc(size_t(size.width()) * size_t(size.height()) * 4));
    XImage *image = XCreateImage(m_display, DefaultVisual(m_display, screen), unsigned(DefaultDepth(m_display, screen)),
                                 ZPixmap, 0, data, unsigned(size.width()), unsigned(size.height()), 32, 0);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            XPutPixel(image, x, y, patternAt(x, y, size) & 0xffffff);
    const GC gc = XCreateGC(m_display, pixmap, 0, nullptr);
    XPutImage(m_display, pixmap, gc, image, 0, 0, 0, 0, unsigned(size.width()), unsigned(size.height()));
    XFreeGC(m_display, gc);
    XDestroyImage(image);
    // The background is tiled, so the pixmap has exactly the window's size; XClearWindow then
    // draws it at once.
    XSetWindowBackgroundPixmap(m_display, window, pixmap);
    XClearWindow(m_display, window);
    m_pixmaps.append(pixmap);
    sync();
}

Window TestWindows::create(const QRect &geometry, const char *title, bool map, Window parent)
{
    const int screen = DefaultScreen(m_display);
    const Window window
        = XCreateSimpleWindow(m_display, parent ? parent : RootWindow(m_display, screen), geometry.x(), geometry.y(),
                              unsigned(geometry.width()), unsigned(geometry.height()), 0, 0, 0);
    m_windows.append(window);
    if (title && *title)
        XStoreName(m_display, window, title);
    paintPattern(window, geometry.size());
    // The parameter hides the method of the same name, hence this->. Mapping comes after painting,
    // so the window appears with its pattern.
    if (map)
        this->map(window);
    return window;
}

Window TestWindows::createSolid(const QRect &geometry, QRgb colour, const char *title)
{
    const int screen = DefaultScreen(m_display);
    const Window window
        = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), geometry.x(), geometry.y(),
                              unsigned(geometry.width()), unsigned(geometry.height()), 0, 0, colour & 0xffffff);
    m_windows.append(window);
    XStoreName(m_display, window, title);
    map(window);
    return window;
}

void TestWindows::resize(Window window, const QSize &size)
{
    XResizeWindow(m_display, window, unsigned(size.width()), unsigned(size.height()));
    // Painted anew, as the old background would be cut off or repeated at the new size.
    paintPattern(window, size);
}

void TestWindows::map(Window window)
{
    XMapWindow(m_display, window);
    XClearWindow(m_display, window);
    sync();
}

void TestWindows::unmap(Window window)
{
    XUnmapWindow(m_display, window);
    sync();
}

void TestWindows::destroy(Window window)
{
    XDestroyWindow(m_display, window);
    // Taken off the list so that the destructor does not destroy it a second time.
    m_windows.removeAll(window);
    sync();
}

void TestWindows::setUtf8Title(Window window, const QByteArray &title)
{
    XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_NAME", False),
                    XInternAtom(m_display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(title.constData()), int(title.size()));
    sync();
}

void TestWindows::setClientList(const QList<Window> &windows)
{
    // Xlib expects items of format 32 as longs, even where a long has 64 bits. An empty list
    // leaves the property present but without items, unlike clearClientList().
    std::vector<unsigned long> ids(windows.begin(), windows.end());
    XChangeProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_CLIENT_LIST", False),
                    XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(ids.data()),
                    int(ids.size()));
    sync();
}

void TestWindows::clearClientList()
{
    XDeleteProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_CLIENT_LIST", False));
    sync();
}

void TestWindows::warpPointer(const QPoint &rootPosition)
{
    XWarpPointer(m_display, 0, DefaultRootWindow(m_display), 0, 0, 0, 0, rootPosition.x(), rootPosition.y());
    sync();
}

void TestWindows::sync()
{
    // Waits until the server has handled the requests sent so far; False keeps queued events.
    XSync(m_display, False);
}
