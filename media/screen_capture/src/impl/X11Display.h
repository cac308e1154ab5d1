#pragma once

#include <memory>

struct _XDisplay;

namespace screen_capture_impl {

// The program's private Xlib connection for window queries and grabs, separate from the
// toolkit's own; opened on first use from DISPLAY. Neither X errors nor a lost server end
// the process through it: errors are caught by an ErrorTrap (or dropped), and a broken
// connection is no longer used. It is closed when the application object goes away;
// queries then answer "not valid".
class X11Display
{
public:
    static X11Display &instance();

    // Null when no X server could be reached, or once the connection to it broke.
    _XDisplay *display() const;

    static void closeDisplay(_XDisplay *display);

    // Collects the X errors of the private connection while it lives. Requests without a
    // reply must be followed by sync() for their errors to be seen.
    class ErrorTrap
    {
    public:
        ErrorTrap();
        ~ErrorTrap();
        ErrorTrap(const ErrorTrap &) = delete;
        ErrorTrap &operator=(const ErrorTrap &) = delete;

        // Waits for the server to answer every request sent so far, then returns the
        // error code of the first failure since the trap was set (0 for none).
        int sync();
        // The same without the round trip, after a request that waits for its reply
        // (its error comes in place of the reply).
        int error() const;

    private:
        int m_outerError;
    };

private:
    X11Display();
    static void closeWithApplication();
    std::shared_ptr<_XDisplay> m_display;
};

} // namespace screen_capture_impl
