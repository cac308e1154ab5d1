/*
 * Checks the geometry produced by the custom layouts: flow, stacked, form, layout items with
 * margins, spacers and width-dependent arrangements. Widgets with fixed size hints stand in for
 * real content, so expected positions follow from plain arithmetic on sizes, margins and spacings.
 * The flow, stacked and layout item tests call setGeometry() themselves to place items without an
 * event loop. Other tests show the host first, because visibility decides which items take part.
 */
#include "widgets/layout/AdaptiveLayoutWidgetList.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/layout/HSpacerItem.h"
#include "widgets/layout/HorizontalFlowLayout.h"
#include "widgets/layout/LayoutFitter.h"
#include "widgets/layout/MStackedLayout.h"
#include "widgets/layout/MWidgetLayoutItem.h"

#include "misc/EventWatcher.h"
#include "testkit/LogCapture.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A widget of a fixed size hint, optionally height-for-width (area kept constant).
class Box : public QWidget
{
public:
    Box(QSize hint, QWidget *parent = nullptr, bool areaKept = false)
        : QWidget(parent)
        , m_hint(hint)
        , m_areaKept(areaKept)
    {
    }
    QSize sizeHint() const override { return m_hint; }
    bool hasHeightForWidth() const override { return m_areaKept; }
    // Keeps the area constant: a 300 x 10 box at width 230 becomes 3000 / 230 = 13 high, with the
    // fraction dropped. Widths of zero or less return 0 to avoid dividing by zero.
    int heightForWidth(int w) const override { return w > 0 ? m_hint.width() * m_hint.height() / w : 0; }

private:
    QSize m_hint;
    bool m_areaKept;
};

// ---- flow layout ----

struct FlowCase
{
    int width;
    int expectedHeight;
};

TEST(FlowLayoutTest, HeightForWidthTable)
{
    QWidget host;
    auto *flow = new HorizontalFlowLayout(&host);
    flow->setHorizontalSpacingInDip(10);
    flow->setVerticalSpacingInDip(4);
    for (int i = 0; i < 3; ++i)
        flow->addWidget(new Box(QSize(50, 20)));
    // Three boxes in one row: 3 x 50 + 2 x 10 = 170.
    EXPECT_EQ(flow->sizeHint(), QSize(170, 20));
    EXPECT_EQ(flow->minimumSize(), QSize(0, 0));
    // A width of 170 just holds the single row, while 169 wraps into two rows of 20 + 4 + 20 = 44.
    // Two boxes need 50 + 10 + 50 = 110. At 50 each box has its own row, 3 x 20 + 2 x 4 = 68, and
    // a width of 10, less than a box, gives the same since a row takes at least one item.
    const FlowCase cases[] = {
        {170, 20}, {400, 20}, {50, 68}, {10, 68}, {110, 44}, {169, 44},
    };
    for (const FlowCase &c : cases)
        EXPECT_EQ(flow->heightForWidth(c.width), c.expectedHeight) << c.width;
}

TEST(FlowLayoutTest, EmptyLayoutAndSpacingSetters)
{
    QWidget host;
    auto *flow = new HorizontalFlowLayout(&host);
    // Negative margins are raised to 0, so the empty layout measures 3 + 5 = 8 by 4 + 0 = 4.
    // Negative spacing is treated alike further down.
    flow->setContentMarginsInDip(3, 4, 5, -6);
    EXPECT_EQ(flow->contentMarginsInDip(), QMargins(3, 4, 5, 0));
    EXPECT_EQ(flow->sizeHint(), QSize(8, 4));
    // Placing a layout without items must simply work, as there is no first row to rely on.
    flow->setGeometry(QRect(0, 0, 100, 100));
    flow->setHorizontalSpacingInDip(-5);
    EXPECT_EQ(flow->horizontalSpacingInDip(), 0);
}

TEST(FlowLayoutTest, PlacementRowsAlignmentAndHiddenItems)
{
    QWidget host;
    auto *flow = new HorizontalFlowLayout(&host);
    flow->setHorizontalSpacingInDip(10);
    flow->setVerticalSpacingInDip(5);
    auto *a = new Box(QSize(50, 20));
    auto *hidden = new Box(QSize(70, 70));
    auto *b = new Box(QSize(50, 40));
    auto *centred = new Box(QSize(50, 20));
    auto *stretched = new Box(QSize(50, 10));
    auto *wide = new Box(QSize(300, 10), nullptr, true);
    wide->setMinimumWidth(120);
    flow->addWidget(a, Qt::AlignTop);
    flow->addWidget(hidden);
    flow->addWidget(b, Qt::AlignTop);
    flow->addWidget(centred, Qt::AlignVCenter);
    flow->addWidget(stretched);
    flow->addWidget(wide);
    // A hidden item takes neither width nor spacing: b lands at 50 + 10 = 60, as if the hidden box
    // were not there.
    hidden->hide();
    flow->invalidate();
    flow->setGeometry(QRect(0, 0, 230, 300));
    // Row one: a, b, centred (50 + 10 + 50 + 10 + 50 = 170; the stretched box would make 230+).
    EXPECT_EQ(a->geometry(), QRect(0, 0, 50, 20));
    EXPECT_EQ(b->geometry(), QRect(60, 0, 50, 40));
    // The row is as high as its tallest box, 40, so centring a box of height 20 puts it at (40 -
    // 20) / 2 = 10.
    EXPECT_EQ(centred->geometry(), QRect(120, 10, 50, 20));
    // The four visible boxes need 4 x 50 + 3 x 10 = 230, exactly the width given, so this one
    // still fits in the first row. Without an alignment it is stretched to the row height.
    EXPECT_EQ(stretched->geometry(), QRect(180, 0, 50, 40));
    // Row two: the wide box alone, narrowed to the width, its height following.
    EXPECT_EQ(wide->geometry(), QRect(0, 45, 230, 3000 / 230));
    // A minimum width larger than the layout wins: the box sticks out rather than shrinking below
    // it. The layout has to be invalidated so that it reads the new limit.
    wide->setMinimumWidth(260);
    flow->invalidate();
    flow->setGeometry(QRect(0, 0, 230, 300));
    EXPECT_EQ(wide->width(), 260);
}

// ---- stacked layout ----

TEST(StackedLayoutTest, PlacementTable)
{
    QWidget host;
    auto *stack = new MStackedLayout(&host);
    stack->setContentsMargins(5, 5, 5, 5);
    auto *fill1 = new Box(QSize(40, 30));
    auto *fill2 = new Box(QSize(60, 20));
    auto *corner = new Box(QSize(30, 10));
    auto *centre = new Box(QSize(30, 10));
    stack->addWidget(fill1);
    stack->addWidget(fill2);
    stack->addWidget(corner, Qt::AlignRight | Qt::AlignBottom);
    stack->addWidget(centre, Qt::AlignHCenter | Qt::AlignVCenter);
    // The hint takes the largest width and the largest height separately, here 60 from one box and
    // 30 from another. The margins are not part of it.
    EXPECT_EQ(stack->sizeHint(), QSize(60, 30));
    stack->setGeometry(QRect(0, 0, 210, 110));
    // All items share the area inside the margins, 200 x 100 from (5, 5). The corner box ends at
    // its far edges, 205 - 30 = 175 and 105 - 10 = 95. The centred one starts at 5 + (200 - 30) /
    // 2 = 90 and 5 + (100 - 10) / 2 = 50.
    struct Case
    {
        QWidget *widget;
        QRect rect;
    } cases[] = {
        {fill1, QRect(5, 5, 200, 100)},
        {fill2, QRect(5, 5, 200, 100)},
        {corner, QRect(175, 95, 30, 10)},
        {centre, QRect(90, 50, 30, 10)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.widget->geometry(), c.rect);
}

TEST(StackedLayoutTest, EnablingHidesNestedWidgets)
{
    QWidget host;
    auto *stack = new MStackedLayout(&host);
    auto *outer = new QHBoxLayout;
    auto *inner = new QHBoxLayout;
    auto *w1 = new Box(QSize(10, 10));
    auto *w2 = new Box(QSize(10, 10));
    stack->addLayout(outer);
    outer->addWidget(w1);
    outer->addLayout(inner);
    inner->addWidget(w2);
    host.show();
    // Disabling reaches through nested layouts, so both the direct widget and the one in the inner
    // layout are hidden. A stack with no enabled item counts as empty and has no height for a
    // width.
    stack->setItemEnabledAt(0, false);
    EXPECT_FALSE(w1->isVisible());
    EXPECT_FALSE(w2->isVisible());
    EXPECT_TRUE(stack->isEmpty());
    EXPECT_EQ(stack->sizeHint(), QSize(0, 0));
    EXPECT_EQ(stack->heightForWidth(100), -1);
    stack->setItemEnabledAt(0, true);
    EXPECT_TRUE(w1->isVisible());
    EXPECT_TRUE(w2->isVisible());

    // A widget that is not in the stack and an index past the end must both be ignored without
    // touching the existing item.
    QWidget stranger;
    stack->setWidgetEnabled(&stranger, false); // ignored
    stack->setItemEnabledAt(5, false);         // ignored
    EXPECT_TRUE(stack->isItemEnabledAt(0));
}

TEST(StackedLayoutTest, RightToLeftMirrorsUnlessAbsolute)
{
    QWidget host;
    host.setLayoutDirection(Qt::RightToLeft);
    auto *stack = new MStackedLayout(&host);
    stack->setContentsMargins(0, 0, 0, 0);
    auto *left = new Box(QSize(30, 10));
    auto *absolute = new Box(QSize(30, 10));
    stack->addWidget(left, Qt::AlignLeft | Qt::AlignTop);
    stack->addWidget(absolute, Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
    stack->setGeometry(QRect(0, 0, 200, 100));
    // In a right-to-left host left means right, hence 200 - 30 = 170. AlignAbsolute switches this
    // mirroring off.
    EXPECT_EQ(left->geometry(), QRect(170, 0, 30, 10));
    EXPECT_EQ(absolute->geometry(), QRect(0, 0, 30, 10));
}

// ---- form layout, layout items, spacers ----

TEST(FormLayoutTest, SizesAndButtonBars)
{
    QWidget dialog;
    auto *form = new FormLayout(&dialog);
    EXPECT_EQ(form->contentsMargins(), QMargins(18, 18, 18, 18));
    EXPECT_EQ(form->spacing(), 14);
    form->addWidget(new Box(QSize(30, 20)));
    // The form has a minimum width of its own, far above the 30 of its content.
    EXPECT_EQ(form->minimumSize().width(), 240);
    form->setWidthHint(500);
    EXPECT_EQ(form->sizeHint().width(), 500);

    auto *ok = new QPushButton("OK");
    auto *cancel = new QPushButton("Cancel");
    const int before = form->count();
    // Null entries are skipped, so the new row holds two items, in the order given. A bar with
    // nothing but null adds no row at all, as the last check shows.
    form->addButtonBar(nullptr, ok, nullptr, nullptr, cancel);
    ASSERT_EQ(form->count(), before + 1);
    QLayout *row = form->itemAt(before)->layout();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->count(), 2);
    EXPECT_EQ(row->itemAt(0)->widget(), ok);
    EXPECT_EQ(row->itemAt(1)->widget(), cancel);
    EXPECT_EQ(row->contentsMargins(), QMargins(0, 12, 0, 0));
    form->addButtonBar(nullptr);
    EXPECT_EQ(form->count(), before + 1);
}

TEST(WidgetLayoutItemTest, MarginsAndOffset)
{
    QWidget host;
    auto *widget = new Box(QSize(100, 20), &host);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    MWidgetLayoutItem item(widget, QMargins(10, 5, 10, 5), QPoint(), {});
    // The margins are added around the widget's hint: 100 + 20 by 20 + 10.
    EXPECT_EQ(item.sizeHint(), QSize(120, 30));
    item.setGeometry(QRect(0, 0, 120, 30));
    EXPECT_EQ(widget->geometry(), QRect(10, 5, 100, 20));
    // The offset moves the widget without changing its size: 10 + 3 = 13 and 5 - 2 = 3. It takes
    // effect at the next setGeometry().
    item.setOffset(QPoint(3, -2));
    item.setGeometry(QRect(0, 0, 120, 30));
    EXPECT_EQ(widget->geometry(), QRect(13, 3, 100, 20));
    item.setMargins(QMargins(-4, 0, 0, 0));
    EXPECT_EQ(item.margins(), QMargins(0, 0, 0, 0));

    QWidget other;
    auto *layout = new QHBoxLayout(&other);
    auto *loose = new Box(QSize(10, 10));
    // The widget has no parent yet. Adding it must give it the layout's host as parent, and the
    // returned item is the one the layout holds.
    MWidgetLayoutItem *added = MWidgetLayoutItem::addToLayout(layout, loose, QMargins(1, 1, 1, 1));
    EXPECT_EQ(loose->parentWidget(), &other);
    EXPECT_EQ(layout->itemAt(0), added);
}

TEST(SpacerItemTest, GapFollowsTheNextWidget)
{
    QWidget bar;
    auto *layout = new QHBoxLayout(&bar);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *a = new Box(QSize(20, 10));
    auto *b = new Box(QSize(20, 10));
    auto *c = new Box(QSize(20, 10));
    auto *s1 = new HSpacerItem(7, layout);
    auto *s2 = new HSpacerItem(9, layout);
    auto *s3 = new HSpacerItem(5, layout);
    layout->addWidget(a);
    layout->addItem(s1);
    layout->addWidget(b);
    layout->addItem(s2);
    layout->addWidget(c);
    layout->addItem(s3);
    bar.show();
    EXPECT_EQ(s1->sizeHint(), QSize(7, 1));
    EXPECT_EQ(s3->sizeHint(), QSize(5, 1));
    // Hiding b closes the gap in front of it. The gap after it stays, as it depends on c, so a and
    // c are not separated by two gaps. The last spacer has no widget after it and keeps its size.
    b->hide();
    EXPECT_EQ(s1->sizeHint(), QSize(0, 0));
    EXPECT_EQ(s2->sizeHint(), QSize(9, 1));
    b->show();
    EXPECT_EQ(s1->sizeHint(), QSize(7, 1));
    // One watcher per spacer, however often it is asked.
    for (int i = 0; i < 5; ++i)
        s1->isSpacingRequired();
    EXPECT_EQ(b->findChildren<EventWatcher *>().size(), 1);
}

// ---- width-adaptive arrangements ----

TEST(AdaptiveListTest, ColumnsFollowTheWidth)
{
    // A limit of zero columns is raised to one, so there is always a column to put widgets in.
    AdaptiveLayoutWidgetList zero(0);
    EXPECT_EQ(zero.maxColumns(), 1);

    AdaptiveLayoutWidgetList list(5);
    QList<QWidget *> widgets;
    for (int i = 0; i < 7; ++i)
        widgets << new Box(QSize(100, 20));
    list.addWidgets(widgets);
    // A widget already in the list is not added twice.
    list.addWidgets({widgets.first()});
    EXPECT_EQ(list.widgets().size(), 7);
    // Five columns of 100 leave 32 for four gaps, that is 8 each. Three columns then need 316 and
    // four need 424, so a width of 330 gives three. Very narrow widths still get one column, and
    // wide ones stop at the limit of five.
    EXPECT_EQ(list.sizeHint().width(), 532);
    list.show();
    list.resize(330, 100);
    EXPECT_EQ(list.columnCount(), 3);
    list.resize(50, 100);
    EXPECT_EQ(list.columnCount(), 1);
    list.resize(2000, 100);
    EXPECT_EQ(list.columnCount(), 5);
    list.clear();
    EXPECT_EQ(list.layout(), nullptr);
}

TEST(LayoutFitterTest, FirstFittingVariantWins)
{
    QWidget host;
    int applied = -1;
    auto variant = [&](int index, int minWidth) {
        return [&host, &applied, index, minWidth] {
            // A widget accepts only one layout, so the previous one must go before the new one is
            // installed.
            delete host.layout();
            auto *layout = new QHBoxLayout(&host);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *w = new QWidget;
            w->setMinimumWidth(minWidth);
            layout->addWidget(w);
            // Shown explicitly because the host may already be visible. A hidden widget would not
            // count towards the layout's minimum width.
            w->show();
            applied = index;
        };
    };
    LayoutFitter none({}, &host);
    EXPECT_EQ(none.sizeHint(), QSize(-1, -1));

    host.resize(500, 50);
    host.show();
    auto *fitter = new LayoutFitter({variant(0, 400), variant(1, 200), variant(2, 100)}, &host);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(fitter->sizeHint().width(), 400);
    host.resize(250, 50);
    EXPECT_EQ(applied, 1);
    // The hint stays that of the first variant, not of the one in use, so the preferred
    // arrangement still determines the width asked for.
    EXPECT_EQ(fitter->sizeHint().width(), 400);
    host.resize(50, 50);
    // No variant fits in 50, so the last one is used, and its minimum of 100 is passed on to the
    // host.
    EXPECT_EQ(applied, 2);
    EXPECT_GE(host.minimumWidth(), 100);
}

} // namespace
