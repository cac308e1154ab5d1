/*
 * Checks that a window crossing between screens of different pixel ratios is reported, and that a
 * move within one screen is not. It needs a platform with exactly two screens, the first of ratio
 * 1 and the second of ratio 2. One spy counts over the whole sequence, so each expected count
 * includes the earlier steps.
 */
#include "impl/DpiChangeNotifier.h"

#include "testkit/EventLoopWait.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using screen_sharing_gui_impl::DpiChangeNotifier;

TEST(DpiChangeNotifierScreensTest, MovingToAScreenOfAnotherRatioAndBackIsReported)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_NE(screens.at(0)->devicePixelRatio(), screens.at(1)->devicePixelRatio());
    QWidget window;
    window.setGeometry(QRect(screens.at(0)->geometry().topLeft() + QPoint(20, 20), QSize(300, 200)));
    window.show();
    ASSERT_TRUE(testkit::waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    DpiChangeNotifier *notifier = DpiChangeNotifier::instance(&window);
    EXPECT_EQ(notifier->dpiInfo().m_devicePixelRatio, 1.0);
    QSignalSpy changed(notifier, &DpiChangeNotifier::changed);

    // The screen is assigned first and the window then moved into it, so that its screen and its
    // position agree.
    window.windowHandle()->setScreen(screens.at(1));
    window.move(screens.at(1)->geometry().topLeft() + QPoint(20, 20));
    ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() >= 1; }));
    // The wait accepts one or more signals; this exact count catches a crossing that is reported
    // twice.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(notifier->dpiInfo().m_devicePixelRatio, 2.0);

    window.windowHandle()->setScreen(screens.at(0));
    window.move(screens.at(0)->geometry().topLeft() + QPoint(20, 20));
    ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() >= 2; }));
    EXPECT_EQ(notifier->dpiInfo().m_devicePixelRatio, 1.0);
    // Moving on the same screen reports nothing.
    window.move(screens.at(0)->geometry().topLeft() + QPoint(60, 40));
    // There is no signal to wait for here, so a late one gets 50 ms to show up before the count is
    // compared.
    testkit::processEventsFor(50);
    EXPECT_EQ(changed.count(), 2);
}
