/*
 * Checks a menu whose popup call only makes a request: the menu appears on a later turn of the
 * event loop and deletes itself once closed. The tests therefore wait for visibility and watch the
 * menu through a QPointer.
 */
#include "widgets/mmenu/ContextMenuBase.h"

#include "testkit/EventLoopWait.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ContextMenuBaseTest, ShowsOnTheNextTurnAtTheLastRequestedPosition)
{
    QPointer<ContextMenuBase> menu = new ContextMenuBase;
    menu->addAction("One");
    menu->popup(QPoint(100, 100));
    menu->popup(QPoint(150, 120));
    EXPECT_FALSE(menu->isVisible());
    ASSERT_TRUE(testkit::waitUntil([&] { return menu->isVisible(); }));
    EXPECT_EQ(menu->pos(), QPoint(150, 120));
    delete menu;
}

TEST(ContextMenuBaseTest, CursorIsTakenAtTheCall)
{
    QCursor::setPos(QPoint(60, 70));
    QPointer<ContextMenuBase> menu = new ContextMenuBase;
    menu->addAction("One");
    menu->popup();
    // Moving the cursor between the call and the showing separates the two moments; a position
    // read late would give (200, 210).
    QCursor::setPos(QPoint(200, 210));
    ASSERT_TRUE(testkit::waitUntil([&] { return menu->isVisible(); }));
    EXPECT_EQ(menu->pos(), QPoint(60, 70));
    delete menu;
}

TEST(ContextMenuBaseTest, ClosingDeletesAndALatePopupDoesNothing)
{
    QPointer<ContextMenuBase> menu = new ContextMenuBase;
    menu->addAction("One");
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(testkit::waitUntil([&] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(testkit::waitUntil([&] { return menu.isNull(); }));

    menu = new ContextMenuBase;
    // No event turn follows, so the showing is still pending when the menu goes; processEvents()
    // then gives a leftover timer its chance to fire.
    menu->popup(QPoint(10, 10));
    delete menu; // the pending timer dies with its receiver
    QCoreApplication::processEvents();
}

} // namespace
