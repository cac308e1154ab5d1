/*
 * Asks the user cache and the membership cache the same questions as the SQL DAOs beneath them and
 * compares the answers. Both fixtures open the cache first and then seed rows through sql(), so
 * the rows are in the database before a cache has looked at them. Tests write through the cached
 * DAO to see memory follow, or through sql() to see whether the cache notices. m_counts tallies
 * the calls a cache passes down, by method name; calls made directly on sql() do not add to it.
 * The last test mixes random writes to both caches and checks them against the database after each
 * step.
 */
#include "../fixtures/StorageCacheFixture.h"

#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "impl/UserCache.h"
#include "impl/UserToRoomRelationCache.h"

#include <random>

using namespace cache_test;

namespace {

class UserCacheTest : public StorageCacheFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, then openCache, because m_cache and sql() are used right
        // after.
        StorageCacheFixture::SetUp();
        openCache();
        // Ids go in as 3, 1, 2, so no expected result rests on insertion order. Alice is the one
        // admin.
        sql()->userDao()->insertOrReplaceUser(makeUser(3, QStringLiteral("carol")));
        sql()->userDao()->insertOrReplaceUser(makeUser(1, QStringLiteral("alice"), true));
        sql()->userDao()->insertOrReplaceUser(makeUser(2, QStringLiteral("bob")));
        users = m_cache->userDao();
    }

    // The cached DAO, borrowed from m_cache. Writes here reach memory and database; writes through
    // sql() reach the database alone.
    UserDao *users = nullptr;
};

class UserToRoomRelationCacheTest : public StorageCacheFixture
{
protected:
    void SetUp() override
    {
        StorageCacheFixture::SetUp();
        openCache();
        // Users and rooms go in before the memberships that name them. Room 1 gets users 1, 7 and
        // 9, room 2 gets 1 and 9; room 3 and users 11 and 20 stay without any membership.
        for (const qint64 userId : {1, 7, 9, 11, 20})
            sql()->userDao()->insertOrReplaceUser(makeUser(userId, QStringLiteral("user%1").arg(userId)));
        for (const qint64 roomId : {1, 2, 3})
            sql()->roomDao()->insertOrReplaceRoom(makeRoom(roomId));
        for (const auto &[userId, roomId] : {std::pair{1, 1}, {7, 1}, {9, 1}, {1, 2}, {9, 2}})
            sql()->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(makeRelation(userId, roomId));
        relations = m_cache->userToRoomRelationDao();
        m_counts.reset();
    }

    UserToRoomRelationDao *relations = nullptr;
};

} // namespace

TEST_F(UserCacheTest, TheTableIsReadOnceAtTheFirstQuestion)
{
    m_counts.reset();
    EXPECT_EQ(users->findUserByUserId(2).userName(), QStringLiteral("bob"));
    EXPECT_EQ(users->findUserByUserName(QStringLiteral("carol")).userId(), 3);
    EXPECT_EQ(users->selectAllUsers().userIds(), (FlatSet<long long>{1, 2, 3}));
    // A miss is answered from the loaded table too: id 42 must not cause a second query, or the
    // total below would be 2.
    EXPECT_TRUE(users->findUserByUserId(42).isNull());
    EXPECT_EQ(m_counts["selectAllUsers"], 1);
    EXPECT_EQ(m_counts.total(), 1);
}

TEST_F(UserCacheTest, NamesMatchExactly)
{
    // A different case or a trailing space makes another name, so neither lookup may find user 2.
    EXPECT_TRUE(users->findUserByUserName(QStringLiteral("Bob")).isNull());
    EXPECT_TRUE(users->findUserByUserName(QStringLiteral("bob ")).isNull());
    EXPECT_EQ(users->findUserByUserName(QStringLiteral("bob")), sql()->userDao()->findUserByUserId(2));
}

TEST_F(UserCacheTest, ARenameMovesTheNameEntry)
{
    // Loads the table before the write. Without this the rename would be read fresh from the
    // database and the update of the name entry would go untested.
    users->findUserByUserId(2);
    users->insertOrReplaceUser(makeUser(2, QStringLiteral("robert")));
    EXPECT_TRUE(users->findUserByUserName(QStringLiteral("bob")).isNull());
    EXPECT_EQ(users->findUserByUserName(QStringLiteral("robert")).userId(), 2);
    EXPECT_EQ(users->selectAllUsers(), sql()->userDao()->selectAllUsers());
}

TEST_F(UserCacheTest, ANewUserWithATakenNameReplacesTheHolderAsTheDatabaseDoes)
{
    // Again loaded first, so that the cache has to remove user 2 itself. The name is unique in the
    // database: inserting id 4 as "bob" deletes row 2, and ids 1, 3 and 4 remain.
    users->findUserByUserId(2);
    users->insertOrReplaceUser(makeUser(4, QStringLiteral("bob")));
    EXPECT_TRUE(sql()->userDao()->findUserByUserId(2).isNull());
    EXPECT_TRUE(users->findUserByUserId(2).isNull());
    EXPECT_EQ(users->findUserByUserName(QStringLiteral("bob")).userId(), 4);
    EXPECT_EQ(users->selectAllUsers(), sql()->userDao()->selectAllUsers());
}

TEST_F(UserCacheTest, AnInsertBeforeTheLoadLeavesOneCopy)
{
    // Nothing is loaded yet. The later load already brings dave from the database, so this insert
    // must not add him a second time.
    users->insertOrReplaceUser(makeUser(4, QStringLiteral("dave")));
    EXPECT_EQ(users->selectAllUsers().userIds(), (FlatSet<long long>{1, 2, 3, 4}));
    EXPECT_EQ(users->selectAllUsers(), sql()->userDao()->selectAllUsers());
}

TEST_F(UserCacheTest, AdminsAreSelectedFromMemory)
{
    EXPECT_EQ(users->selectUsersByAdminRole(true).userIds(), (FlatSet<long long>{1}));
    EXPECT_EQ(users->selectUsersByAdminRole(false).userIds(), (FlatSet<long long>{2, 3}));
    // The same id with the admin flag off: alice has to leave the admin selection without a
    // reload.
    users->insertOrReplaceUser(makeUser(1, QStringLiteral("alice"), false));
    EXPECT_TRUE(users->selectUsersByAdminRole(true).isEmpty());
    // The role query is not passed down at all; the cache filters the users it holds.
    EXPECT_EQ(m_counts["selectUsersByAdminRole"], 0);
}

TEST_F(UserCacheTest, ADeletedUserIsGoneByIdAndByName)
{
    // With the table in memory, the delete has to clear both the id and the name lookup.
    users->findUserByUserId(3);
    users->deleteUserByUserId(3);
    EXPECT_TRUE(users->findUserByUserId(3).isNull());
    EXPECT_TRUE(users->findUserByUserName(QStringLiteral("carol")).isNull());
    EXPECT_TRUE(sql()->userDao()->findUserByUserId(3).isNull());
}

TEST_F(UserCacheTest, ClearDropsTheTableUntilTheNextQuestion)
{
    users->findUserByUserId(1);
    // An unchecked cast, valid as long as m_cache->userDao() hands out a UserCache. It is needed
    // for toString and clear, which are called on the cache type here.
    auto *cache = static_cast<storage_cache_impl::UserCache *>(users);
    EXPECT_EQ(cache->toString(), QStringLiteral("UserCache[3]"));
    cache->clear();
    EXPECT_EQ(cache->toString(), QStringLiteral("UserCache[0]"));
    // Counting restarts here, so the 1 below is the reload after clear and not the first load.
    m_counts.reset();
    users->findUserByUserId(1);
    EXPECT_EQ(m_counts["selectAllUsers"], 1);
}

TEST_F(UserToRoomRelationCacheTest, MutualRoomsAreComputedOnceAndDroppedByAnyChange)
{
    // User 1 shares room 1 with 7 and 9, and room 2 with 9; the union with the user itself is {1,
    // 7, 9}.
    EXPECT_EQ(relations->userIdsByMutualRooms(1), (FlatSet<qint64>{1, 7, 9}));
    EXPECT_EQ(relations->userIdsByMutualRooms(1), (FlatSet<qint64>{1, 7, 9}));
    // A user without rooms still gets an answer holding just that user, as in the database.
    EXPECT_EQ(relations->userIdsByMutualRooms(20), (FlatSet<qint64>{20}));
    EXPECT_EQ(relations->userIdsByMutualRooms(20), sql()->userToRoomRelationDao()->userIdsByMutualRooms(20));
    EXPECT_EQ(m_counts["selectAllUserToRoomRelations"], 1);
    EXPECT_EQ(m_counts.total(), 1);

    // User 11 joins room 2, where user 1 is, so the answer remembered for user 1 is out of date
    // and has to be computed again.
    relations->insertOrReplaceUserToRoomRelation(makeRelation(11, 2));
    EXPECT_EQ(relations->userIdsByMutualRooms(1), (FlatSet<qint64>{1, 7, 9, 11}));

    // Deleting a pair that does not exist still drops the remembered answers.
    auto *cache = static_cast<storage_cache_impl::UserToRoomRelationCache *>(relations);
    const QString before = cache->toString();
    relations->deleteUserToRoomRelationByUserIdAndRoomId(20, 3);
    EXPECT_EQ(cache->toString(), before);
    // User 20 joins room 1 behind the cache. The database would now list 20 for user 1, but the
    // answer comes from the loaded relations and stays at {1, 7, 9, 11}.
    sql()->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(makeRelation(20, 1));
    EXPECT_EQ(relations->userIdsByMutualRooms(1), (FlatSet<qint64>{1, 7, 9, 11}));
    EXPECT_EQ(m_counts["selectAllUserToRoomRelations"], 1);
}

TEST_F(UserToRoomRelationCacheTest, SelectionsAnswerFromMemory)
{
    EXPECT_EQ(relations->selectUserToRoomRelationsByUserId(1), sql()->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(1));
    EXPECT_EQ(relations->selectUserToRoomRelationsByRoomId(1), sql()->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(1));
    EXPECT_EQ(relations->selectUserToRoomRelationsByRoomIds(FlatSet<qint64>{1, 2}),
              sql()->userToRoomRelationDao()->selectUserToRoomRelationsByRoomIds(FlatSet<qint64>{1, 2}));
    // An empty set of rooms selects nothing; it does not mean all rooms.
    EXPECT_TRUE(relations->selectUserToRoomRelationsByRoomIds(FlatSet<qint64>()).isEmpty());
    EXPECT_TRUE(relations->selectUserToRoomRelationsByRoomIds(FlatSet<qint64>{3}).isEmpty());
    // User 7 and room 2 both exist, but not as a pair.
    EXPECT_TRUE(relations->findUserToRoomRelationByUserIdAndRoomId(7, 2).isNull());
    EXPECT_EQ(relations->findUserToRoomRelationByUserIdAndRoomId(7, 1), makeRelation(7, 1));
    EXPECT_EQ(relations->selectAllUserToRoomRelations(), sql()->userToRoomRelationDao()->selectAllUserToRoomRelations());
    m_counts.reset();
    relations->deleteUserToRoomRelationByUserIdAndRoomId(7, 1);
    EXPECT_EQ(relations->selectAllUserToRoomRelations(), sql()->userToRoomRelationDao()->selectAllUserToRoomRelations());
    // The one counted call is the delete itself; the selection after it came from memory.
    EXPECT_EQ(m_counts.total(), 1);
}

TEST_F(UserToRoomRelationCacheTest, RandomWritesAgreeWithTheDatabase)
{
    UserDao *users = m_cache->userDao();
    UserDao *sqlUsers = sql()->userDao();
    UserToRoomRelationDao *sqlRelations = sql()->userToRoomRelationDao();
    const QStringList names = {QStringLiteral("ann"), QStringLiteral("ben"), QStringLiteral("cid"),
                               QStringLiteral("dee"), QStringLiteral("eve"), QStringLiteral("fay")};
    // A fixed seed, so a failing step number can be reached again with the same toolchain.
    std::mt19937 random(11);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int step = 0; step < 400; ++step) {
        // Eight ids share six names, so inserts often take a name that another user holds. The ids
        // start above the seeded users, who are left alone.
        const qint64 userId = uniform(21, 28);
        const qint64 roomId = uniform(1, 3);
        try {
            switch (uniform(0, 3)) {
            case 0:
                users->insertOrReplaceUser(makeUser(userId, names.at(uniform(0, int(names.size()) - 1)), uniform(0, 1)));
                break;
            case 1:
                // Refused by the database while the user still has memberships.
                users->deleteUserByUserId(userId);
                break;
            case 2:
                relations->insertOrReplaceUserToRoomRelation(makeRelation(userId, roomId));
                break;
            default:
                relations->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
                break;
            }
        } catch (const DataLayerException &) {
            // A write the database refused changes nothing, in memory either.
        }
        // Compared after refused writes as well as successful ones. ASSERT stops at the first
        // difference, which names the step that caused it.
        ASSERT_EQ(users->selectAllUsers(), sqlUsers->selectAllUsers()) << "step " << step;
        ASSERT_EQ(users->selectUsersByAdminRole(true), sqlUsers->selectUsersByAdminRole(true)) << "step " << step;
        // Names nobody holds at the moment are asked too, so stale name entries show up.
        for (const QString &name : names)
            ASSERT_EQ(users->findUserByUserName(name), sqlUsers->findUserByUserName(name)) << "step " << step;
        ASSERT_EQ(relations->selectAllUserToRoomRelations(), sqlRelations->selectAllUserToRoomRelations())
            << "step " << step;
        // Starts at 20, a user the random writes do not touch, and includes ids that may have no
        // user row. As vectors the answers must agree in order as well.
        for (qint64 id = 20; id <= 28; ++id) {
            ASSERT_EQ(toStdVector(relations->userIdsByMutualRooms(id)), toStdVector(sqlRelations->userIdsByMutualRooms(id)))
                << "user " << id << " at step " << step;
        }
    }
}
