#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <QByteArray>
#include <QSize>

struct _XDisplay;

// Plain Xlib windows of the test's own, on a connection of their own, painted with a
// known pattern (colour quadrants inside a one-pixel checker border) that the server
// keeps as the window background.
using XWindowId = unsigned long;

class TestWindows
{
public:
    TestWindows();
    ~TestWindows();
    TestWindows(const TestWindows &) = delete;
    TestWindows &operator=(const TestWindows &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    // A top-level window at the root position; an empty title sets none.
    XWindowId create(const QRect &geometry, const char *title, bool map = true, XWindowId parent = 0);
    // A window filled with one colour.
    XWindowId createSolid(const QRect &geometry, QRgb colour, const char *title);
    void resize(XWindowId window, const QSize &size);
    void map(XWindowId window);
    void unmap(XWindowId window);
    void destroy(XWindowId window);
    void setUtf8Title(XWindowId window, const QByteArray &title);
    void setClientList(const QList<XWindowId> &windows);
    void clearClientList();
    void warpPointer(const QPoint &rootPosition);
    void sync();

    // The pattern's pixel at (x, y) of a window of the given size.
    static QRgb patternAt(int x, int y, const QSize &size);

private:
    void paintPattern(XWindowId window, const QSize &size);

    _XDisplay *m_display = nullptr;
    QList<XWindowId> m_windows;
    QList<unsigned long> m_pixmaps;
};
