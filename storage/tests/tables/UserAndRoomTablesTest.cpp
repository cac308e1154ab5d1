// USER, USER_PICTURE, ROOM, ROOM_PICTURE and USER_TO_ROOM_RELATION.
#include "../fixtures/StorageTestKit.h"

#include "misc/DataLayerException.h"
#include "sqlite/SQLiteDatabase.h"
#include "testkit/LogCapture.h"

#include <QCryptographicHash>

using namespace storage_test;

namespace {

class UserAndRoomTablesTest : public StorageTest
{
};

QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Name lookups are case-sensitive: with bob stored, Bob finds nothing. A lookup without a match
// gives a null user, not an exception.
TEST_F(UserAndRoomTablesTest, UsersAreFoundReplacedAndSelectedByRole)
{
    UserDao *dao = m_storage->userDao();
    EXPECT_TRUE(dao->findUserByUserId(1).isNull());
    EXPECT_TRUE(dao->findUserByUserName(QStringLiteral("nobody")).isNull());
    dao->insertOrReplaceUser(user(1, QStringLiteral("alice"), true));
    dao->insertOrReplaceUser(user(2, QStringLiteral("bob")));
    dao->insertOrReplaceUser(user(3, QStringLiteral("carol"), true));
    EXPECT_EQ(dao->findUserByUserName(QStringLiteral("bob")), user(2, QStringLiteral("bob")));
    EXPECT_TRUE(dao->findUserByUserName(QStringLiteral("Bob")).isNull());
    EXPECT_EQ(dao->selectUsersByAdminRole(true).userIds(), FlatSet<long long>({1, 3}));
    EXPECT_EQ(dao->selectUsersByAdminRole(false).userIds(), FlatSet<long long>({2}));
    EXPECT_EQ(dao->selectAllUsers().userIds(), FlatSet<long long>({1, 2, 3}));

    // Same id: the row is replaced. New id with a taken name: the other row goes.
    dao->insertOrReplaceUser(user(2, QStringLiteral("robert")));
    EXPECT_EQ(dao->findUserByUserId(2).userName(), "robert");
    // User 4 takes the name alice from user 1, so row 1 disappears and ids 2, 3 and 4 remain.
    dao->insertOrReplaceUser(user(4, QStringLiteral("alice")));
    EXPECT_EQ(dao->selectAllUsers().userIds(), FlatSet<long long>({2, 3, 4}));
    dao->deleteUserByUserId(3);
    EXPECT_TRUE(dao->findUserByUserId(3).isNull());
}

TEST_F(UserAndRoomTablesTest, PictureChecksumsHashIdAndTimePairsOfExistingPictures)
{
    addUsersAndRooms(3, 3);
    UserPictureDao *users = m_storage->userPictureDao();
    RoomPictureDao *rooms = m_storage->roomPictureDao();
    // An empty id set still has a checksum, the SHA-1 of zero bytes. A user without a picture has
    // -1 as its time.
    EXPECT_EQ(users->usersPicturesChecksumByUsersIds({}), sha1(QByteArray()));
    EXPECT_EQ(users->userPictureLastModifiedUtcMillisByUserId(2), -1);
    EXPECT_EQ(users->userPictureCount(), 0);
    users->insertOrReplaceUserPicture(UserPicture(2, QByteArray("png"), UserPictureProperties(), 5, 1000));
    rooms->insertOrReplaceRoomPicture(RoomPicture(2, QByteArray("jpg"), RoomPictureProperties(), 5, 1000));

    // Each picture adds 16 bytes: its owner's id, then its last-modified time, both as 64-bit
    // little-endian integers. Here 02 is id 2 and e8 03 is 0x03e8, or 1000. The image bytes are
    // not part of it, so the user picture and the room picture hash alike.
    const QByteArray expected = sha1(QByteArray::fromHex("0200000000000000e803000000000000"));
    EXPECT_EQ(users->usersPicturesChecksumByUsersIds({1, 2}), expected);
    EXPECT_EQ(rooms->roomPicturesChecksumByRoomIds({1, 2}), expected);
    // Id 1 has no picture and adds nothing, so asking for 1 and 2 gives the same checksum as
    // asking for 2 alone.
    EXPECT_EQ(rooms->roomPicturesChecksumByRoomIds({2}), expected);
    EXPECT_EQ(rooms->roomPicturesChecksumByRoomIds({1, 3}), sha1(QByteArray()));
    EXPECT_EQ(users->userPictureLastModifiedUtcMillisByUserId(2), 1000);
    EXPECT_EQ(rooms->roomPictureCount(), 1);
    EXPECT_EQ(users->findUserPictureByUserId(2).imageData(), "png");
    EXPECT_TRUE(rooms->findRoomPictureByRoomId(1).isNull());

    // Only the time moves, from 1000 to 1001, with the same image bytes; that alone must change
    // the checksum.
    rooms->insertOrReplaceRoomPicture(RoomPicture(2, QByteArray("jpg"), RoomPictureProperties(), 5, 1001));
    EXPECT_NE(rooms->roomPicturesChecksumByRoomIds({1, 2}), expected);
}

TEST_F(UserAndRoomTablesTest, RoomsAndTheirPictures)
{
    RoomDao *dao = m_storage->roomDao();
    EXPECT_TRUE(dao->selectAllRooms().isEmpty());
    EXPECT_TRUE(dao->findRoomByRoomId(9).isNull());
    dao->insertOrReplaceRoom(room(3));
    dao->insertOrReplaceRoom(room(1));
    dao->insertOrReplaceRoom(room(3, QStringLiteral("renamed")));
    EXPECT_EQ(dao->selectAllRooms().roomIds(), FlatSet<long long>({1, 3}));
    EXPECT_EQ(dao->findRoomByRoomId(3), room(3, QStringLiteral("renamed")));

    m_storage->roomPictureDao()->insertOrReplaceRoomPicture(
        RoomPicture(3, QByteArray("img"), RoomPictureProperties(), 1, 2));
    // A room cannot be deleted while its picture row exists. Once the picture is gone, the same
    // call succeeds.
    EXPECT_THROW(dao->deleteRoomByRoomId(3), DataLayerException);
    m_storage->roomPictureDao()->deleteRoomPictureByRoomId(3);
    dao->deleteRoomByRoomId(3);
    EXPECT_EQ(dao->selectAllRooms().roomIds(), FlatSet<long long>({1}));
}

TEST_F(UserAndRoomTablesTest, RelationsAndMutualRooms)
{
    addUsersAndRooms(9, 3);
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    const auto relate = [dao](qint64 userId, qint64 roomId) {
        dao->insertOrReplaceUserToRoomRelation(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    };
    // A user belongs to their own result even without a single relation.
    EXPECT_EQ(dao->userIdsByMutualRooms(5), FlatSet<qint64>({5}));
    relate(5, 1);
    EXPECT_EQ(dao->userIdsByMutualRooms(5), FlatSet<qint64>({5}));
    relate(9, 1);
    relate(3, 1);
    relate(5, 2);
    relate(9, 2);
    relate(1, 3);
    // Users 3 and 9 share room 1 with user 5. User 9 also shares room 2 but is listed once, and
    // user 1, who is only in room 3, stays out.
    EXPECT_EQ(dao->userIdsByMutualRooms(5), FlatSet<qint64>({3, 5, 9}));
    relate(5, 2); // replaced, still one row
    EXPECT_EQ(dao->selectUserToRoomRelationsByUserId(5).size(), 2);
    EXPECT_EQ(dao->selectUserToRoomRelationsByRoomId(1).size(), 3);
    // Room 2 holds users 5 and 9 and room 3 holds user 1, which makes three rows.
    EXPECT_EQ(dao->selectUserToRoomRelationsByRoomIds({2, 3}).size(), 3);
    EXPECT_TRUE(dao->selectUserToRoomRelationsByRoomIds({}).isEmpty());
    EXPECT_TRUE(dao->findUserToRoomRelationByUserIdAndRoomId(1, 1).isNull());
    EXPECT_FALSE(dao->findUserToRoomRelationByUserIdAndRoomId(1, 3).isNull());
    dao->deleteUserToRoomRelationByUserIdAndRoomId(1, 3);
    // Seven relate calls left six rows, since (5, 2) was written twice; deleting (1, 3) leaves
    // five.
    EXPECT_EQ(dao->selectAllUserToRoomRelations().size(), 5);
    // Only rooms 1 to 3 were added, so a relation to room 42 is refused with an exception.
    EXPECT_THROW(relate(5, 42), DataLayerException);
}

TEST_F(UserAndRoomTablesTest, ReadingAllRelationsReportsProgress)
{
    testkit::LogCapture log;
    EXPECT_TRUE(m_storage->userToRoomRelationDao()->selectAllUserToRoomRelations().isEmpty());
    const QStringList empty = log.messages(QtDebugMsg);
    // An empty table logs a start line and a closing line but no progress. The size is asserted
    // because first() and last() need a non-empty list.
    ASSERT_EQ(empty.size(), 2);
    EXPECT_EQ(empty.first(), "Reading 0 user-to-room relations...");
    EXPECT_TRUE(empty.last().startsWith(QStringLiteral("Done. Read 0 user-to-room relations in")));

    addUsersAndRooms(3, 1);
    for (int i = 1; i <= 3; ++i)
        m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
            UserToRoomRelation(i, 1, UserToRoomRelationProperties()));
    log.clear();
    EXPECT_EQ(m_storage->userToRoomRelationDao()->selectAllUserToRoomRelations().size(), 3);
    const QStringList lines = log.messages(QtDebugMsg);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), "Reading 3 user-to-room relations...");
    // The last row is reported even though three rows are far below the 50000 step.
    EXPECT_EQ(lines.at(1), "3 - 100.00%");
}

TEST_F(UserAndRoomTablesTest, ReadingManyRelationsReportsEveryFiftyThousand)
{
    addUsersAndRooms(400, 300);
    nextTurn();
    {
        // Every user in every room, written in one statement beside the store.
        SQLiteDatabase bulk(m_path);
        // 400 users times 300 rooms make 120000 rows. The enclosing block ends the second
        // connection's lifetime before the store reads the table.
        bulk.exec(QStringLiteral("INSERT INTO USER_TO_ROOM_RELATION SELECT USER_ID, ROOM_ID, x'' FROM USER, ROOM"));
    }
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    testkit::LogCapture log;
    EXPECT_EQ(dao->selectAllUserToRoomRelations().size(), 120000);
    const QStringList lines = log.messages(QtDebugMsg);
    ASSERT_EQ(lines.size(), 5);
    // Progress comes at 50000 and 100000 rows and again at the last one; 50000 of 120000 is
    // 41.67%. mid(1, 3) skips the start line and leaves out the closing one.
    EXPECT_EQ(lines.mid(1, 3), QStringList({"50000 - 41.67%", "100000 - 83.33%", "120000 - 100.00%"}));
}

} // namespace
