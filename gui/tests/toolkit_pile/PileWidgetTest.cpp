/*
 * Checks a scrolling list that keeps many light items but creates widgets only for those near the
 * viewport. Inserting, removing, scrolling and resizing lead to layout requests posted to the
 * viewport, so tests call settle() before they read the resulting geometry. RowItem creates its
 * Row when it enters the view, and the counter of living rows shows whether widgets are given up
 * again. Rows not yet measured count as 128 pixels, so totals and offsets can shift as real
 * heights become known.
 */
#include "widgets/common/MScrollBar.h"
#include "widgets/pile/PileWidget.h"
#include "widgets/pile/PileWidgetItem.h"

#include "testkit/LogCapture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Raised and lowered by the constructor and destructor of Row, so it also counts widgets that no
// item points to any more.
int liveRows = 0;

// A widget of fixed preferred height, which gives the layout a known value to measure.
class Row : public QWidget
{
public:
    Row(int height, QWidget *parent)
        : QWidget(parent)
        , m_height(height)
    {
        ++liveRows;
    }
    ~Row() override { --liveRows; }
    QSize sizeHint() const override { return QSize(50, m_height); }

private:
    int m_height;
};

// An item that holds only a number until it is needed; its widget is made on entering the view.
class RowItem : public PileWidgetItem
{
public:
    RowItem(PileWidget *pile, int height)
        : PileWidgetItem(pile)
        , m_rowHeight(height)
    {
    }
    void onViewportEnter() override
    {
        // An item may enter with its widget still in place, and a second one must not replace it.
        // The viewport is the parent, so the widget's y is a viewport coordinate.
        if (!widget())
            setWidget(new Row(m_rowHeight, pileWidget()->viewport()));
    }

private:
    int m_rowHeight;
};

class PileWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter is global and outlives the fixture, so each test starts it at zero.
        liveRows = 0;
        // The expected numbers below depend on this view height of 500 pixels.
        pile.resize(300, 500);
        pile.show();
    }

    // Inserts equal rows in one batch. The default index is used here only on an empty pile.
    void fill(int count, int height, int index = -1)
    {
        QList<PileWidgetItem *> items;
        for (int i = 0; i < count; ++i)
            items << new RowItem(&pile, height);
        pile.insertItems(index, items);
    }

    // Runs the posted layout requests, as the event loop would.
    void settle()
    {
        // A pass that measures rows can change the layout and ask for another, so the requests are
        // run several times. With none pending the call does nothing.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents(pile.viewport(), QEvent::LayoutRequest);
    }

    // Counts items that hold a widget. Compared with liveRows, it reveals widgets left alive
    // without an item.
    int visibleWidgets() const
    {
        int n = 0;
        for (PileWidgetItem *item : pile.items())
            n += item->widget() ? 1 : 0;
        return n;
    }

    PileWidget pile;
};

TEST_F(PileWidgetTest, EmptyPile)
{
    pile.viewport()->setContentsMargins(0, 7, 0, 5);
    settle();
    EXPECT_EQ(pile.verticalOffset(), 0);
    // An empty pile is as high as its margins: 7 + 5.
    EXPECT_EQ(pile.itemsTotalHeight(), 12);
    EXPECT_EQ(pile.verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(pile.verticalScrollBar()->isVisible());
}

TEST_F(PileWidgetTest, TenItemsWithMarginsClampAtTheEnd)
{
    pile.viewport()->setContentsMargins(0, 10, 0, 10);
    fill(10, 100);
    // Before the first layout, items have no height and all sit just below the top margin.
    for (PileWidgetItem *item : pile.items()) {
        EXPECT_EQ(item->height(), 0);
        EXPECT_EQ(item->top(), 10);
    }
    settle();
    // Items never shown count with the 128 pixel estimate until they are measured.
    EXPECT_EQ(pile.itemsTotalHeight(), 10 + 5 * 100 + 5 * 128 + 10);
    // The content ends at 1020 and the view is 500 high, so 600 is clamped to 520. Item 4 ends at
    // 510, above the view, which leaves items 5 to 9 with widgets.
    pile.setVerticalOffset(600);
    settle();
    EXPECT_EQ(pile.itemsTotalHeight(), 1020);
    EXPECT_EQ(pile.maxVerticalOffset(), 520);
    EXPECT_EQ(pile.verticalOffset(), 520);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pile.itemAt(i)->widget() != nullptr, i >= 5) << i;
    // Item 9 covers 910 to 1009 in the content; less the offset of 520 its last pixel is 489, with
    // the bottom margin below.
    EXPECT_EQ(pile.itemAt(9)->widgetGeometryInViewport().bottom(), 489);
}

TEST_F(PileWidgetTest, EstimateForItemsNeverShown)
{
    fill(10, 40);
    settle();
    // 500 / 40: items 0..12 would fill the view; ten items are all shown.
    EXPECT_EQ(pile.itemAt(9)->height(), 40);
    pile.clear();
    fill(30, 40);
    settle();
    EXPECT_EQ(pile.itemAt(0)->height(), 40);
    // Far below the view, the last item is never measured and keeps the estimate.
    EXPECT_EQ(pile.itemAt(29)->height(), 128);
}

TEST_F(PileWidgetTest, TenThousandItemsCreateWidgetsOnlyForTheView)
{
    fill(10000, 30);
    settle();
    EXPECT_EQ(liveRows, visibleWidgets());
    // 16 whole rows of 30 pixels fit into 500; two more allow for rows cut at either edge.
    EXPECT_LE(liveRows, 500 / 30 + 2);
    pile.setVerticalOffset(150000);
    settle();
    EXPECT_LE(liveRows, 500 / 30 + 2);
    // Scrolls 4850 pixels without settling, so rows that leave must be released during the scroll
    // itself.
    for (int step = 0; step < 50; ++step)
        pile.scrollContentsBy(97);
    EXPECT_LE(liveRows, 500 / 30 + 3);
    pile.clear();
    // Clearing destroys the widgets at once, not at the next layout.
    EXPECT_EQ(liveRows, 0);
}

TEST_F(PileWidgetTest, AnchoredOnInsertAboveAndRemoval)
{
    fill(100, 50);
    settle();
    pile.setVerticalOffset(1025);
    settle();
    // The index is looked up rather than computed, because rows above may still count with the
    // estimate. One further down is a row that starts inside the view.
    const int watchedIndex = pile.itemIndexForOffset(pile.verticalOffset()) + 1;
    PileWidgetItem *watched = pile.itemAt(watchedIndex);
    ASSERT_NE(watched->widget(), nullptr);
    const int y = watched->widget()->y();

    // 700 pixels go in above the view. The offset has to absorb them so that the watched row stays
    // where the user sees it.
    fill(10, 70, 0);
    settle();
    ASSERT_NE(watched->widget(), nullptr);
    EXPECT_EQ(watched->widget()->y(), y);
    EXPECT_EQ(watched->itemIndex(), watchedIndex + 10);

    pile.removeItemAt(3);
    settle();
    ASSERT_NE(watched->widget(), nullptr);
    EXPECT_EQ(watched->widget()->y(), y);

    // Removing the item that holds the top of the view keeps those below in place.
    const int topIndex = pile.itemIndexForOffset(pile.verticalOffset());
    PileWidgetItem *below = pile.itemAt(topIndex + 1);
    const int belowY = below->widget()->y();
    pile.removeItemAt(topIndex);
    settle();
    ASSERT_NE(below->widget(), nullptr);
    EXPECT_EQ(below->widget()->y(), belowY);
}

TEST_F(PileWidgetTest, ResizeKeepsTopEndAndRelativePoint)
{
    fill(50, 40);
    settle();
    pile.resize(300, 300);
    settle();
    EXPECT_EQ(pile.verticalOffset(), 0);
    EXPECT_EQ(pile.itemAt(0)->widget()->y(), 0);

    // A view that stood at the end stays at the end: the maximum changes with the height, and the
    // last row still closes the view at pixel 399.
    pile.setVerticalOffset(pile.maxVerticalOffset());
    settle();
    pile.resize(300, 400);
    settle();
    EXPECT_EQ(pile.verticalOffset(), pile.maxVerticalOffset());
    EXPECT_EQ(pile.itemAt(49)->widget()->geometry().bottom(), 399);

    pile.setVerticalOffset(410); // 10 px into item 10
    settle();
    pile.resize(250, 400);
    settle();
    EXPECT_EQ(pile.verticalOffset(), 410);
}

TEST_F(PileWidgetTest, WheelNotchScrolls120Pixels)
{
    fill(100, 40);
    settle();
    QSignalSpy offsets(&pile, &PileWidget::verticalOffsetChanged);
    // An angle delta of 120 is one notch of a common wheel; the negative sign scrolls down.
    QWheelEvent wheel(QPointF(10, 10), QPointF(pile.mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pile.viewport(), &wheel);
    EXPECT_EQ(pile.verticalOffset(), 120);
    EXPECT_EQ(offsets.count(), 1);
    // A jump of more than one and a half pages lays out around the new offset.
    pile.verticalScrollBar()->setValue(2000);
    settle();
    // A loose limit, since measuring rows around the target can shift the offset away from 2000.
    EXPECT_GT(pile.verticalOffset(), 1500);
    EXPECT_EQ(pile.itemAt(3)->widget(), nullptr);
    const int first = pile.itemIndexForOffset(pile.verticalOffset());
    EXPECT_NE(pile.itemAt(first)->widget(), nullptr);
    EXPECT_LE(visibleWidgets(), 500 / 40 + 2);
}

TEST_F(PileWidgetTest, SettingTheOffsetAnnouncesEveryMove)
{
    fill(100, 40);
    settle();
    QSignalSpy offsets(&pile, &PileWidget::verticalOffsetChanged);
    // Rows learn their heights on the way, so the offset reached may differ from the one asked.
    for (const int offset : {400, 1000, 0}) {
        const int before = pile.verticalOffset();
        // Emptied on each round, so the last entry belongs to this move and must carry the offset
        // finally reached.
        offsets.clear();
        pile.setVerticalOffset(offset);
        ASSERT_NE(pile.verticalOffset(), before);
        ASSERT_FALSE(offsets.isEmpty()) << offset;
        EXPECT_EQ(offsets.last().first().toInt(), pile.verticalOffset());
    }
    // Setting the offset it has is no move.
    const qsizetype count = offsets.count();
    pile.setVerticalOffset(0);
    EXPECT_EQ(offsets.count(), count);
    // Emptied at an offset, the pile announces its return to the top.
    pile.setVerticalOffset(800);
    // Removes from the top without settling in between, so the pile has to cope with many changes
    // before one layout.
    while (pile.itemCount() > 0)
        pile.removeItemAt(0);
    settle();
    EXPECT_EQ(pile.verticalOffset(), 0);
    EXPECT_EQ(offsets.last().first().toInt(), 0);
}

TEST_F(PileWidgetTest, OutOfRangeAndMoves)
{
    fill(10, 40);
    settle();
    testkit::LogCapture log;
    pile.removeItemAt(-1);
    pile.removeItemAt(10);
    EXPECT_TRUE(log.contains("PileWidgetItem index (-1) is out of range."));
    EXPECT_TRUE(log.contains("PileWidgetItem index (10) is out of range."));
    EXPECT_EQ(pile.itemCount(), 10);

    PileWidgetItem *first = pile.itemAt(0);
    // A target beyond the end is clamped to the last place, index 9.
    pile.moveItem(0, 1000);
    EXPECT_EQ(pile.itemAt(9), first);
    settle();
    EXPECT_EQ(first->itemIndex(), 9);
    EXPECT_EQ(first->top(), 9 * 40);

    // Belongs to the pile by its constructor but was never inserted. Removing it must do nothing,
    // least of all delete an object on the stack.
    RowItem stranger(&pile, 10);
    pile.removeItem(&stranger);
    EXPECT_EQ(pile.itemCount(), 10);
    pile.insertItem(3, nullptr);
    EXPECT_EQ(pile.itemCount(), 10);
}

TEST_F(PileWidgetTest, WidgetDestroyedElsewhere)
{
    fill(3, 40);
    settle();
    // The item must notice that its widget is gone instead of keeping a dangling pointer, and it
    // still answers with the height measured before.
    delete pile.itemAt(1)->widget();
    EXPECT_EQ(pile.itemAt(1)->widget(), nullptr);
    EXPECT_EQ(pile.itemAt(1)->heightForWidth(300), 40);
}

} // namespace

namespace {

// Set to zero right before each measured scroll, so setup and warm-up do not count.
int geometryCalls = 0;

// Counts each placement and passes it on, so the layout behaves as with plain rows.
class CountingItem : public RowItem
{
public:
    using RowItem::RowItem;
    void setWidgetGeometryInViewport(const QRect &rect) override
    {
        ++geometryCalls;
        RowItem::setWidgetGeometryInViewport(rect);
    }
};

TEST_F(PileWidgetTest, ScrollsTouchOnlyItemsNearTheView)
{
    QList<PileWidgetItem *> items;
    // Heights cycle through 20, 30 and 40, so positions cannot be had by multiplying an index by
    // one height.
    for (int i = 0; i < 10000; ++i)
        items << new CountingItem(&pile, 20 + (i % 3) * 10);
    pile.appendItems(items);
    settle();
    pile.setVerticalOffset(100000);
    settle();
    // The first pass over a region learns the real heights of the rows that had the
    // estimate, which moves every row below; passes over known rows stop early.
    pile.scrollContentsBy(400);
    settle();
    pile.scrollContentsBy(-400);
    settle();
    const int offset = pile.verticalOffset();
    geometryCalls = 0;
    pile.scrollContentsBy(200);
    settle();
    // About 17 rows fill the view, so 200 leaves ample room for the rows around it, while a pass
    // over all 10000 would fail at once.
    EXPECT_LT(geometryCalls, 200);
    EXPECT_EQ(pile.verticalOffset(), offset + 200);
    geometryCalls = 0;
    pile.scrollContentsBy(-200);
    settle();
    EXPECT_LT(geometryCalls, 200);
    EXPECT_EQ(pile.verticalOffset(), offset);
}

} // namespace
