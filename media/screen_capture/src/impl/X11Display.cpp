#include "impl/X11Display.h"

#include <QCoreApplication>

#include <X11/Xlib.h>

namespace screen_capture_impl {

namespace {

Display *s_privateDisplay = nullptr;
int s_trappedError = 0;
XErrorHandler s_previousHandler = nullptr;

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

} // namespace

X11Display::X11Display()
    : m_display(XOpenDisplay(nullptr), &X11Display::closeDisplay)
{
    if (m_display) {
        s_privateDisplay = m_display.get();
        s_previousHandler = XSetErrorHandler(&onXError);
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

void X11Display::closeWithApplication()
{
    instance().m_display.reset();
}

void X11Display::closeDisplay(_XDisplay *display)
{
    if (!display)
        return;
    if (display == s_privateDisplay)
        s_privateDisplay = nullptr;
    XCloseDisplay(display);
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
