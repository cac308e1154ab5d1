/*
 * Checks that the storage cache saves its aggregates as a snapshot row when it closes, and takes
 * them back at the next start. A start reads the row and removes it, so each snapshot is used at
 * most once. The tests look at the result from several sides: the cache's answers, the number of
 * calls that reach the SQL storage, the log lines, and the database file seen through a separate
 * connection. Others store handmade snapshot bytes or make reads, writes and commits fail, and
 * check that the cache then falls back to what the database holds.
 */
#include "../fixtures/StorageCacheFixture.h"

#include "LocalDataItem.h"
#include "TextMessageDao.h"
#include "UserSessionSnapshotDao.h"

#include "serialization/ArgList.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FileSizeLimit.h"
#include "testkit/LogCapture.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <sqlite3.h>

using namespace cache_test;

namespace {

// The last critical line for each snapshot that cannot be read. A more exact reason may stand
// before it.
const QString CannotDeserialize = QStringLiteral("Can't deserialize StorageCacheImpl, app start may slow down");

// One statement on a second connection to the database file, as another program would run it.
void runOnSecondConnection(const QString &databaseFilePathName, const char *sql)
{
    sqlite3 *db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it, and works only in a
    // function returning void.
    ASSERT_EQ(sqlite3_open(databaseFilePathName.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The message was allocated by sqlite3_exec() and has to go back through sqlite3_free(), which
    // accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

int snapshotRowCount(const QString &databaseFilePathName)
{
    // Snapshots are the rows with DATA_TYPE 2. The count comes from a connection of its own, so it
    // sees only what has been committed.
    return storage_test::ReadOnlyConnection(databaseFilePathName)
        .value(QStringLiteral("SELECT COUNT(*) FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2"))
        .toInt();
}

// The storage cache's own debug lines, without those of the SQL storage.
QStringList cacheDebugLines(const testkit::LogCapture &log)
{
    return log.messages(QtDebugMsg).filter(QStringLiteral("🔥"));
}

bool snapshotRowsGone(const QString &databaseFilePathName)
{
    // A delete shows on another connection only after its commit, so the count is polled instead
    // of read once.
    return testkit::waitUntil([&] { return snapshotRowCount(databaseFilePathName) == 0; });
}

QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// The snapshot bytes around a body, with the version and checksum given.
QByteArray snapshotBytes(qint16 version, const QByteArray &body, const QByteArray &checksum)
{
    // The order is part of the format: version, body, checksum. The checksum is passed in and not
    // computed here, so that a test can supply a wrong one.
    ArgList args;
    args.appendInt16(version);
    args.appendByteArray(body);
    args.appendByteArray(checksum);
    return args.data();
}

QByteArray bodyBytes(const QByteArray &unread, const QByteArray &charts, const QByteArray &checksums)
{
    // Each of the three pieces is a byte array, and an empty array stands for a cache without
    // entries.
    ArgList args;
    args.appendByteArray(unread);
    args.appendByteArray(charts);
    args.appendByteArray(checksums);
    return args.data();
}

// The unread piece holding user 5 with the unread ids 10 and 20 of room 3.
QByteArray unreadPieceOfUser5()
{
    ArgList summary;
    summary.appendInt64(5);
    summary.appendInt64(3);
    // Out of order and with 10 twice on purpose: the ids are read back as a set, so the summary
    // must hold 10 and 20 and count two unread messages.
    summary.appendInt64List(QList<long long>{20, 10, 10});
    ArgList piece;
    piece.appendByteArray(summary.data());
    return piece.data();
}

class StorageCacheSnapshotTest : public StorageCacheFixture
{
protected:
    // Users 1..3, rooms 1..2, everybody in room 1, messages 10 (with comment 11) and 12 in
    // room 1 that user 1 has read and users 2 and 3 have not.
    void fillDatabase()
    {
        openCache();
        addUsersAndRooms(3, 2);
        addMembers(1, {1, 2, 3});
        TextMessageDao *dao = m_cache->textMessageDao();
        dao->insertTextMessage(makeTextMessage(10, 1, 1, 0, 5000, {1}));
        dao->insertTextMessage(makeTextMessage(11, 2, 1, 10, 5100, {1}));
        dao->insertTextMessage(makeTextMessage(12, 3, 1, 0, 5200, {1}));
    }

    // Asks the three saved aggregates, so the next save holds them.
    void askAggregates()
    {
        TextMessageDao *dao = m_cache->textMessageDao();
        dao->unreadTextMessagesSummaryByUserId(2);
        dao->discussionChartByRoomId(1);
        dao->textMessageSummaryChecksum(1, 100);
    }

    void storeSnapshotRow(qint64 localDataItemId, const QByteArray &bytes)
    {
        // One open and close leaves a database file with its tables, and no cache is running while
        // the second connection writes.
        openCache();
        closeCache();
        // Closing the cache has saved a snapshot of its own, so that row is deleted first and the
        // given bytes become the only snapshot.
        const QString sql = QStringLiteral("DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2; "
                                           "INSERT INTO LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA) "
                                           "VALUES (%1, 2, X'%2')")
                                .arg(localDataItemId)
                                .arg(QString::fromLatin1(bytes.toHex()));
        runOnSecondConnection(m_databaseFilePathName, sql.toUtf8().constData());
    }

    // Gives the text of a cache over a new, empty database. Tests compare with it to prove that no
    // cache holds anything, without spelling out the whole text.
    QString emptyCacheText()
    {
        testkit::LogCapture log;
        QTemporaryDir dir;
        auto *sqlStorage = new StorageImpl(dir.filePath(QStringLiteral("empty.db")), sealingKey(), nullptr);
        StorageCache *cache = StorageCache::createImpl(sqlStorage, nullptr);
        const QString text = cache->toString();
        delete cache;
        return text;
    }
};

} // namespace

TEST_F(StorageCacheSnapshotTest, ADatabaseWithoutSnapshotStartsEmpty)
{
    testkit::LogCapture log;
    openCache();
    EXPECT_EQ(cacheDebugLines(log), (QStringList{QStringLiteral("🔥 LOADING CACHE"), QStringLiteral("🔥 CACHE IS EMPTY")}));
    // Without a snapshot row there is nothing to remove, and no delete is sent.
    EXPECT_EQ(m_counts["deleteLocalDataItemsByDataType"], 0);
    EXPECT_TRUE(m_cache->toString().startsWith(QStringLiteral("StorageCacheImpl[UserCache[0], UserPictureCache[0], ")));
    EXPECT_EQ(m_cache->toString(), emptyCacheText());
}

TEST_F(StorageCacheSnapshotTest, TheAggregatesSurviveTwoCacheLifetimes)
{
    fillDatabase();
    askAggregates();
    // Kept for comparison with the answers after each restart.
    const UnreadTextMessagesSummary unread = m_cache->textMessageDao()->unreadTextMessagesSummaryByUserId(2);
    const DiscussionChart chart = m_cache->textMessageDao()->discussionChartByRoomId(1);
    const QByteArray checksum = m_cache->textMessageDao()->textMessageSummaryChecksum(1, 100);
    EXPECT_EQ(unread.unreadTextMessageIdsByRoomId(1), (FlatSet<qint64>{10, 11, 12}));

    // The second round shows that aggregates which came from a snapshot, and were never read from
    // the tables in that run, are saved again.
    for (int lifetime = 1; lifetime <= 2; ++lifetime) {
        testkit::LogCapture log;
        // Closes the running cache first, which saves it. The first three lines below come from
        // the old cache and the last two from the new one.
        openCache();
        EXPECT_EQ(cacheDebugLines(log),
                  (QStringList{QStringLiteral("🔥 SAVING CACHE"), QStringLiteral("🔥 CACHE SAVED"),
                               QStringLiteral("🔥 CACHE DESTROYED"), QStringLiteral("🔥 LOADING CACHE"),
                               QStringLiteral("🔥 CACHE LOADED")}))
            << "lifetime " << lifetime;
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
        // Read and removed at once.
        EXPECT_TRUE(snapshotRowsGone(m_databaseFilePathName));

        TextMessageDao *dao = m_cache->textMessageDao();
        EXPECT_EQ(dao->unreadTextMessagesSummaryByUserId(2), unread);
        EXPECT_EQ(dao->discussionChartByRoomId(1), chart);
        EXPECT_EQ(dao->textMessageSummaryChecksum(1, 100), checksum);
        // Counts of zero show that the three answers came from the snapshot and not from the
        // tables.
        EXPECT_EQ(m_counts["unreadTextMessagesSummaryByUserId"], 0);
        EXPECT_EQ(m_counts["discussionChartByRoomId"], 0);
        EXPECT_EQ(m_counts["textMessageIdToLastModifiedMap"], 0);
    }
}

// Were the row left in place after a start, a run that changed messages and then crashed would
// leave a snapshot older than the tables.
TEST_F(StorageCacheSnapshotTest, AStartAfterARunWithoutSaveFindsNoSnapshot)
{
    fillDatabase();
    askAggregates();
    closeCache();
    openCache();
    // A run that ends without a save (a crash) leaves the database as the start left it.
    EXPECT_TRUE(snapshotRowsGone(m_databaseFilePathName));
}

// The cache is closed and the writer is a plain SQLite connection, so the snapshot can only be
// removed by the database itself.
TEST_F(StorageCacheSnapshotTest, AnUpdateFromAnotherConnectionDeletesTheSnapshot)
{
    fillDatabase();
    askAggregates();
    closeCache();
    ASSERT_EQ(snapshotRowCount(m_databaseFilePathName), 1);

    // A write to LOCAL_DATA_ITEM, the table that holds the snapshot, does not touch the aggregates
    // and leaves the snapshot in place.
    runOnSecondConnection(m_databaseFilePathName,
                          "INSERT INTO LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA) VALUES (900, 1, X'')");
    EXPECT_EQ(snapshotRowCount(m_databaseFilePathName), 1);
    // Message 12 counts in the saved aggregates, so this change makes the snapshot stale and it
    // has to go.
    runOnSecondConnection(m_databaseFilePathName, "UPDATE TEXT_MESSAGE SET LAST_MODIFIED_UTC_MILLIS = 1 WHERE TEXT_MESSAGE_ID = 12");
    EXPECT_EQ(snapshotRowCount(m_databaseFilePathName), 0);

    testkit::LogCapture log;
    openCache();
    EXPECT_TRUE(log.contains(QStringLiteral("🔥 CACHE IS EMPTY")));
    // The answer holds the foreign update and took one read of the table. A snapshot that had been
    // kept would have answered with the older time.
    EXPECT_EQ(m_cache->textMessageDao()->textMessageIdToLastModifiedMap(1).value(12), 1);
    EXPECT_EQ(m_counts["textMessageIdToLastModifiedMap"], 1);
}

TEST_F(StorageCacheSnapshotTest, OfTwoSnapshotRowsBothGoAndTheLastIsRead)
{
    const QByteArray good = snapshotBytes(1, bodyBytes(unreadPieceOfUser5(), QByteArray(), QByteArray()),
                                          sha1(bodyBytes(unreadPieceOfUser5(), QByteArray(), QByteArray())));
    // The unreadable row has the lower id and is inserted first. The good row follows with id 9.
    storeSnapshotRow(5, "broken");
    runOnSecondConnection(m_databaseFilePathName,
                          ("INSERT INTO LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA) VALUES (9, 2, X'"
                           + good.toHex() + "')")
                              .constData());
    testkit::LogCapture log;
    openCache();
    // No complaint about the broken row: only the last one is read.
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    // A single delete by data type removes both rows.
    EXPECT_EQ(m_counts["deleteLocalDataItemsByDataType"], 1);
    EXPECT_TRUE(snapshotRowsGone(m_databaseFilePathName));
    m_counts.reset();
    EXPECT_EQ(m_cache->textMessageDao()->unreadTextMessagesSummaryByUserId(5).unreadTextMessageIdsByRoomIdMap(),
              (QMap<qint64, FlatSet<qint64>>{{3, FlatSet<qint64>{10, 20}}}));
    EXPECT_EQ(m_counts["unreadTextMessagesSummaryByUserId"], 0);
}

// Each case breaks the snapshot in a different place. The start must still succeed, with every
// cache empty and the row removed.
TEST_F(StorageCacheSnapshotTest, ASnapshotThatDoesNotReadEmptiesEveryCache)
{
    const QByteArray body = bodyBytes(unreadPieceOfUser5(), QByteArray(), QByteArray());
    QByteArray changedBody = body;
    // Flips one bit and keeps the length. The two empty pieces at the end take 5 bytes each, so
    // the byte 20 from the end lies inside the unread piece.
    changedBody[changedBody.size() - 20] = char(changedBody.at(changedBody.size() - 20) ^ 0x01);
    // A room id followed by an empty array where a chart is expected. The checksum of this body is
    // correct, so reading fails only after the unread summaries were read.
    ArgList badCharts;
    badCharts.appendInt64(3);
    badCharts.appendByteArray(QByteArray());
    const QByteArray badChartsBody = bodyBytes(unreadPieceOfUser5(), badCharts.data(), QByteArray());
    // A body cut short after an unread summaries piece that fails on its own.
    ArgList badUnread;
    // A summary without any bytes, hence without a user id.
    badUnread.appendByteArray(QByteArray());
    ArgList shortBody;
    shortBody.appendByteArray(badUnread.data());

    // Each case lists all critical lines in order. In the handmade bytes, 04 01 00 is a complete
    // version element with the value 1. With 04 01 alone the element is cut off and nothing can be
    // read, while 04 01 00 alone reads as a version and then lacks the element at index 1, the
    // body.
    const struct
    {
        const char *name;
        QByteArray snapshot;
        QStringList criticalLines;
    } cases[] = {
        {"foreign version",
         snapshotBytes(2, body, sha1(body)),
         {QStringLiteral("Wrong serialization version: 2 ,  1 expected"), CannotDeserialize}},
        {"changed body byte",
         snapshotBytes(1, changedBody, sha1(body)),
         {QStringLiteral("Checksum mismatch"), CannotDeserialize}},
        {"short checksum",
         snapshotBytes(1, body, sha1(body).left(19)),
         {QStringLiteral("Checksum mismatch"), CannotDeserialize}},
        {"unreadable bytes",
         QByteArray("\x04\x01", 2),
         {QStringLiteral("\"Cannot create ArgList from QByteArray\""), CannotDeserialize}},
        {"missing checksum",
         QByteArray::fromHex("040100") + ArgList().data(),
         {QStringLiteral("\"Cannot read QByteArray by index 1\""), CannotDeserialize}},
        {"unreadable discussion charts after readable unread summaries",
         snapshotBytes(1, badChartsBody, sha1(badChartsBody)),
         {CannotDeserialize}},
        {"short body whose first piece fails", snapshotBytes(1, shortBody.data(), sha1(shortBody.data())),
         {CannotDeserialize}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        storeSnapshotRow(7, c.snapshot);
        // Created after the row is stored, because storeSnapshotRow() opens and closes a cache
        // whose lines do not belong here.
        testkit::LogCapture log;
        openCache();
        EXPECT_EQ(log.messages(QtCriticalMsg), c.criticalLines);
        // Logged after a failed read as well, since the start goes on with empty caches.
        EXPECT_EQ(cacheDebugLines(log).last(), QStringLiteral("🔥 CACHE LOADED"));
        EXPECT_EQ(m_cache->toString(), emptyCacheText());
        EXPECT_TRUE(snapshotRowsGone(m_databaseFilePathName));
        m_counts.reset();
        m_cache->textMessageDao()->unreadTextMessagesSummaryByUserId(5);
        // User 5 is asked from the database even where the unread piece itself was readable: a
        // snapshot counts as a whole or not at all.
        EXPECT_EQ(m_counts["unreadTextMessagesSummaryByUserId"], 1);
        closeCache();
    }
}

TEST_F(StorageCacheSnapshotTest, AnElementAfterTheChecksumIsNotLookedAt)
{
    const QByteArray body = bodyBytes(unreadPieceOfUser5(), QByteArray(), QByteArray());
    ArgList extra;
    extra.appendInt64(42);
    // The checksum covers the body alone, so a fourth element after it neither changes the check
    // nor hinders the reading.
    storeSnapshotRow(7, snapshotBytes(1, body, sha1(body)) + extra.data());
    testkit::LogCapture log;
    openCache();
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    m_counts.reset();
    EXPECT_EQ(m_cache->textMessageDao()->unreadTextMessagesSummaryByUserId(5).unreadTextMessagesTotalCount(), 2);
    EXPECT_EQ(m_counts["unreadTextMessagesSummaryByUserId"], 0);
}

// Fixes the exact bytes of the format, so a change in the layout shows up here.
TEST_F(StorageCacheSnapshotTest, EmptyCachesSaveA48ByteSnapshot)
{
    openCache();
    closeCache();
    const QByteArray data = QByteArray::fromHex(
        inspector().value(QStringLiteral("SELECT hex(DATA) FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = 2")).toLatin1());

    // Three empty byte arrays, each the type byte 18 and a four-byte length of 0, make 15 bytes.
    const QByteArray body = QByteArray::fromHex("180000000018000000001800000000");
    // The version takes 3 bytes, the header of the body 5 with the length 0f (15), the body 15,
    // the header of the checksum 5 with the length 14 (20), and the SHA-1 20: together 48. Lengths
    // are stored with the low byte first.
    EXPECT_EQ(data, QByteArray::fromHex("040100180f000000") + body + QByteArray::fromHex("1814000000") + sha1(body));
    EXPECT_EQ(data.size(), 48);
}

TEST_F(StorageCacheSnapshotTest, TheStorageAnswersPassThroughUnchanged)
{
    openCache();
    EXPECT_EQ(m_cache->userSessionSnapshotDao(), sql()->userSessionSnapshotDao());
    EXPECT_EQ(m_cache->databaseFilePathName(), m_databaseFilePathName);
    // Compares addresses: the cache hands out the storage's own string, not a copy of it.
    EXPECT_EQ(&m_cache->databaseFilePathName(), &sql()->databaseFilePathName());
    // In contrast to the session snapshots above, messages go through a DAO of the cache.
    EXPECT_NE(static_cast<void *>(m_cache->textMessageDao()), static_cast<void *>(sql()->textMessageDao()));
}

TEST_F(StorageCacheSnapshotTest, AFailedCommitLeavesNothingInMemoryOrInTheSnapshotAndTheNextTurnWorks)
{
    openCache();
    QStringList failures;
    m_cache->setFailureHandler([&failures](const QString &errorText) { failures.append(errorText); });
    addUsersAndRooms(1, 1);
    addMembers(1, {1});
    TextMessageDao *messages = m_cache->textMessageDao();
    for (qint64 id = 1; id <= 5; ++id)
        messages->insertTextMessage(makeTextMessage(id, 1, 1));
    // The writes of one turn of the event loop are committed together, and this call lets that
    // happen. The checksum taken next therefore describes rows that are in the file.
    QCoreApplication::processEvents();
    const QByteArray committed = messages->textMessageSummaryChecksum(1, 100);

    {
        // A full disk: no file of the database may grow.
        qint64 largest = 0;
        // A file that does not exist counts as size 0, so the limit is the size of the largest
        // file there is now.
        for (const char *suffix : {"", "-wal", "-journal"})
            largest = std::max(largest, QFileInfo(m_databaseFilePathName + QLatin1String(suffix)).size());
        // Holds until the end of this block. The writes after it can grow the files again.
        testkit::FileSizeLimit full(largest);
        ASSERT_TRUE(full.isActive());
        testkit::LogCapture log;
        // Thirty-five more rows, so that the commit needs more room than the files have.
        for (qint64 id = 6; id <= 40; ++id)
            messages->insertTextMessage(makeTextMessage(id, 1, 1));
        // Within the turn the writer sees its rows, and the aggregates count them.
        EXPECT_FALSE(messages->findTextMessageByTextMessageId(6).isNull());
        // The checksum already includes the new rows, so it too has to be taken back when the
        // commit fails.
        EXPECT_NE(messages->textMessageSummaryChecksum(1, 100), committed);
        QCoreApplication::processEvents();
        // The handler is called once for the whole turn, not once for each of the 35 rows.
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Could not commit the writes of this turn; they are rolled back:")));
    }
    // Nothing in memory claims a row the file does not hold.
    EXPECT_EQ(inspector().count(QStringLiteral("TEXT_MESSAGE")), 5);
    EXPECT_TRUE(messages->findTextMessageByTextMessageId(6).isNull());
    // Equal to the value before the failed turn, so the checksum was brought back along with the
    // rows.
    EXPECT_EQ(messages->textMessageSummaryChecksum(1, 100), committed);

    // The snapshot saved at closing agrees with the file.
    closeCache();
    // Replaces the cache, so the pointer in messages must not be used from here on.
    openCache();
    EXPECT_EQ(m_cache->textMessageDao()->textMessageSummaryChecksum(1, 100), committed);
    // Asked below the cache, to show that the restored checksum is also what the tables give.
    EXPECT_EQ(sql()->textMessageDao()->textMessageSummaryChecksum(1, 100), committed);

    // Space has returned: the next turn is stored.
    m_cache->textMessageDao()->insertTextMessage(makeTextMessage(6, 1, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(inspector().count(QStringLiteral("TEXT_MESSAGE")), 6);
}

TEST_F(StorageCacheSnapshotTest, ClearCacheEmptiesEveryCacheAndKeepsTheDatabase)
{
    fillDatabase();
    askAggregates();
    // Fills a cache outside the saved aggregates, so that the comparison covers more than those
    // three.
    m_cache->userDao()->selectAllUsers();
    EXPECT_NE(m_cache->toString(), emptyCacheText());
    m_cache->clearCache();
    EXPECT_EQ(m_cache->toString(), emptyCacheText());
    // Messages 10, 11 and 12 are counted from the database again, which clearCache() left as it
    // was.
    EXPECT_EQ(m_cache->textMessageDao()->unreadTextMessagesSummaryByUserId(2).unreadTextMessagesTotalCount(), 3);
}

TEST_F(StorageCacheSnapshotTest, ASaveThatFailsInTheDestructorIsLogged)
{
    fillDatabase();
    // Set after the messages are stored and only for the DAO of the local data items, so just the
    // saving of the snapshot fails.
    m_countingStorage->countingLocalDataItemDao()->failWrites = true;
    testkit::LogCapture log;
    // The save runs in the cache's destructor. An exception leaving a destructor would normally
    // end the program, so the failure may only be logged.
    EXPECT_NO_THROW(closeCache());
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList{QStringLiteral("Can't save StorageCacheImpl: insertOrReplaceLocalDataItem - disk I/O error")});
    EXPECT_EQ(cacheDebugLines(log).last(), QStringLiteral("🔥 CACHE DESTROYED"));
    // The failed save leaves no row behind, and the next start would begin with an empty cache.
    EXPECT_EQ(snapshotRowCount(m_databaseFilePathName), 0);
}

TEST_F(StorageCacheSnapshotTest, SaveCacheWritesTheSnapshotAtOnce)
{
    fillDatabase();
    askAggregates();
    // The count below comes from another connection, so it can be 1 only if saveCache() has
    // committed by itself.
    m_cache->saveCache();
    // Committed at once, before any turn of the event loop.
    EXPECT_EQ(snapshotRowCount(m_databaseFilePathName), 1);
}

// When createImpl() throws, the storage passed in still belongs to the caller.
TEST_F(StorageCacheSnapshotTest, AStartThatCannotReadTheSnapshotLeavesTheStorageToTheCaller)
{
    auto *sqlStorage = new StorageImpl(m_databaseFilePathName, sealingKey(), nullptr);
    auto *counting = new CountingStorage(sqlStorage, &m_counts);
    counting->countingLocalDataItemDao()->failReads = true;
    QObject parent;
    EXPECT_THROW(StorageCache::createImpl(counting, &parent), DataLayerException);
    // No partly built cache is left behind as a child of the parent.
    EXPECT_TRUE(parent.children().isEmpty());
    // The storage was not attached to another object either, so the delete at the end is its only
    // one.
    EXPECT_EQ(counting->parent(), nullptr);
    counting->countingLocalDataItemDao()->failReads = false;
    EXPECT_NO_THROW(delete counting);
}
