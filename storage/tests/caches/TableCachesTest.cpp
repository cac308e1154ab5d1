// The room, room picture, server property, local data item and transfer task caches
// over a real store; counting decorators show when the database is asked.
#include "../fixtures/StorageTestKit.h"

#include "impl/AttachmentDownloadTaskCache.h"
#include "impl/AttachmentUploadTaskCache.h"
#include "impl/LocalDataItemCache.h"
#include "impl/RoomCache.h"
#include "impl/RoomPictureCache.h"
#include "impl/ServerPropertyCache.h"
#include "misc/DataLayerException.h"

#include <QMap>

using namespace storage_test;
using namespace storage_cache_impl;

namespace {

// Counts the reads that reach the database.
class CountingRoomDao : public RoomDao
{
public:
    // Borrows the DAO, which has to outlive this object.
    explicit CountingRoomDao(RoomDao *dao) : m_dao(dao) {}
    // Passed on without counting, so a test can show that asking for an id does not load the
    // table.
    qint64 nextRoomId() override { return m_dao->nextRoomId(); }
    void insertOrReplaceRoom(const Room &room) override { m_dao->insertOrReplaceRoom(room); }
    Room findRoomByRoomId(qint64 roomId) override
    {
        ++reads;
        return m_dao->findRoomByRoomId(roomId);
    }
    RoomSet selectAllRooms() override
    {
        // Counted before the possible throw, so a failed attempt is a read as well.
        ++reads;
        if (failReads)
            throw DataLayerException(QStringLiteral("test"), QStringLiteral("read failed"));
        return m_dao->selectAllRooms();
    }
    void deleteRoomByRoomId(qint64 roomId) override { m_dao->deleteRoomByRoomId(roomId); }
    int reads = 0;
    // Makes selectAllRooms throw; findRoomByRoomId is not affected.
    bool failReads = false;

private:
    RoomDao *m_dao;
};

class CountingServerPropertyDao : public ServerPropertyDao
{
public:
    explicit CountingServerPropertyDao(ServerPropertyDao *dao) : m_dao(dao) {}
    void insertOrReplaceServerProperty(const ServerProperty &property) override
    {
        m_dao->insertOrReplaceServerProperty(property);
    }
    // The one read of this DAO, made per type; writes pass through uncounted.
    ServerProperty findServerPropertyByServerPropertyType(const ServerPropertyType &type) override
    {
        ++reads;
        return m_dao->findServerPropertyByServerPropertyType(type);
    }
    int reads = 0;

private:
    ServerPropertyDao *m_dao;
};

// A download task table in memory that returns its rows in descending order.
class FakeDownloadTaskDao : public AttachmentDownloadTaskDao
{
public:
    void insertOrReplaceAttachmentDownloadTask(const AttachmentDownloadTask &task) override
    {
        rows.insert(task.attachmentId(), task);
    }
    void deleteAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override { rows.remove(attachmentId); }
    AttachmentDownloadTask findAttachmentDownloadTaskByAttachmentId(qint64 attachmentId) override
    {
        // An unknown id gives a default-constructed task.
        return rows.value(attachmentId);
    }
    QList<AttachmentDownloadTask> selectAllAttachmentDownloadTasks() override
    {
        ++reads;
        if (failReads)
            throw DataLayerException(QStringLiteral("test"), QStringLiteral("read failed"));
        // QMap lists its values by ascending key, so the reversal hands the cache rows in the
        // wrong order and it has to sort them.
        QList<AttachmentDownloadTask> list = rows.values();
        std::reverse(list.begin(), list.end());
        return list;
    }
    // Open to the tests, which seed rows and look at them without going through the cache.
    QMap<qint64, AttachmentDownloadTask> rows;
    int reads = 0;
    bool failReads = false;
};

// Tasks built with the same id and path compare equal; another path gives a changed task for the
// same id.
AttachmentDownloadTask download(qint64 id, const QString &path = QStringLiteral("/tmp/f"))
{
    return AttachmentDownloadTask(id, path, AttachmentDownloadTaskState::Active);
}

class TableCachesTest : public StorageTest
{
};

TEST_F(TableCachesTest, RoomCacheReadsTheTableOnceAndFollowsItsOwnWrites)
{
    // The cache reads through the counter, while direct calls on m_storage->roomDao() are neither
    // counted nor seen by it.
    CountingRoomDao counting(m_storage->roomDao());
    RoomCache cache(&counting);
    EXPECT_EQ(cache.toString(), "RoomCache[]");
    // Written after the cache was made and still found below, so construction does not load
    // anything.
    m_storage->roomDao()->insertOrReplaceRoom(room(1));
    m_storage->roomDao()->insertOrReplaceRoom(room(2));
    m_storage->roomDao()->insertOrReplaceRoom(room(3));
    EXPECT_GT(cache.nextRoomId(), 0);
    EXPECT_EQ(counting.reads, 0);
    EXPECT_EQ(cache.findRoomByRoomId(2), room(2));
    // Room 9 is missing from the loaded set, and that is answer enough; the count stays at 1.
    EXPECT_TRUE(cache.findRoomByRoomId(9).isNull());
    EXPECT_EQ(counting.reads, 1);
    EXPECT_EQ(cache.toString(), "RoomCache[m_roomSetPtr->size()=3]");

    cache.insertOrReplaceRoom(room(4));
    cache.deleteRoomByRoomId(1);
    // Deleting an unknown room neither throws nor disturbs the set: 1, 2, 3 plus 4 minus 1 leaves
    // {2, 3, 4}.
    cache.deleteRoomByRoomId(42);
    EXPECT_EQ(cache.selectAllRooms().roomIds(), FlatSet<long long>({2, 3, 4}));
    EXPECT_EQ(m_storage->roomDao()->selectAllRooms().roomIds(), FlatSet<long long>({2, 3, 4}));

    // A row written past the cache shows after clear.
    m_storage->roomDao()->insertOrReplaceRoom(room(5));
    EXPECT_TRUE(cache.findRoomByRoomId(5).isNull());
    cache.clear();
    EXPECT_EQ(cache.toString(), "RoomCache[]");
    EXPECT_FALSE(cache.findRoomByRoomId(5).isNull());
    // The first load and the one after clear; the writes in between did not cause another.
    EXPECT_EQ(counting.reads, 2);
}

TEST_F(TableCachesTest, RoomCacheWriteBeforeAnyReadLoadsOnceWithTheRoom)
{
    CountingRoomDao counting(m_storage->roomDao());
    RoomCache cache(&counting);
    // The room is in the database by the time the table is read, so it must be held once, whether
    // it came from the load or from the write.
    cache.insertOrReplaceRoom(room(7));
    EXPECT_EQ(cache.selectAllRooms().size(), 1);
    EXPECT_EQ(counting.reads, 1);
}

TEST_F(TableCachesTest, AFailedRoomLoadIsNotKept)
{
    CountingRoomDao counting(m_storage->roomDao());
    RoomCache cache(&counting);
    m_storage->roomDao()->insertOrReplaceRoom(room(1));
    // The first load fails and the exception reaches the caller. If an empty set were left behind,
    // the next lookup would wrongly answer that room 1 does not exist.
    counting.failReads = true;
    EXPECT_THROW(cache.findRoomByRoomId(1), DataLayerException);
    counting.failReads = false;
    EXPECT_FALSE(cache.findRoomByRoomId(1).isNull());
}

TEST_F(TableCachesTest, ServerPropertyCacheRemembersPerTypeUntilAnyWrite)
{
    CountingServerPropertyDao counting(m_storage->serverPropertyDao());
    ServerPropertyCache cache(&counting);
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=0]");
    EXPECT_TRUE(cache.findServerPropertyByServerPropertyType(ServerPropertyType::ServerId).isNull());
    // The type has no row yet. That null answer is remembered as well, so the second question
    // costs no read and the entry counts in toString.
    EXPECT_TRUE(cache.findServerPropertyByServerPropertyType(ServerPropertyType::ServerId).isNull());
    EXPECT_EQ(counting.reads, 1);
    EXPECT_EQ(cache.toString(), "ServerPropertyCache[m_hash.size()=1]");
    // The write has to drop the remembered null. The read count of 2 shows the new value was
    // fetched again and not taken from the argument.
    cache.insertOrReplaceServerProperty(ServerProperty::fromServerId("abc"));
    EXPECT_EQ(cache.findServerPropertyByServerPropertyType(ServerPropertyType::ServerId).toServerId(), "abc");
    EXPECT_EQ(counting.reads, 2);
    cache.clear();
    cache.findServerPropertyByServerPropertyType(ServerPropertyType::ServerId);
    EXPECT_EQ(counting.reads, 3);
}

TEST_F(TableCachesTest, PassThroughCachesReachTheDatabaseEveryTime)
{
    // No users, just room 1, which the picture belongs to.
    addUsersAndRooms(0, 1);
    RoomPictureCache pictures(m_storage->roomPictureDao());
    EXPECT_EQ(pictures.toString(), "RoomPictureCache[0]");
    pictures.insertOrReplaceRoomPicture(RoomPicture(1, "img", RoomPictureProperties(), 1, 2));
    EXPECT_EQ(pictures.roomPictureCount(), 1);
    // Deleted beneath the cache and gone from the next count, which a cache that kept rows would
    // miss.
    m_storage->roomPictureDao()->deleteRoomPictureByRoomId(1);
    EXPECT_EQ(pictures.roomPictureCount(), 0);
    // -1 stands for a room without a picture.
    EXPECT_EQ(pictures.roomPictureLastModifiedUtcMillisByRoomId(1), -1);

    LocalDataItemCache items(m_storage->localDataItemDao());
    EXPECT_EQ(items.toString(), "LocalDataItemCache[Empty]");
    // The id is drawn through the cache too, before the item that carries it is built.
    const LocalDataItem item(items.nextLocalDataItemId(), LocalDataItemDataType::TextMessagesReadTimestamps, "x");
    items.insertOrReplaceLocalDataItem(item);
    EXPECT_EQ(m_storage->localDataItemDao()->findLocalDataItemByLocalDataItemId(item.localDataItemId()), item);
    m_storage->localDataItemDao()->deleteLocalDataItemByLocalDataItemId(item.localDataItemId());
    EXPECT_TRUE(items.findLocalDataItemByLocalDataItemId(item.localDataItemId()).isNull());
}

TEST_F(TableCachesTest, TaskCachesHoldTheTableSortedAfterOneRead)
{
    FakeDownloadTaskDao table;
    // The fake returns 9 before 4; the cache must list 4 before 9.
    table.rows.insert(9, download(9));
    table.rows.insert(4, download(4));
    AttachmentDownloadTaskCache cache(&table);
    EXPECT_EQ(cache.toString(), "AttachmentDownloadTaskCache[0]");
    // Id 5 falls between the two held ids, so a search that ends at its neighbour 9 must still
    // report nothing.
    EXPECT_TRUE(cache.findAttachmentDownloadTaskByAttachmentId(5).isNull());
    EXPECT_EQ(cache.findAttachmentDownloadTaskByAttachmentId(9), download(9));
    EXPECT_EQ(cache.selectAllAttachmentDownloadTasks(), QList<AttachmentDownloadTask>({download(4), download(9)}));
    // A miss, a hit and the full list together cost one read.
    EXPECT_EQ(table.reads, 1);
    EXPECT_EQ(cache.toString(), "AttachmentDownloadTaskCache[2]");

    // Replaces the task with id 4 in place: the list keeps two entries, and the table underneath
    // gets the new path as well.
    cache.insertOrReplaceAttachmentDownloadTask(download(4, QStringLiteral("/tmp/g")));
    cache.deleteAttachmentDownloadTaskByAttachmentId(77);
    EXPECT_EQ(cache.selectAllAttachmentDownloadTasks(),
              QList<AttachmentDownloadTask>({download(4, QStringLiteral("/tmp/g")), download(9)}));
    EXPECT_EQ(table.rows.value(4), download(4, QStringLiteral("/tmp/g")));
    cache.clear();
    EXPECT_EQ(cache.toString(), "AttachmentDownloadTaskCache[0]");
    cache.selectAllAttachmentDownloadTasks();
    EXPECT_EQ(table.reads, 2);
}

TEST_F(TableCachesTest, AFailedTaskTableReadInstallsNothing)
{
    FakeDownloadTaskDao table;
    table.rows.insert(3, download(3));
    AttachmentDownloadTaskCache cache(&table);
    // Set after the cache is made and before its first question, so the failure hits the initial
    // load.
    table.failReads = true;
    EXPECT_THROW(cache.findAttachmentDownloadTaskByAttachmentId(3), DataLayerException);
    // Nothing half-loaded stays behind, which lets the next lookup try the read again and succeed.
    EXPECT_EQ(cache.toString(), "AttachmentDownloadTaskCache[0]");
    table.failReads = false;
    EXPECT_EQ(cache.findAttachmentDownloadTaskByAttachmentId(3), download(3));
}

TEST_F(TableCachesTest, UploadTaskCacheOverTheRealTable)
{
    // Built from the bottom up: user and room, then the message, then attachment 2, which the task
    // refers to.
    addUsersAndRooms(1, 1);
    m_storage->textMessageDao()->insertTextMessage(message(1, 1, 1));
    m_storage->attachmentDao()->insertAttachment(attachment(2, 1, 1));
    AttachmentUploadTaskCache cache(m_storage->attachmentUploadTaskDao());
    const AttachmentUploadTask task(2, QStringLiteral("/home/u/a"), AttachmentUploadTaskState::Paused);
    cache.insertOrReplaceAttachmentUploadTask(task);
    EXPECT_EQ(m_storage->attachmentUploadTaskDao()->findAttachmentUploadTaskByAttachmentId(2), task);
    EXPECT_EQ(cache.selectAllAttachmentUploadTasks(), QList<AttachmentUploadTask>({task}));
    // A failing write leaves memory as it was.
    EXPECT_THROW(cache.insertOrReplaceAttachmentUploadTask(
                     AttachmentUploadTask(8, QString(), AttachmentUploadTaskState::Active)),
                 DataLayerException);
    // Still one task: 8 has no attachment row and a null path, and the refused write must not
    // leave it in memory. This holds if the database is written before the list is changed.
    EXPECT_EQ(cache.toString(), "AttachmentUploadTaskCache[1]");
}

} // namespace
