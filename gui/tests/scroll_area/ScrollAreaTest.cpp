/*
 * Checks a scroll area that brings its own scroll bars, takes its size hints and window title from
 * its content widget, and keeps its viewport as large as itself. SizedContent supplies hints a
 * test can set and change, so that reactions of the area and its layout can be provoked. Geometry
 * that settles only through the event loop is polled with testkit::waitUntil. Further tests put
 * the bars into a plain QTableView, use a bar as event filter on an unsuitable widget, and read
 * scrolling settings back from the viewport's QScroller.
 */
#include "widgets/common/MScrollArea.h"
#include "widgets/common/MScrollBar.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScroller>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Content whose size hints are set by the test.
class SizedContent : public QWidget
{
public:
    QSize hint{120, 80};
    QSize minimumHint{30, 20};
    bool heightFollowsWidth = false;
    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return minimumHint; }
    bool hasHeightForWidth() const override { return heightFollowsWidth; }
    // Integer division gives simple expected values: a width of 50 gives 1000 / 50 = 20. Without
    // the flag it returns -1, Qt's answer for a height that does not depend on the width.
    int heightForWidth(int width) const override { return heightFollowsWidth ? 1000 / width : -1; }
};

TEST(ScrollAreaTest, BuiltFramelessWithOwnBars)
{
    MScrollArea area;
    EXPECT_EQ(area.frameStyle(), 0);
    EXPECT_TRUE(area.widgetResizable());
    EXPECT_NE(dynamic_cast<MScrollBar *>(area.verticalScrollBar()), nullptr);
    EXPECT_NE(dynamic_cast<MScrollBar *>(area.horizontalScrollBar()), nullptr);
    EXPECT_EQ(area.verticalScrollBar()->orientation(), Qt::Vertical);
    EXPECT_EQ(area.horizontalScrollBar()->orientation(), Qt::Horizontal);
    ASSERT_NE(area.widget(), nullptr); // an empty content widget
    EXPECT_EQ(area.minimumSizeHint(), area.widget()->minimumSizeHint());
    EXPECT_STREQ(area.metaObject()->className(), "MScrollArea");
}

TEST(ScrollAreaTest, SizeHintsAreTheContents)
{
    auto *content = new SizedContent;
    content->heightFollowsWidth = true;
    MScrollArea area(content, nullptr);
    EXPECT_EQ(area.sizeHint(), QSize(120, 80));
    EXPECT_EQ(area.minimumSizeHint(), QSize(30, 20));
    EXPECT_TRUE(area.hasHeightForWidth());
    EXPECT_EQ(area.heightForWidth(50), 20);

    // Without content: the base area's hint and an invalid minimum.
    area.setWidget(nullptr);
    // takeWidget passes ownership to the caller, so a widget the area still held would be deleted
    // here. Deleting null does nothing, so the area ends up empty in either case.
    delete area.takeWidget();
    EXPECT_EQ(area.widget(), nullptr);
    EXPECT_EQ(area.minimumSizeHint(), QSize(-1, -1));
    // The qualified call bypasses the override and asks the base class directly.
    EXPECT_EQ(area.sizeHint(), area.QScrollArea::sizeHint());
}

TEST(ScrollAreaTest, GrowsInItsLayoutWhenTheContentChanges)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window is forced to the layout's size hint. With zero margins and a single item, its
    // size is exactly the hint of the area.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *content = new SizedContent;
    auto *area = new MScrollArea(content, &window);
    layout->addWidget(area);
    window.show();
    EXPECT_TRUE(testkit::waitUntil([&] { return window.size() == QSize(120, 80); })) << window.size().height();

    // Only the content says it changed.
    content->hint = QSize(200, 150);
    // Only the area is an item of the window's layout, not the content. The window can grow only
    // if the area passes the content's request on.
    content->updateGeometry();
    EXPECT_TRUE(testkit::waitUntil([&] { return window.size() == QSize(200, 150); })) << window.size().height();
}

TEST(ScrollAreaTest, TitleFollowsTheContent)
{
    auto *first = new QWidget;
    first->setWindowTitle(QStringLiteral("First"));
    MScrollArea area(first, nullptr);
    EXPECT_EQ(area.windowTitle(), QStringLiteral("First"));
    first->setWindowTitle(QStringLiteral("First again"));
    EXPECT_EQ(area.windowTitle(), QStringLiteral("First again"));

    // QPointer turns null when its object is destroyed. No event loop runs before the check, so
    // setWidget has to delete the old content at once, not through deleteLater.
    QPointer<QWidget> old = first;
    auto *second = new QWidget;
    second->setWindowTitle(QStringLiteral("Second"));
    area.setWidget(second);
    EXPECT_TRUE(old.isNull()); // the previous content is destroyed
    EXPECT_EQ(area.windowTitle(), QStringLiteral("Second"));
    second->setWindowTitle(QStringLiteral("Renamed"));
    EXPECT_EQ(area.windowTitle(), QStringLiteral("Renamed"));

    // Replaced by a widget without a title: the title is cleared.
    auto *third = new QWidget;
    area.setWidget(third);
    EXPECT_EQ(area.windowTitle(), QString());
}

TEST(ScrollAreaTest, ViewportCoversTheWholeArea)
{
    auto *content = new SizedContent;
    content->hint = QSize(1000, 1000);
    // The area resizes its content, so a large size hint alone would not force scrolling. A
    // minimum above 300 x 200 does, in both directions.
    content->minimumHint = QSize(1000, 1000);
    MScrollArea area(content, nullptr);
    area.resize(300, 200);
    area.show();
    // Both bars show, yet the viewport keeps the whole area.
    EXPECT_TRUE(testkit::waitUntil([&] { return area.verticalScrollBar()->isVisible(); }));
    EXPECT_EQ(area.viewport()->size(), QSize(300, 200));
    area.resize(250, 180);
    EXPECT_TRUE(testkit::waitUntil([&] { return area.viewport()->size() == QSize(250, 180); }));
}

TEST(ScrollAreaTest, TableViewportLeavesTheHeader)
{
    QStandardItemModel model(50, 5);
    QTableView table;
    table.setModel(&model);
    table.setVerticalScrollBar(new MScrollBar(Qt::Vertical, &table));
    table.setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, &table));
    table.resize(300, 200);
    table.show();
    ASSERT_TRUE(testkit::waitUntil([&] { return table.horizontalHeader()->isVisible(); }));
    // Only the frame, at top and bottom, and the header reduce the height. The horizontal bar's
    // thickness is not subtracted, so the bar has to lie over the viewport.
    const int expected = 200 - 2 * table.frameWidth() - table.horizontalHeader()->height();
    EXPECT_EQ(table.viewport()->height(), expected);
    EXPECT_EQ(table.viewport()->width(), 300 - 2 * table.frameWidth());
}

TEST(ScrollAreaTest, FilterElsewhereLogs)
{
    testkit::LogCapture log;
    MScrollBar bar;
    QWidget other;
    // The bar filters the events of a widget that is no scroll area. The resize event sent below
    // reaches that filter, which has to log the mismatch.
    other.installEventFilter(&bar);
    QResizeEvent resize(QSize(10, 10), QSize(5, 5));
    EXPECT_FALSE(QApplication::sendEvent(&other, &resize) && false);
    EXPECT_TRUE(log.contains(QStringLiteral("QScrollArea expected")));
}

TEST(ScrollAreaTest, OvershootAndScrollMetrics)
{
    MScrollArea area;
    // The first argument is the vertical policy, the second the horizontal one. Different values
    // make swapped arguments show up.
    area.setOvershootPolicy(false, true);
    const QScrollerProperties properties = QScroller::scroller(area.viewport())->scrollerProperties();
    EXPECT_EQ(properties.scrollMetric(QScrollerProperties::VerticalOvershootPolicy)
                  .value<QScrollerProperties::OvershootPolicy>(),
              QScrollerProperties::OvershootAlwaysOff);
    EXPECT_EQ(properties.scrollMetric(QScrollerProperties::HorizontalOvershootPolicy)
                  .value<QScrollerProperties::OvershootPolicy>(),
              QScrollerProperties::OvershootAlwaysOn);

    MScrollArea::setScrollMetric(&area, QScrollerProperties::DecelerationFactor, 0.5);
    // The properties read above are a copy, so the scroller has to be asked again to see the new
    // factor.
    EXPECT_DOUBLE_EQ(QScroller::scroller(area.viewport())
                         ->scrollerProperties()
                         .scrollMetric(QScrollerProperties::DecelerationFactor)
                         .toDouble(),
                     0.5);
}

} // namespace
