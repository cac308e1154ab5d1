/*
 * Checks a holder that puts one page at a time into a host widget and gives it the whole area. The
 * test is one sequence in which each step starts from the state the last one left: first page,
 * replacement, clearing, deletion from outside.
 */
#include "widgets/misc/CurrentPageHolder.h"

#include "testkit/EventLoopWait.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(CurrentPageHolderTest, ANewPageReplacesTheOldOneWhichGoesOnTheNextTurn)
{
    QWidget host;
    host.resize(300, 200);
    host.show();
    CurrentPageHolder<QLabel> holder(&host);
    EXPECT_EQ(holder.currentPage(), nullptr);

    auto *first = new QLabel(QStringLiteral("first"));
    holder.setCurrentPage(first);
    EXPECT_EQ(first->parentWidget(), &host);
    EXPECT_TRUE(first->isVisible());
    ASSERT_NE(host.layout(), nullptr);
    EXPECT_EQ(host.layout()->contentsMargins(), QMargins());
    EXPECT_EQ(host.layout()->spacing(), 0);
    EXPECT_EQ(host.layout()->count(), 1);

    QPointer<QLabel> old = first;
    auto *second = new QLabel(QStringLiteral("second"));
    holder.setCurrentPage(second);
    // Hidden at once, deleted later: a slot of the old page may make the switch.
    ASSERT_FALSE(old.isNull());
    EXPECT_FALSE(old->isVisible());
    EXPECT_EQ(holder.currentPage(), second);
    EXPECT_EQ(host.layout()->count(), 1);
    EXPECT_EQ(host.layout()->itemAt(0)->widget(), second);
    testkit::processEventsFor(1);
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(second->isVisible());
    // Runs the layout now, so the geometry can be read without waiting. With no margins and no
    // spacing the page covers the host exactly.
    host.layout()->activate();
    EXPECT_EQ(second->geometry(), host.rect());

    // A null page empties the host; a page deleted elsewhere is simply forgotten.
    holder.setCurrentPage(nullptr);
    // Clearing removes the layout itself, not just its item; the next page gets a new one.
    EXPECT_EQ(host.layout(), nullptr);
    testkit::processEventsFor(1);
    auto *third = new QLabel(QStringLiteral("third"));
    holder.setCurrentPage(third);
    delete third;
    EXPECT_EQ(holder.currentPage(), nullptr);
    holder.setCurrentPage(new QLabel(QStringLiteral("fourth")));
    EXPECT_NE(holder.currentPage(), nullptr);
}

} // namespace
