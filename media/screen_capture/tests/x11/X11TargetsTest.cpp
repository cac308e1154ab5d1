/*
 * Checks how capture targets are listed and described on X11, using windows the tests create
 * themselves. The first test compares the two sources of the window list: the children of the
 * root, and the _NET_CLIENT_LIST property once it is set. The second looks at single targets built
 * from an id, valid or not, and at the CaptureTargetInfo derived from them.
 */
#include "ScreenCaptureTarget.h"
#include "impl/CaptureTargetInfo.h"
#include "impl/UtilsLinux.h"

#include "TestWindows.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace screen_capture_impl;

namespace {

// The targets among `targets` that are the test's windows, in list order.
QList<XWindowId> ownWindowsIn(const QList<ScreenCaptureTarget> &targets, const QList<XWindowId> &own)
{
    // Windows of other programs on the same display are dropped, so the comparison depends only on
    // what the test created.
    QList<XWindowId> found;
    for (const ScreenCaptureTarget &target : targets) {
        if (target.type() == ScreenCaptureTarget::Window && own.contains(XWindowId(target.windowId())))
            found.append(XWindowId(target.windowId()));
    }
    return found;
}

} // namespace

TEST(X11CaptureTargets, ListWithoutAndWithAClientList)
{
    TestWindows windows;
    ASSERT_TRUE(windows.isOpen());
    const XWindowId a = windows.create(QRect(10, 10, 60, 40), "first");
    const XWindowId b = windows.create(QRect(30, 30, 60, 40), "second");
    // This window has no title and the next is created unmapped; each breaks one condition of the
    // listing without a client list, so neither is expected there.
    const XWindowId untitled = windows.create(QRect(50, 50, 60, 40), "");
    const XWindowId unmapped = windows.create(QRect(70, 70, 60, 40), "hidden", false);
    const XWindowId c = windows.create(QRect(90, 90, 60, 40), "third");
    const QList<XWindowId> own{a, b, untitled, unmapped, c};

    // No window manager: the root's titled, viewable children, bottom to top.
    QList<ScreenCaptureTarget> targets = ScreenCaptureTarget::capturableTargets();
    ASSERT_FALSE(targets.isEmpty());
    EXPECT_EQ(targets.first(), ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    EXPECT_EQ(ownWindowsIn(targets, own), (QList<XWindowId>{a, b, c}));

    // With _NET_CLIENT_LIST on the root: its order, gone windows left out.
    const XWindowId gone = windows.create(QRect(0, 0, 10, 10), "gone");
    windows.destroy(gone);
    // The list decides alone: b is mapped and titled but missing here, so it is not expected,
    // while the unmapped window is. The order c, unmapped, a also differs from the stacking order
    // a, b, c.
    windows.setClientList({c, gone, unmapped, a});
    targets = ScreenCaptureTarget::capturableTargets();
    QList<ScreenCaptureTarget> expected{ScreenCaptureTarget(QGuiApplication::primaryScreen()), ScreenCaptureTarget(c),
                                        ScreenCaptureTarget(unmapped), ScreenCaptureTarget(a)};
    // The whole list is compared this time, so a window from outside the client list would fail
    // the test.
    EXPECT_EQ(targets, expected);
    // The property sits on the root and not on a window of the test, so it is removed explicitly.
    windows.clearClientList();
}

TEST(X11CaptureTargets, WindowTitleValidityAndGeometry)
{
    TestWindows windows;
    ASSERT_TRUE(windows.isOpen());
    const XWindowId plain = windows.create(QRect(100, 120, 80, 60), "plain title");
    const XWindowId utf8 = windows.create(QRect(10, 10, 20, 20), "fallback");
    // The window now has two different titles, and the UTF-8 one is expected to win over
    // "fallback".
    windows.setUtf8Title(utf8, QByteArray("Grüße ☃"));
    // A client window inside a window manager's frame: geometry is taken on the root.
    const XWindowId frame = windows.create(QRect(300, 200, 200, 150), "");
    // The position is relative to the frame: (300, 200) plus (10, 25) gives the (310, 225)
    // expected on the root.
    const XWindowId client = windows.create(QRect(10, 25, 120, 90), "client", true, frame);

    struct Case
    {
        const char *name;
        XWindowId id;
        bool valid;
        QString title;
        QRect geometry;
    };
    // An id that was once real but no longer names a window, as opposed to id 0 in the last case.
    const XWindowId gone = windows.create(QRect(0, 0, 10, 10), "gone");
    windows.destroy(gone);
    const Case cases[] = {
        {"plain", plain, true, "plain title", QRect(100, 120, 80, 60)},
        {"UTF-8 name", utf8, true, QString::fromUtf8("Grüße ☃"), QRect(10, 10, 20, 20)},
        {"reparented client", client, true, "client", QRect(310, 225, 120, 90)},
        {"destroyed", gone, false, QString(), QRect()},
        {"id 0", 0, false, QString(), QRect()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenCaptureTarget target{static_cast<unsigned long long>(c.id)};
        EXPECT_EQ(target.isValid(), c.valid);
        EXPECT_EQ(target.description(), c.title);
        EXPECT_EQ(target.currentScreenGeometry(), c.geometry);
        const CaptureTargetInfo info = CaptureTargetInfo::fromCaptureTarget(target);
        EXPECT_EQ(info.isValid(), c.valid);
        // Geometry, dpi and dpr are compared only for valid targets. A dpr of 1.0 means the test
        // expects an unscaled screen.
        if (c.valid) {
            EXPECT_EQ(info.logicalScreenCaptureGeometry, c.geometry);
            EXPECT_EQ(info.dpi, int(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
            EXPECT_DOUBLE_EQ(info.dpr, 1.0);
        }
    }
}
