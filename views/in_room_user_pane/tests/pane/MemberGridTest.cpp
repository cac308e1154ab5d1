// The packing of the member grid as a pure computation, and the display order of its members.

#include "InRoomUserWidgetCover.h"
#include "Model.h"
#include "PresenceStatus.h"
#include "UserPool.h"
#include "impl/InRoomUsersWidgetLayout.h"
#include "impl/InRoomUsersWidgetLayoutItem.h"
#include "application_config/Config.h"
#include "misc/HostPort.h"

#include "testkit/ConfigFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace in_room_user_pane_impl;
using C = InRoomUserWidgetCover;

// Expands (cover, count) pairs in the given order. A count of 0 adds nothing, which the mixed test
// relies on for small groups.
QList<C> covers(std::initializer_list<std::pair<C::Value, int>> runs)
{
    QList<C> list;
    for (const auto &[value, count] : runs)
        for (int i = 0; i < count; ++i)
            list.append(C(value));
    return list;
}

// Makes each tile two pixels smaller than its cells both ways: a 50-pixel cell at (200, 200) holds
// the tile (201, 201, 48, 48).
const QMargins OnePixel(1, 1, 1, 1);

TEST(MemberGridTest, PacksCoverGroupsIntoTheFreeAreasOfTheGrid)
{
    struct Case
    {
        const char *name;
        QList<C> covers;
        QSize viewport;
        int columns;
        int cell;
        int contentHeight;
        QList<QRect> rects;
    };
    // In the first case 300 / 48 gives 6 columns of 50 pixels. The landscape block takes 6 x 4
    // cells, so the squares start at y = 200; they fill four columns, two single cells fit beside
    // them and the third goes to y = 250, for a height of 300. In the second, 4 columns of 75
    // would need 3 rows, 225 pixels, which exceeds 150; 5 columns of 60 need 2 rows, 120 pixels.
    const Case cases[] = {
        {"one of each group, width fixes the columns",
         covers({{C::Landscape, 1}, {C::SquareLarge, 2}, {C::SquareMedium, 3}}),
         QSize(300, 400), 6, 50, 300,
         {QRect(1, 1, 298, 198), QRect(1, 201, 98, 98), QRect(101, 201, 98, 98), QRect(201, 201, 48, 48),
          QRect(251, 201, 48, 48), QRect(201, 251, 48, 48)}},
        {"single cells add columns until the rows fit the height",
         covers({{C::SquareMedium, 10}}), QSize(300, 150), 5, 60, 120,
         {QRect(1, 1, 58, 58), QRect(61, 1, 58, 58), QRect(121, 1, 58, 58), QRect(181, 1, 58, 58),
          QRect(241, 1, 58, 58), QRect(1, 61, 58, 58), QRect(61, 61, 58, 58), QRect(121, 61, 58, 58),
          QRect(181, 61, 58, 58), QRect(241, 61, 58, 58)}},
        // Three squares in two columns of a four-column grid: the third starts a new row and the
        // single cells fill the space right of it before going below.
        {"squares leave room beside a partial last row",
         covers({{C::SquareLarge, 3}, {C::SquareMedium, 3}}), QSize(200, 100), 4, 50, 200,
         {QRect(1, 1, 98, 98), QRect(101, 1, 98, 98), QRect(1, 101, 98, 98), QRect(101, 101, 48, 48),
          QRect(151, 101, 48, 48), QRect(101, 151, 48, 48)}},
        {"a short viewport keeps the width's column count", covers({{C::SquareLarge, 1}}), QSize(96, 10), 2, 48, 96,
         {QRect(1, 1, 94, 94)}},
        {"no members", {}, QSize(300, 400), 1, 300, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MemberGrid grid = MemberGrid::compute(c.covers, c.viewport, 48, OnePixel);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.cell, c.cell);
        EXPECT_EQ(grid.contentHeight, c.contentHeight);
        EXPECT_EQ(grid.rects, c.rects);
    }
}

// Checks the cell spans at the widths where they change, with a viewport tall enough to leave the
// width in charge.
TEST(MemberGridTest, NarrowPanelsShrinkTheMultiCellCovers)
{
    struct Case
    {
        int width;
        QSize landscape;
        QSize squareLarge;
        int panelWidth;
    };
    // With cells of at least 48 pixels, 288 is exactly 6 columns, while 287 leaves only 5 and the
    // landscape block drops to 4 x 2. Likewise 96 is exactly 2 columns, and at 90 both covers
    // shrink to a single cell.
    const Case cases[] = {
        {300, QSize(6, 4), QSize(2, 2), 300}, {288, QSize(6, 4), QSize(2, 2), 288},
        {287, QSize(4, 2), QSize(2, 2), 287}, {100, QSize(2, 2), QSize(2, 2), 100},
        {96, QSize(2, 2), QSize(2, 2), 96},   {90, QSize(1, 1), QSize(1, 1), 90},
        {10, QSize(1, 1), QSize(1, 1), 48}, // never narrower than one cell
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const MemberGrid grid =
            MemberGrid::compute(covers({{C::Landscape, 1}, {C::SquareLarge, 1}}), QSize(c.width, 1000), 48, OnePixel);
        EXPECT_EQ(grid.landscapeCells, c.landscape);
        EXPECT_EQ(grid.squareLargeCells, c.squareLarge);
        EXPECT_EQ(grid.panelWidth, c.panelWidth);
        // Every tile stays inside the panel and no two overlap.
        for (qsizetype i = 0; i < grid.rects.size(); ++i) {
            // QRect::right() is the last pixel inside the rectangle, so a panel 300 wide ends at
            // 299.
            EXPECT_LE(grid.rects[i].right(), c.panelWidth - 1);
            for (qsizetype j = i + 1; j < grid.rects.size(); ++j)
                EXPECT_FALSE(grid.rects[i].intersects(grid.rects[j])) << i << " " << j;
        }
    }
}

TEST(MemberGridTest, ManyMixedMembersNeverOverlap)
{
    // Groups of every size in a few panel widths: each member gets its own place.
    for (const int width : {60, 130, 300, 530}) {
        for (const int count : {1, 5, 13}) {
            SCOPED_TRACE(testing::Message() << width << " " << count);
            // A count of 1 gives no landscape, 1 large and 3 medium covers; 13 gives 4, 13 and 15,
            // so 32 tiles in all.
            const QList<C> list = covers({{C::Landscape, count / 3}, {C::SquareLarge, count}, {C::SquareMedium, count + 2}});
            const MemberGrid grid = MemberGrid::compute(list, QSize(width, 200), 48, OnePixel);
            ASSERT_EQ(grid.rects.size(), list.size());
            for (qsizetype i = 0; i < grid.rects.size(); ++i) {
                EXPECT_TRUE(grid.rects[i].isValid()) << i;
                EXPECT_LE(grid.rects[i].bottom(), grid.contentHeight);
                for (qsizetype j = i + 1; j < grid.rects.size(); ++j)
                    EXPECT_FALSE(grid.rects[i].intersects(grid.rects[j])) << i << " " << j;
            }
        }
    }
}

// The comparator looks up presence in a user pool, so a client profile is set up just to supply
// one.
class ItemsSortComparatorTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        ann = std::make_unique<testkit::ViewClientProfile>(HostPort(QStringLiteral("127.0.0.1"), 1),
                                                           QStringLiteral("ann"), config());
    }

    void TearDown() override
    {
        // The items hold the profile's view context, so they are released before the profile.
        items.clear();
        ann.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    InRoomUsersWidgetLayoutItem *item(qint64 userId, C::Value cover, bool loggedIn)
    {
        // A null parent is enough because sorting reads only the item's data and no tile is
        // created.
        auto owned = std::make_unique<InRoomUsersWidgetLayoutItem>(userId, 10, ann->viewContext(), nullptr);
        owned->setCover(cover);
        ann->model()->userPool()->getOrCreateCUser(userId)->setPresenceStatus(
            loggedIn ? PresenceStatus::Available : PresenceStatus::Offline);
        // The fixture owns the items. The returned pointer stays valid as the vector grows, since
        // only the unique_ptr moves and not the item.
        items.push_back(std::move(owned));
        return items.back().get();
    }

    // Takes the list by value, so each call sorts a fresh copy of the same input.
    QList<qint64> sorted(QList<InRoomUsersWidgetLayoutItem *> list, qint64 me, bool presenceVisible)
    {
        std::sort(list.begin(), list.end(), ItemsSortComparator{me, presenceVisible, ann->model()->userPool()});
        QList<qint64> ids;
        for (const InRoomUsersWidgetLayoutItem *i : list)
            ids.append(i->userId());
        return ids;
    }

    std::unique_ptr<testkit::ViewClientProfile> ann;
    std::vector<std::unique_ptr<InRoomUsersWidgetLayoutItem>> items;
};

TEST_F(ItemsSortComparatorTest, CoverThenMeThenLoggedInThenUserId)
{
    // Ids within the landscape and large square covers are out of order, so an untouched input
    // cannot pass. With 5 as my user and presence visible, landscape gives 2 and 4 (logged in),
    // then 3; large square gives 5 (me, offline), then 7 (logged in), then 1; the medium 9 comes
    // last.
    const QList<InRoomUsersWidgetLayoutItem *> list = {
        item(7, C::SquareLarge, true),  item(3, C::Landscape, false), item(2, C::Landscape, true),
        item(9, C::SquareMedium, false), item(5, C::SquareLarge, false), item(4, C::Landscape, true),
        item(1, C::SquareLarge, false),
    };
    // Presence not visible: covers, my own user (5) first, then ids.
    EXPECT_EQ(sorted(list, 5, false), QList<qint64>({2, 3, 4, 5, 1, 7, 9}));
    // Presence visible: within a cover the logged-in users come before the others.
    EXPECT_EQ(sorted(list, 5, true), QList<qint64>({2, 4, 3, 5, 7, 1, 9}));
    // My own user leads its cover even when offline.
    EXPECT_EQ(sorted(list, 3, true), QList<qint64>({3, 2, 4, 7, 1, 5, 9}));
}

} // namespace
