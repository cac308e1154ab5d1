#include "impl/X11Display.h"

#include <QCoreApplication>

#include <X11/Xlib.h>

namespace screen_capture_impl {

namespace {

Display *s_privateDisplay = nullptr;
bool s_broken = false;
int s_trappedError = 0;
XErrorHandler s_previousHandler = nullptr;
XIOErrorHandler s_previousIoHandler = nullptr;

// Errors of the private connection are recorded for the active trap; those of any other
// Xlib connection in the process go to the handler that was there before.
int onXError(Display *display, XErrorEvent *event)
{
    if (display == s_privateDisplay) {
        if (s_trappedError == 0)
            s_trappedError = event->error_code;
        return 0;
    }
    return s_previousHandler ? s_previousHandler(display, event) : 0;
}

// Xlib's default ends the process when a connection breaks. The toolkit handles a lost
// server on its own connection; this one is merely given up (the exit handler returns,
// and Xlib treats the connection as dead from then on).
int onIoError(Display *display)
{
    if (display == s_privateDisplay) {
        s_broken = true;
        return 0;
    }
    return s_previousIoHandler ? s_previousIoHandler(display) : 0;
}

void onIoErrorExit(Display *display, void *)
{
    if (display == s_privateDisplay)
        s_broken = true;
}

} // namespace

X11Display::X11Display()
    : m_display(XOpenDisplay(nullptr), &X11Display::closeDisplay)
{
    if (m_display) {
        s_privateDisplay = m_display.get();
        s_previousHandler = XSetErrorHandler(&onXError);
        s_previousIoHandler = XSetIOErrorHandler(&onIoError);
        XSetIOErrorExitHandler(m_display.get(), &onIoErrorExit, nullptr);
        // Closed with the application object, while the X server is surely still there.
        if (QCoreApplication::instance())
            qAddPostRoutine(&X11Display::closeWithApplication);
    }
}

X11Display &X11Display::instance()
{
    static X11Display holder;
    return holder;
}

_XDisplay *X11Display::display() const
{
    return s_broken ? nullptr : m_display.get();
}

void X11Display::closeWithApplication()
{
    instance().m_display.reset();
}

void X11Display::closeDisplay(_XDisplay *display)
{
    if (!display)
        return;
    // Still known as ours while closing: a server already gone fails the close too.
    XCloseDisplay(display);
    if (display == s_privateDisplay)
        s_privateDisplay = nullptr;
}

X11Display::ErrorTrap::ErrorTrap()
    : m_outerError(s_trappedError)
{
    s_trappedError = 0;
}

X11Display::ErrorTrap::~ErrorTrap()
{
    if (m_outerError != 0)
        s_trappedError = m_outerError;
}

int X11Display::ErrorTrap::error() const
{
    return s_trappedError;
}

int X11Display::ErrorTrap::sync()
{
    if (s_privateDisplay)
        XSync(s_privateDisplay, False);
    return s_trappedError;
}

} // namespace screen_capture_impl
