/*
 * Feeds small hand-made client and server states to three diff classes and checks which ids or
 * ranges they name for fetching, updating and deletion. Page lists run through a table of named
 * cases, while the id maps and the charts use fixed inputs. The argument order matters: the page
 * list and map diffs take the client's side first, the chart diff takes the server's side first,
 * and swapping them would turn creations into deletions.
 */
#include "impl/EntityIdToLastModifiedMapDiff.h"
#include "impl/EntityPageListDiff.h"
#include "impl/UsersToRoomsChartDiff.h"

#include <gtest/gtest.h>

#include <ostream>

using controller_impl::EntityIdToLastModifiedMapDiff;
using controller_impl::EntityPageListDiff;
using controller_impl::UsersToRoomsChartDiff;

namespace {

// The default checksum makes two pages with the same bounds equal, so a case passes its own
// checksum only where the difference is the point.
EntityPage page(qint64 min, qint64 max, const char *checksum = "c")
{
    return EntityPage(min, max, QByteArray(checksum));
}

// One row of the table: both inputs and the two expected ranges, where a default-constructed range
// means that nothing is to be done.
struct PageCase
{
    const char *name;
    EntityPageList local;
    EntityPageList server;
    EntityIdRange request;
    EntityIdRange remove;
};

// GoogleTest prints the parameter with this operator when a case fails; without it the output
// would be a dump of bytes.
std::ostream &operator<<(std::ostream &os, const PageCase &c)
{
    return os << c.name;
}

class EntityPageListDiffTest : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(EntityPageListDiffTest, NamesTheFirstDifferingRange)
{
    const PageCase &c = GetParam();
    const EntityPageListDiff diff(c.local, c.server);
    EXPECT_EQ(diff.entityIdRangeToRequestFromServer(), c.request)
        << diff.entityIdRangeToRequestFromServer().toString().toStdString();
    EXPECT_EQ(diff.entityIdRangeToDeleteOnClient(), c.remove)
        << diff.entityIdRangeToDeleteOnClient().toString().toStdString();
}

// At most one of the two ranges is set per case, and it comes from the first position that
// differs. Overlapping pages ask for their union: 50 to 149 against 1 to 100 gives 1 to 149. For
// disjoint pages the lower one decides: the server's is requested, the client's is deleted. In
// second_position_decides the client's extra page from 201 on is not reported yet. The names
// become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntityPageListDiffTest,
    ::testing::Values(
        PageCase{"both_empty", {}, {}, {}, {}},
        PageCase{"equal", EntityPageList({page(1, 100), page(101, 200)}),
                 EntityPageList({page(1, 100), page(101, 200)}), {}, {}},
        PageCase{"client_has_more_pages", EntityPageList({page(1, 100), page(101, 200)}),
                 EntityPageList({page(1, 100)}), {}, EntityIdRange(101, 200)},
        PageCase{"server_has_more_pages", EntityPageList({page(1, 100)}),
                 EntityPageList({page(1, 100), page(101, 150)}), EntityIdRange(101, 150), {}},
        PageCase{"overlapping_pages", EntityPageList({page(50, 149)}), EntityPageList({page(1, 100, "x")}),
                 EntityIdRange(1, 149), {}},
        PageCase{"server_page_below", EntityPageList({page(300, 399)}), EntityPageList({page(1, 100)}),
                 EntityIdRange(1, 100), {}},
        PageCase{"server_page_above", EntityPageList({page(1, 100)}), EntityPageList({page(300, 399)}), {},
                 EntityIdRange(1, 100)},
        PageCase{"only_checksum_differs", EntityPageList({page(1, 100, "a")}), EntityPageList({page(1, 100, "b")}),
                 EntityIdRange(1, 100), {}},
        PageCase{"second_position_decides", EntityPageList({page(1, 100), page(101, 200, "a"), page(201, 300)}),
                 EntityPageList({page(1, 100), page(101, 180, "b")}), EntityIdRange(101, 200), {}},
        PageCase{"client_empty", {}, EntityPageList({page(5, 9)}), EntityIdRange(5, 9), {}},
        PageCase{"server_empty", EntityPageList({page(5, 9)}), {}, {}, EntityIdRange(5, 9)}),
    [](const ::testing::TestParamInfo<PageCase> &info) { return std::string(info.param.name); });

TEST(EntityIdToLastModifiedMapDiffTest, RequestsChangedAndMissingIdsAndDeletesExtraOnes)
{
    // Id 1 has equal times and appears nowhere, 2 differs (20 against 25), 3 is missing on the
    // client and 4 is missing on the server.
    const EntityIdToLastModifiedMapDiff diff({{1, 10}, {2, 20}, {4, 40}}, {{1, 10}, {2, 25}, {3, 30}});
    EXPECT_EQ(diff.entityIdsToRequestFromServer(), (FlatSet<qint64>{2, 3}));
    EXPECT_EQ(diff.entityIdsToDeleteOnClient(), (FlatSet<qint64>{4}));
}

TEST(EntityIdToLastModifiedMapDiffTest, OneEmptySideTakesEverythingOfTheOther)
{
    const EntityIdToLastModifiedMap map{{7, 1}, {8, 1}, {100, 5}};
    const EntityIdToLastModifiedMapDiff fromEmptyClient({}, map);
    EXPECT_EQ(fromEmptyClient.entityIdsToRequestFromServer(), (FlatSet<qint64>{7, 8, 100}));
    EXPECT_TRUE(fromEmptyClient.entityIdsToDeleteOnClient().isEmpty());
    const EntityIdToLastModifiedMapDiff fromEmptyServer(map, {});
    EXPECT_EQ(fromEmptyServer.entityIdsToDeleteOnClient(), (FlatSet<qint64>{7, 8, 100}));
    EXPECT_TRUE(fromEmptyServer.entityIdsToRequestFromServer().isEmpty());
}

// Two relations with the same ids but another moderator flag stand for one membership that has
// changed.
UserToRoomRelation relation(qint64 userId, qint64 roomId, bool isModerator = false)
{
    UserToRoomRelationProperties properties;
    properties.setModerator(isModerator);
    return UserToRoomRelation(userId, roomId, properties);
}

TEST(UsersToRoomsChartDiffTest, SortsUsersRoomsAndMembershipsIntoCreateUpdateDelete)
{
    const UsersToRoomsChart server(
        1, {{5, 2}, {7, 1}}, {{10, 1}, {11, 3}},
        UserToRoomRelationSet({relation(5, 10, true), relation(7, 10), relation(7, 11)}));
    const UsersToRoomsChart local(1, {{5, 1}, {6, 1}}, {{10, 1}, {12, 1}},
                                  UserToRoomRelationSet({relation(5, 10), relation(6, 12), relation(7, 11)}));
    // User 5 differs in its time (2 against 1), 7 is new and 6 is gone. Room 10 has equal times,
    // so it is in no room set although the membership of user 5 in it has changed.
    const UsersToRoomsChartDiff diff(server, local);

    EXPECT_EQ(diff.m_usersToCreate, (FlatSet<qint64>{7}));
    EXPECT_EQ(diff.m_usersToUpdate, (FlatSet<qint64>{5}));
    EXPECT_EQ(diff.m_usersToDelete, (FlatSet<qint64>{6}));
    EXPECT_EQ(diff.m_roomsToCreate, (FlatSet<qint64>{11}));
    EXPECT_TRUE(diff.m_roomsToUpdate.isEmpty());
    EXPECT_EQ(diff.m_roomsToDelete, (FlatSet<qint64>{12}));
    EXPECT_EQ(diff.m_userToRoomRelationsToCreate.list(), QList<UserToRoomRelation>({relation(7, 10)}));
    // The changed membership is only among the updates, with the server's properties.
    EXPECT_EQ(diff.m_userToRoomRelationsToUpdate.list(), QList<UserToRoomRelation>({relation(5, 10, true)}));
    EXPECT_EQ(diff.m_userToRoomRelationsToDelete.list(), QList<UserToRoomRelation>({relation(6, 12)}));
    EXPECT_TRUE(diff.toString().contains(QStringLiteral("m_usersToCreate")));
}

} // namespace
