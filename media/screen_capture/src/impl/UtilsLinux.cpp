/*
 * Answers questions about X11 windows over the shared private connection, and tells whether
 * Wayland capture is available. The windows belong to other programs and can vanish between two
 * requests, so the queries run under an error trap, and a failed lookup gives an empty or false
 * answer. attributesOf is the common check on a window; capturableWindowIds builds on it and on
 * windowTitle. Traps nest: an error caught by an inner one stays recorded for the outer one if
 * that had none.
 */
#include "impl/UtilsLinux.h"

#include "impl/DesktopPortalScreenCast.h"
#include "impl/Pipewire.h"
#include "impl/X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace screen_capture_impl {

namespace {

// Null when no server could be reached or the connection has broken, so it must be checked before
// any Xlib call.
Display *privateDisplay()
{
    return X11Display::instance().display();
}

// The attributes may be read only after a true result.
bool attributesOf(Display *display, unsigned long long windowId, XWindowAttributes *attributes)
{
    if (!display || windowId == 0)
        return false;
    // XGetWindowAttributes waits for its reply, so an error for a vanished window is already
    // recorded when it returns and no sync is needed.
    X11Display::ErrorTrap trap;
    const Status status = XGetWindowAttributes(display, Window(windowId), attributes);
    return trap.error() == 0 && status != 0;
}

QString utf8NetWmName(Display *display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    QString title;
    // The length counts 32-bit units, so at most 4096 * 4 = 16384 bytes of the title are read.
    if (XGetWindowProperty(display, window, netWmName, 0, 4096, False, utf8String, &actualType, &actualFormat,
                           &count, &remaining, &data)
            == Success
        && data) {
        // Success does not mean a match: for a property of another type the call succeeds too,
        // reporting the actual type and no items.
        if (actualType == utf8String && actualFormat == 8)
            title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
        XFree(data);
    }
    return title;
}

// *present tells an empty list from a missing one. An empty list that exists sets it to true, and
// the caller then returns no windows instead of falling back to the root's children.
QList<unsigned long long> netClientList(Display *display, Window root, bool *present)
{
    // True asks only for an existing atom; 0 means that nobody has named it on this server, so no
    // list can exist.
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", True);
    *present = false;
    QList<unsigned long long> ids;
    if (clientList == 0)
        return ids;
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, root, clientList, 0, 65536, False, XA_WINDOW, &actualType, &actualFormat, &count,
                           &remaining, &data)
            != Success
        || !data)
        return ids;
    if (actualType == XA_WINDOW && actualFormat == 32) {
        *present = true;
        // Xlib delivers format 32 items as an array of long, which is 8 bytes each on 64-bit
        // Linux, so they must not be read as 32-bit integers.
        const auto *windows = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            ids.append(windows[i]);
    }
    XFree(data);
    return ids;
}

} // namespace

bool UtilsLinux::isWindowValid(unsigned long long windowId)
{
    XWindowAttributes attributes;
    // InputOnly windows have depth 0 and hold no pixels, so they do not count as valid.
    return attributesOf(privateDisplay(), windowId, &attributes) && attributes.depth > 0;
}

QString UtilsLinux::windowTitle(unsigned long long windowId)
{
    Display *display = privateDisplay();
    if (!display || windowId == 0)
        return {};
    X11Display::ErrorTrap trap;
    QString title = utf8NetWmName(display, Window(windowId));
    if (title.isEmpty()) {
        char *name = nullptr;
        if (XFetchName(display, Window(windowId), &name) != 0 && name)
            title = QString::fromUtf8(name);
        if (name)
            XFree(name);
    }
    // Checked after both lookups, so an error in either one drops the title.
    if (trap.error() != 0)
        return {};
    return title;
}

QRect UtilsLinux::windowGeometry(unsigned long long windowId)
{
    Display *display = privateDisplay();
    XWindowAttributes attributes;
    if (!attributesOf(display, windowId, &attributes))
        return {};
    X11Display::ErrorTrap trap;
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // The x and y in the attributes are relative to the parent, often a window manager's frame, so
    // the window's own origin is translated instead. Without borders, a window at (4, 28) in a
    // frame at (100, 50) gives (104, 78).
    const Bool sameScreen
        = XTranslateCoordinates(display, Window(windowId), attributes.root, 0, 0, &rootX, &rootY, &child);
    if (trap.error() != 0 || !sameScreen)
        return {};
    return QRect(rootX, rootY, attributes.width, attributes.height);
}

QList<unsigned long long> UtilsLinux::capturableWindowIds()
{
    Display *display = privateDisplay();
    if (!display)
        return {};
    X11Display::ErrorTrap trap;
    const Window root = DefaultRootWindow(display);
    bool hasClientList = false;
    QList<unsigned long long> ids = netClientList(display, root, &hasClientList);
    if (hasClientList) {
        // Settles earlier requests before the traps for the single windows begin.
        trap.sync();
        QList<unsigned long long> valid;
        for (unsigned long long id : ids) {
            if (isWindowValid(id))
                valid.append(id);
        }
        return valid;
    }
    // No window manager: the root's own children, bottom to top.
    Window rootReturn = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    // ids is still empty here, because netClientList appends only after setting the flag.
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) == 0)
        return {};
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!attributesOf(display, children[i], &attributes))
            continue;
        if (attributes.map_state != IsViewable || attributes.c_class != InputOutput)
            continue;
        if (!windowTitle(children[i]).isEmpty())
            ids.append(children[i]);
    }
    if (children)
        XFree(children);
    return ids;
}

bool UtilsLinux::isWaylandScreenCaptureSupported()
{
    // PipeWire is asked for only once the portal is known to offer ScreenCast.
    return DesktopPortalScreenCast::isScreenCastSupported() && !Pipewire::instance()->isNull();
}

} // namespace screen_capture_impl
