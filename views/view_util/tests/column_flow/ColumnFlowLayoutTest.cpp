/*
 * Checks a Qt layout that fills columns from top to bottom, fitting as many as the width and the
 * limit permit and balancing their heights. Host builds a widget with items of known size; the
 * tests then ask for sizes, or set a geometry and read where the children landed. A column takes
 * items until it reaches the total height divided by the columns requested, so fewer columns may
 * be used than requested. The widgets are not shown and no event loop runs, so the layout has to
 * answer directly from each call.
 */
#include "ColumnFlowLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct ItemSpec
{
    int width;
    int height;
    bool hidden = false;
    Qt::Alignment alignment = {};
};

// An item that prefers a size and may be stretched.
class SizedWidget : public QWidget
{
public:
    SizedWidget(const QSize &hint, QWidget *parent)
        : QWidget(parent)
        , m_hint(hint)
    {
    }
    QSize sizeHint() const override { return m_hint; }
    // Equal to the hint, so the results are the same whether a layout asks for the preferred or
    // the smallest size.
    QSize minimumSizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// A host widget (96 DPI offscreen) holding fixed-size items in a column flow layout.
class Host
{
public:
    explicit Host(const std::vector<ItemSpec> &items, int marginsInDip = 0, int spacingInDip = 0)
        : widget(std::make_unique<QWidget>())
        , layout(new ColumnFlowLayout(widget.get()))
    {
        layout->setContentsMargins(marginsInDip, marginsInDip, marginsInDip, marginsInDip);
        layout->setHorizontalSpacingInDip(spacingInDip);
        layout->setVerticalSpacingInDip(spacingInDip);
        for (const ItemSpec &spec : items) {
            auto *item = new SizedWidget(QSize(spec.width, spec.height), widget.get());
            // The host is not shown, so the other items are not visible either. For a child of
            // such a parent, though, isHidden() becomes true only through an explicit hide().
            if (spec.hidden)
                item->hide();
            layout->addWidget(item, spec.alignment);
            // Hidden items are recorded too, so an index here equals the index in the item list.
            children.push_back(item);
        }
    }

    QRect placeAt(int width, int index)
    {
        // A height of 1000 is ample for the items placed this way, so the width alone decides the
        // columns.
        layout->setGeometry(QRect(0, 0, width, 1000));
        return children.at(index)->geometry();
    }

    // Owns the layout and the items through Qt's parent relation, so the raw pointers below are
    // not deleted separately.
    std::unique_ptr<QWidget> widget;
    ColumnFlowLayout *layout;
    std::vector<QWidget *> children;
};

const std::vector<ItemSpec> threeItems{{100, 50}, {100, 50}, {100, 50}};

TEST(ColumnFlowLayoutTest, SizeQueriesFollowTheBalancedColumns)
{
    struct Case
    {
        const char *name;
        std::vector<ItemSpec> items;
        int margins;
        int spacing;
        // Passed on as given: 0 is stored as 1, and a negative value lifts the limit.
        int maxColumns;
        QSize sizeHint;
        // Width, expected columns and height.
        std::vector<std::tuple<int, int, int>> widths;
    };
    // Three items of 50 make 150. At width 200 two columns fit and aim at 75, so the first takes
    // two items (100) and the second takes one; at 199 a second column of 100 does not fit. A
    // spacing of 4 moves that threshold to 204 and the height to 50 + 4 + 50 = 104.
    const std::vector<Case> cases{
        {"empty layout", {}, 5, 0, 4, QSize(10, 10), {{0, 1, 0}, {300, 1, 0}}},
        {"three items prefer two columns", threeItems, 0, 0, 4, QSize(200, 100),
         {{0, 1, 150}, {120, 1, 150}, {199, 1, 150}, {200, 2, 100}, {299, 2, 100}, {300, 3, 50}}},
        {"spacing of 4 dip", threeItems, 0, 4, 4, QSize(204, 104), {{203, 1, 158}, {204, 2, 104}, {308, 3, 50}}},
        {"one column at most", threeItems, 0, 0, 0, QSize(100, 150), {{1000, 1, 150}, {50, 1, 150}}},
        {"no column limit", threeItems, 0, 0, -5, QSize(200, 100), {{300, 3, 50}, {5000, 3, 50}}},
        {"more room than items uses the columns the filling needs", threeItems, 0, 0, 4, QSize(200, 100),
         {{1000, 3, 50}}},
        {"margins add to every answer", threeItems, 6, 0, 4, QSize(212, 112), {{211, 1, 162}, {212, 2, 112}}},
        {"hidden items take no room", {{100, 50}, {100, 50, true}, {100, 50}, {100, 50}}, 0, 0, 4, QSize(200, 100),
         {{200, 2, 100}, {100, 1, 150}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One host answers all widths of a case in turn, so an answer wrongly kept from the
        // previous width would show.
        Host host(c.items, c.margins, c.spacing);
        host.layout->setMaxColumnCount(c.maxColumns);
        EXPECT_EQ(host.layout->sizeHint(), c.sizeHint);
        EXPECT_TRUE(host.layout->hasHeightForWidth());
        for (const auto &[width, columns, height] : c.widths) {
            SCOPED_TRACE(width);
            const ColumnFlowLayout::HfwData data = host.layout->hfwDataForWidth(width);
            // The column count of an empty layout is left open. Its heights are still checked
            // below: they are 0, while sizeHint is twice the margin of 5.
            if (!c.items.empty())
                EXPECT_EQ(data.columnCount, columns);
            EXPECT_EQ(host.layout->heightForWidth(width), height);
            EXPECT_EQ(host.layout->minimumHeightForWidth(width), height);
        }
    }
}

TEST(ColumnFlowLayoutTest, SettersBoundTheirValues)
{
    Host host(threeItems);
    struct Case
    {
        int given;
        int stored;
    };
    for (const Case &c : {Case{0, 1}, Case{-5, -1}, Case{-1, -1}, Case{7, 7}}) {
        host.layout->setMaxColumnCount(c.given);
        EXPECT_EQ(host.layout->maxColumnCount(), c.stored) << c.given;
    }
    // Each side is raised to at least 1 on its own, which keeps the ratio usable as a divisor.
    host.layout->setPreferredAspectRatio(QSize(0, 0));
    EXPECT_EQ(host.layout->preferredAspectRatio(), QSize(1, 1));
    host.layout->setPreferredAspectRatio(QSize(5, -2));
    EXPECT_EQ(host.layout->preferredAspectRatio(), QSize(5, 1));

    // A setter that changes something is seen by the next query.
    host.layout->setMaxColumnCount(4);
    EXPECT_EQ(host.layout->heightForWidth(300), 50);
    host.layout->setMaxColumnCount(1);
    // A result of 50 here would be an answer kept from before the limit changed.
    EXPECT_EQ(host.layout->heightForWidth(300), 150);
}

TEST(ColumnFlowLayoutTest, PreferredWidthFollowsTheAspectRatio)
{
    struct Case
    {
        QSize ratio;
        // The side is rounded up to whole columns of 100: 3:4 gives 106, so 200; 1:2 gives 86.6,
        // so 100; 100:1 gives 1224.7, so 1300. The last shows that the width is not held to the
        // three columns the items could fill.
        int preferredWidth;
    };
    // Single column 100 x 150: side = sqrt(15000 * w / h).
    for (const Case &c : {Case{QSize(3, 4), 200}, Case{QSize(1, 1), 200}, Case{QSize(1, 2), 100}, Case{QSize(6, 1), 300},
                          Case{QSize(100, 1), 1300}}) {
        Host host(threeItems);
        // A limit on the columns also limits the preferred width: with one column, the same items
        // prefer 100 rather than 200.
        host.layout->setMaxColumnCount(-1);
        host.layout->setPreferredAspectRatio(c.ratio);
        EXPECT_EQ(host.layout->preferredWidth(), c.preferredWidth) << c.ratio.width() << ":" << c.ratio.height();
    }
}

TEST(ColumnFlowLayoutTest, ColumnCountWithMarginsEqualsThatWithoutAtTheNarrowerWidth)
{
    const std::vector<ItemSpec> items{{60, 20}, {60, 30}, {60, 10}, {60, 40}, {60, 20}, {60, 25}, {60, 35}};
    Host bare(items, 0, 3);
    Host framed(items, 6, 3);
    bare.layout->setMaxColumnCount(-1);
    framed.layout->setMaxColumnCount(-1);
    // The two margins of 6 take 12, so the bare layout starts at width 0. A further column needs
    // 60 + 3 = 63, so steps of 7 try several widths for each number of columns that fits.
    for (int width = 12; width < 700; width += 7) {
        EXPECT_EQ(framed.layout->hfwDataForWidth(width).columnCount, bare.layout->hfwDataForWidth(width - 12).columnCount)
            << width;
    }
}

TEST(ColumnFlowLayoutTest, AnswersDoNotDependOnEarlierQueries)
{
    // Heights chosen so that wide and narrow widths balance differently.
    const std::vector<ItemSpec> items{{50, 10}, {50, 10}, {50, 10}, {50, 100}, {50, 10}};
    std::vector<int> widths;
    for (int width = 0; width <= 700; width += 25)
        widths.push_back(width);

    Host fresh(items);
    fresh.layout->setMaxColumnCount(-1);
    std::vector<int> expected;
    for (int width : widths) {
        // A new host per width gives an answer that no earlier query can have influenced.
        Host one(items);
        one.layout->setMaxColumnCount(-1);
        expected.push_back(one.layout->heightForWidth(width));
    }
    // Wide first, then narrow, then again: every width always gets its own answer.
    for (int round = 0; round < 2; ++round) {
        // Counting down inside the condition ends after index 0 without a comparison against a
        // negative size_t.
        for (size_t i = widths.size(); i-- > 0;)
            EXPECT_EQ(fresh.layout->heightForWidth(widths[i]), expected[i]) << widths[i];
    }
    // Three columns requested: 10+10+10+100 reaches the target of 46 in the first column.
    EXPECT_EQ(expected[6], 130);
    // The first column holds four items (130) and the second the remaining 10, so nothing is left
    // for the third.
    EXPECT_EQ(fresh.layout->hfwDataForWidth(150).columnCount, 2);
}

TEST(ColumnFlowLayoutTest, PlacesItemsTopDownInBalancedColumns)
{
    Host host(threeItems);
    EXPECT_EQ(host.placeAt(200, 0), QRect(0, 0, 100, 50));
    EXPECT_EQ(host.placeAt(200, 1), QRect(0, 50, 100, 50));
    EXPECT_EQ(host.placeAt(200, 2), QRect(100, 0, 100, 50));
    // Extra width is shared among the columns, the first ones getting the odd pixels.
    EXPECT_EQ(host.placeAt(251, 0), QRect(0, 0, 126, 50));
    // The 51 spare pixels split into 26 and 25, so the second column starts at 126.
    EXPECT_EQ(host.placeAt(251, 2), QRect(126, 0, 125, 50));

    // A hidden item keeps its place in the order but moves nothing.
    Host hidden({{100, 50}, {100, 50, true}, {100, 50}, {100, 50}});
    hidden.layout->setGeometry(QRect(0, 0, 200, 500));
    EXPECT_EQ(hidden.children[0]->geometry(), QRect(0, 0, 100, 50));
    EXPECT_EQ(hidden.children[2]->geometry(), QRect(0, 50, 100, 50));
    EXPECT_EQ(hidden.children[3]->geometry(), QRect(100, 0, 100, 50));
}

TEST(ColumnFlowLayoutTest, ItemAlignmentPlacesNarrowItemsInTheirColumn)
{
    Host host({{100, 20}, {40, 20, false, Qt::AlignRight}, {40, 20, false, Qt::AlignHCenter},
               {40, 20, false, Qt::AlignLeft}, {40, 20}});
    host.layout->setMaxColumnCount(1);
    host.layout->setGeometry(QRect(0, 0, 100, 500));
    // The first item makes the column 100 wide, which leaves 60 beside an item of 40: x is 60 when
    // right aligned, 30 when centred and 0 when left aligned.
    EXPECT_EQ(host.children[1]->geometry(), QRect(60, 20, 40, 20));
    EXPECT_EQ(host.children[2]->geometry(), QRect(30, 40, 40, 20));
    EXPECT_EQ(host.children[3]->geometry(), QRect(0, 60, 40, 20));
    EXPECT_EQ(host.children[4]->geometry().width(), 100) << "no horizontal flag fills the column";

    // The layout's own horizontal alignment keeps the block at its own width.
    Host aligned(threeItems);
    aligned.layout->setAlignment(Qt::AlignLeft);
    aligned.layout->setGeometry(QRect(0, 0, 251, 500));
    // The 51 spare pixels stay outside the block, so the second column starts at 100 rather than
    // at 126 as above.
    EXPECT_EQ(aligned.children[2]->geometry(), QRect(100, 0, 100, 50));
}

TEST(ColumnFlowLayoutTest, TakingItemsGivesThemToTheCallerAndOutOfRangeIsNull)
{
    Host host(threeItems);
    EXPECT_EQ(host.layout->count(), 3);
    EXPECT_EQ(host.layout->itemAt(3), nullptr);
    EXPECT_EQ(host.layout->itemAt(-1), nullptr);
    EXPECT_EQ(host.layout->takeAt(7), nullptr);
    // The caller now owns the layout item. Deleting it leaves the widget alone, which remains a
    // child of the host.
    std::unique_ptr<QLayoutItem> taken(host.layout->takeAt(0));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->widget(), host.children[0]);
    EXPECT_EQ(host.layout->count(), 2);
    EXPECT_EQ(host.layout->heightForWidth(100), 100);
    // The minimum is the size of one item; the stacked height of 100 is reported through
    // heightForWidth().
    EXPECT_EQ(host.layout->minimumSize(), QSize(100, 50));
}

} // namespace
