/*
 * Moves a shown view from a screen of pixel ratio 1 to one of ratio 2 and back, and expects the
 * vertical scroll position to drop to the start of its hour each time. It needs a platform with
 * exactly two screens, the second at ratio 2.
 */
#include "../fixtures/MeetingsFixture.h"

#include "impl/MeetingsViewImpl.h"
#include "impl/ScheduleScrollArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <gtest/gtest.h>

using namespace meetings_test;
using namespace meetings_view_impl;

namespace {

class ScreenMoveTest : public MeetingsFixture
{
};

TEST_F(ScreenMoveTest, aMoveToAScreenOfAnotherRatioKeepsTheWholeHourAtTheTop)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens.at(1)->devicePixelRatio(), 2.0);

    MeetingsViewImpl view(context(), nullptr);
    view.setGeometry(QRect(screens.at(0)->geometry().topLeft() + QPoint(20, 20), QSize(600, 450)));
    view.show();
    ASSERT_TRUE(testkit::waitUntil([&] { return view.isVisible() && view.devicePixelRatioF() == 1.0; }));
    QScrollBar *bar = view.scrollArea()->verticalScrollBar();
    // Until the layout has run the range is too short, and 222 would be clamped.
    ASSERT_TRUE(testkit::waitUntil([&] { return bar->maximum() > 400; }));
    // 3.7 hours down at 60 pixels an hour.
    bar->setValue(222);

    view.windowHandle()->setScreen(screens.at(1));
    view.move(screens.at(1)->geometry().topLeft() + QPoint(20, 20));
    ASSERT_TRUE(testkit::waitUntil([&] { return view.devicePixelRatioF() == 2.0; }));
    // 222 is 3 * 60 + 42, and the 42 pixels of the begun hour are dropped.
    EXPECT_TRUE(testkit::waitUntil([&] { return bar->value() == 180; })) << bar->value();

    // Back again: still the whole hour.
    bar->setValue(250);
    view.windowHandle()->setScreen(screens.at(0));
    view.move(screens.at(0)->geometry().topLeft() + QPoint(20, 20));
    ASSERT_TRUE(testkit::waitUntil([&] { return view.devicePixelRatioF() == 1.0; }));
    // 250 likewise becomes 4 * 60 = 240.
    EXPECT_TRUE(testkit::waitUntil([&] { return bar->value() == 240; })) << bar->value();
}

} // namespace
