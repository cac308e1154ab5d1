/*
 * Tests the cached text message DAO against the SQL DAO beneath it, using m_counts to tell how
 * many SQL calls an answer cost. The fixture opens a cache over five users and three rooms, with
 * users 1, 2 and 3 in room 1, users 1 and 4 in room 2 and nobody in room 3. Tests commonly fill
 * pieces by asking for them, reset m_counts, write through dao and ask again. What is held at the
 * reset therefore decides the expected counts, and moving a question across it changes them. Rows
 * written through sqlDao() bypass the cache.
 */
#include "../fixtures/StorageCacheFixture.h"

#include "DateTimeDuration.h"
#include "TextMessageDao.h"
#include "UserToRoomRelationDao.h"
#include "impl/text_message_cache/MeetingSlotCache.h"
#include "impl/text_message_cache/TextMessageCache.h"

#include "testkit/LogCapture.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <functional>

using namespace cache_test;

namespace {

// SHA-1 of the pages of a room map, then of the page digests, computed here byte by byte.
QByteArray expectedSummaryChecksum(const QList<std::pair<qint64, qint64>> &idToLastModified, int pageSize)
{
    // A page size below 1 counts as 1; with a step of 0 the loop would not advance.
    const int perPage = pageSize < 1 ? 1 : pageSize;
    QByteArray pageDigests;
    for (qsizetype start = 0; start < idToLastModified.size(); start += perPage) {
        QCryptographicHash page(QCryptographicHash::Sha1);
        // The last page may be short: 250 rows at 100 per page make pages of 100, 100 and 50, so
        // the final hash runs over three digests of 20 bytes each.
        for (qsizetype i = start; i < std::min<qsizetype>(start + perPage, idToLastModified.size()); ++i) {
            char bytes[16];
            // A row is 16 bytes, the id and then the last-modified time, both little-endian
            // whatever the byte order of the host.
            qToLittleEndian<qint64>(idToLastModified.at(i).first, bytes);
            qToLittleEndian<qint64>(idToLastModified.at(i).second, bytes + 8);
            page.addData(QByteArrayView(bytes, 16));
        }
        pageDigests += page.result();
    }
    // A room without messages has no pages, so its result is the SHA-1 of no bytes at all.
    return QCryptographicHash::hash(pageDigests, QCryptographicHash::Sha1);
}

class TextMessageCacheTest : public StorageCacheFixture
{
protected:
    void SetUp() override
    {
        StorageCacheFixture::SetUp();
        openCache();
        addUsersAndRooms(5, 3);
        addMembers(1, {1, 2, 3});
        addMembers(2, {1, 4});
        // The pointer belongs to the cache just opened; a test that calls openCache() again has to
        // fetch it anew.
        dao = m_cache->textMessageDao();
    }

    // Gives expected values straight from the database. Calls made here do not show up in
    // m_counts, so tests can compare with it and still expect a count of 0.
    TextMessageDao *sqlDao() const { return sql()->textMessageDao(); }

    TextMessageDao *dao = nullptr;
};

} // namespace

TEST_F(TextMessageCacheTest, AFoundMessageIsReadOnceAMissingOneEveryTime)
{
    dao->insertTextMessage(makeTextMessage(10, 1, 1));
    m_counts.reset();
    EXPECT_EQ(dao->findTextMessageByTextMessageId(10), makeTextMessage(10, 1, 1));
    EXPECT_EQ(dao->findTextMessageByTextMessageId(10), makeTextMessage(10, 1, 1));
    // The insert did not put the message into the hash: the first find costs one SQL read and the
    // second none.
    EXPECT_EQ(m_counts["findTextMessageByTextMessageId"], 1);

    EXPECT_TRUE(dao->findTextMessageByTextMessageId(99).isNull());
    EXPECT_TRUE(dao->findTextMessageByTextMessageId(99).isNull());
    // The counter was not reset, so this is 1 for message 10 plus 2 for the two misses. A miss is
    // not remembered, so each question about a missing id goes to SQL.
    EXPECT_EQ(m_counts["findTextMessageByTextMessageId"], 3);
}

TEST_F(TextMessageCacheTest, AnInsertOfAStoredIdIsRefusedAndChangesNothing)
{
    dao->insertTextMessage(makeTextMessage(10, 1, 1));
    const EntityIdToLastModifiedMap before = dao->textMessageIdToLastModifiedMap(1);
    m_counts.reset();
    testkit::LogCapture log;
    // The refused message has another author, room and time than the stored one, so a trace of it
    // would show in the row, in room 1's map or in room 2's map.
    dao->insertTextMessage(makeTextMessage(10, 2, 2, 0, 9999));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("TextMessage already exists in database.")});
    // One statement, and no read before or after it.
    EXPECT_EQ(m_counts["insertTextMessageUnlessStored"], 1);
    EXPECT_EQ(m_counts.total(), 1);
    EXPECT_EQ(sqlDao()->findTextMessageByTextMessageId(10), makeTextMessage(10, 1, 1));
    EXPECT_EQ(dao->textMessageIdToLastModifiedMap(1), before);
    EXPECT_TRUE(dao->textMessageIdToLastModifiedMap(2).isEmpty());
}

TEST_F(TextMessageCacheTest, UpdateOrDeleteOfAnIdThatIsNotStoredIsRefused)
{
    m_counts.reset();
    testkit::LogCapture log;
    dao->updateTextMessage(makeTextMessage(77, 1, 1));
    dao->deleteTextMessageByTextMessageId(77);
    EXPECT_EQ(log.messages(QtCriticalMsg), (QStringList{QStringLiteral("TextMessage not found in database."),
                                                        QStringLiteral("TextMessage not found in database.")}));
    // The id is found to be missing before any write is sent, so both write counters stay at 0
    // although both calls were made.
    EXPECT_EQ(m_counts["updateTextMessage"], 0);
    EXPECT_EQ(m_counts["deleteTextMessageByTextMessageId"], 0);
    EXPECT_EQ(sqlDao()->textMessageCount(), 0);
}

TEST_F(TextMessageCacheTest, AfterAnUpdateTheDatabaseVersionIsFound)
{
    dao->insertTextMessage(makeTextMessage(10, 1, 1));
    // This read puts the old text into the hash. Without it the last check would pass even if an
    // update left held messages as they were.
    EXPECT_EQ(dao->findTextMessageByTextMessageId(10).text(), QStringLiteral("text 10"));
    TextMessage edited = makeTextMessage(10, 1, 1, 0, 6000);
    edited.setText(QStringLiteral("edited"));
    dao->updateTextMessage(edited);
    EXPECT_EQ(dao->findTextMessageByTextMessageId(10), edited);
}

TEST_F(TextMessageCacheTest, AnUpdateWhoseTextDoesNotSurviveTheStoreLeavesEveryPieceEqualToTheDatabase)
{
    dao->insertTextMessage(makeTextMessage(10, 1, 1));
    // The checksum and the unread summary are asked for here so that the update finds held pieces
    // which it could leave stale.
    dao->textMessageSummaryChecksum(1, 100);
    dao->unreadTextMessagesSummaryByUserId(2);
    // A lone surrogate does not survive the trip through UTF-8: the row then holds another
    // text than the one given, while the row and its last-modified time did change.
    TextMessage edited = makeTextMessage(10, 1, 2, 0, 7000);
    edited.setText(QString(QChar(0xD800)));
    dao->findTextMessageByTextMessageId(10);
    m_counts.reset();
    testkit::LogCapture log;
    dao->updateTextMessage(edited);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    // The old version came from the hash (which held it), and nothing is read back.
    EXPECT_EQ(m_counts["findTextMessageByTextMessageId"], 0);
    EXPECT_EQ(m_counts["updateTextMessage"], 1);
    // The edit also moves the message, so both rooms are compared: room 1 has to lose id 10 and
    // room 2 has to gain it with time 7000.
    EXPECT_EQ(dao->textMessageIdToLastModifiedMap(1), sqlDao()->textMessageIdToLastModifiedMap(1));
    EXPECT_EQ(dao->textMessageIdToLastModifiedMap(2), sqlDao()->textMessageIdToLastModifiedMap(2));
    EXPECT_EQ(dao->textMessageSummaryChecksum(1, 100), sqlDao()->textMessageSummaryChecksum(1, 100));
    EXPECT_EQ(dao->unreadTextMessagesSummaryByUserId(2), sqlDao()->unreadTextMessagesSummaryByUserId(2));
    EXPECT_EQ(dao->findTextMessageByTextMessageId(10), sqlDao()->findTextMessageByTextMessageId(10));
}

// A store that reports no row written: the cache tells no piece of the message and, for an
// update, drops every piece, since the row may have changed anyway.
TEST_F(TextMessageCacheTest, AWriteTheStoreReportsAsNotDoneIsRefused)
{
    dao->insertTextMessage(makeTextMessage(10, 1, 1));
    const EntityIdToLastModifiedMap before = dao->textMessageIdToLastModifiedMap(1);
    dao->textMessageSummaryChecksum(1, 100);
    dao->unreadTextMessagesSummaryByUserId(2);
    // Writes start to be dropped only after the pieces are filled, because the test has to see the
    // refused insert keep the room map and the refused update empty everything.
    m_countingStorage->countingTextMessageDao()->dropWrites = true;
    testkit::LogCapture log;
    dao->insertTextMessage(makeTextMessage(11, 1, 1));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("TextMessage already exists in database.")});
    EXPECT_EQ(dao->textMessageIdToLastModifiedMap(1), before);

    // Puts message 10 into the hash, so that the hash size of 0 expected below is the work of the
    // update.
    dao->findTextMessageByTextMessageId(10);
    dao->updateTextMessage(makeTextMessage(10, 1, 1, 0, 8000));
    // The capture still holds the message of the refused insert, so the update's message is the
    // last one.
    EXPECT_EQ(log.messages(QtCriticalMsg).last(), QStringLiteral("Could not update TextMessage in database."));
    EXPECT_TRUE(static_cast<storage_cache_impl::TextMessageCache *>(dao)->toString().contains(
        QStringLiteral("m_textMessageHash.size()=0, m_textMessageIdToLastModifiedCache.size()=0, "
                       "m_unreadTextMessagesSummaryCache.size()=0, m_textMessageSummaryChecksumCache.size()=0")));
}

TEST_F(TextMessageCacheTest, ManyIdsAreAnsweredFromTheHashAndOneQueryForTheRest)
{
    for (qint64 id : {3, 5, 8, 9})
        dao->insertTextMessage(makeTextMessage(id, 1, 1));
    dao->findTextMessageByTextMessageId(9);
    m_counts.reset();
    const TextMessageSet found = dao->selectTextMessagesByTextMessageIds(FlatSet<long long>{8, 4, 3, 5, 100, 9});
    // Ids 4 and 100 have no row; they are left out of the result and do not appear as null
    // messages.
    EXPECT_EQ(found.textMessageIds(), (FlatSet<long long>{3, 5, 8, 9}));
    EXPECT_EQ(found.findByTextMessageId(5), makeTextMessage(5, 1, 1));
    // 9 was held; the other five ids went to the database in one query, one row at a time never.
    EXPECT_EQ(m_counts["selectTextMessagesByTextMessageIds"], 1);
    EXPECT_EQ(m_counts["findTextMessageByTextMessageId"], 0);
    m_counts.reset();
    // The query above also put 3, 5 and 8 into the hash, and an empty set has nothing to ask, so
    // neither call reaches SQL. The expected mid(0, 3) is the first three of 3, 5, 8 and 9.
    EXPECT_EQ(dao->selectTextMessagesByTextMessageIds(FlatSet<long long>{3, 5, 8}), found.mid(0, 3));
    EXPECT_TRUE(dao->selectTextMessagesByTextMessageIds(FlatSet<long long>()).isEmpty());
    EXPECT_EQ(m_counts.total(), 0);
}

TEST_F(TextMessageCacheTest, TheHashKeepsTheMostRecentlyRead10240Messages)
{
    for (qint64 id = 1; id <= 10241; ++id)
        sqlDao()->insertTextMessage(makeTextMessage(id, 1, 1));
    // Reading one message more than the hash holds pushes out the one read longest ago. After ids
    // 1 to 10241 in order that is id 1 alone: 2 and 10241 are still answered from memory, and 1
    // costs a read.
    for (qint64 id = 1; id <= 10241; ++id)
        dao->findTextMessageByTextMessageId(id);
    m_counts.reset();
    dao->findTextMessageByTextMessageId(10241);
    dao->findTextMessageByTextMessageId(2);
    EXPECT_EQ(m_counts["findTextMessageByTextMessageId"], 0);
    EXPECT_EQ(dao->findTextMessageByTextMessageId(1), makeTextMessage(1, 1, 1));
    EXPECT_EQ(m_counts["findTextMessageByTextMessageId"], 1);
}

TEST_F(TextMessageCacheTest, ReadMarksRefreshMessagesAndKeepTheChecksum)
{
    dao->insertTextMessage(makeTextMessage(10, 1, 1));
    // User 2 has already read message 11, so only 10 is unread for that user, and marking the
    // whole room read returns just {10}.
    dao->insertTextMessage(makeTextMessage(11, 3, 1, 0, 5000, {2}));
    dao->findTextMessageByTextMessageId(10);
    const QByteArray checksum = dao->textMessageSummaryChecksum(1, 100);
    EXPECT_EQ(dao->unreadTextMessagesSummaryByUserId(2).unreadTextMessageIdsByRoomId(1), (FlatSet<qint64>{10}));
    m_counts.reset();

    EXPECT_EQ(dao->setReadTimestampsForUnreadTextMessagesInRoom(1, 2, 8000), (FlatSet<long long>{10}));
    // The message was held from before the mark, so an entry left as it was would lack user 2.
    EXPECT_TRUE(dao->findTextMessageByTextMessageId(10).properties().textMessageReadTimestamps().contains(2));
    // A read mark leaves the last-modified time alone. The room map and the checksum computed from
    // it stay valid, and the map need not be read again.
    EXPECT_EQ(dao->textMessageSummaryChecksum(1, 100), checksum);
    EXPECT_EQ(m_counts["textMessageIdToLastModifiedMap"], 0);
    EXPECT_TRUE(dao->unreadTextMessagesSummaryByUserId(2).unreadTextMessageIdsByRoomIdMap().isEmpty());
    EXPECT_EQ(m_counts["unreadTextMessagesSummaryByUserId"], 0);
}

TEST_F(TextMessageCacheTest, ABulkDeleteEmptiesEveryPiece)
{
    dao->insertTextMessage(makeTextMessage(10, 1, 1));
    dao->insertTextMessage(makeTextMessage(20, 1, 2));
    dao->textMessageSummaryChecksum(1, 100);
    dao->textMessageSummaryChecksum(2, 100);
    dao->unreadTextMessagesSummaryByUserId(2);
    dao->selectUserIdsWhoCreatedTextMessagesInRoom(2);
    m_counts.reset();
    // Only room 1 is deleted, yet what is held for room 2 goes as well, although its rows stay in
    // the database. The pieces are filled beforehand so that the zeros below mean something.
    dao->deleteTextMessagesByRoomId(1);
    EXPECT_EQ(static_cast<storage_cache_impl::TextMessageCache *>(dao)->toString(),
              QStringLiteral("TextMessageCache[m_textMessageHash.size()=0, m_textMessageIdToLastModifiedCache.size()=0, "
                             "m_unreadTextMessagesSummaryCache.size()=0, m_textMessageSummaryChecksumCache.size()=0, "
                             "m_userIdsByRoomIdCache.size()=0, m_discussionChartCache.size()=0, "
                             "m_issueChartCache.size()=0]"));
    EXPECT_EQ(dao->textMessageSummaryChecksum(2, 100), sqlDao()->textMessageSummaryChecksum(2, 100));
    // The checksum of room 2 is rebuilt from its room map, which takes one read.
    EXPECT_EQ(m_counts["textMessageIdToLastModifiedMap"], 1);
}

TEST_F(TextMessageCacheTest, TheSnapshotPieceOfAnEmptyByteArrayIsRejected)
{
    auto *cache = static_cast<storage_cache_impl::TextMessageCache *>(dao);
    testkit::LogCapture log;
    // The piece as a whole needs a body, even for an empty cache. This differs from the unread
    // summaries on their own, where an empty array reads as no entries.
    EXPECT_FALSE(cache->fromByteArray(QByteArray()));
    EXPECT_FALSE(log.messages(QtCriticalMsg).isEmpty());
}

TEST_F(TextMessageCacheTest, SummaryChecksumsAreComputedOncePerRoomAndPageSize)
{
    QList<std::pair<qint64, qint64>> expected;
    for (qint64 id = 1; id <= 250; ++id) {
        // The times differ from row to row, for example 10360 for id 120, so a row hashed with
        // another row's time would change the checksum.
        sqlDao()->insertTextMessage(makeTextMessage(id, 1, 1, 0, 10000 + id * 3));
        expected.append({id, 10000 + id * 3});
    }
    // The rows were stored before: the next start reads the room.
    openCache();
    // The DAO fetched in SetUp belonged to the cache that openCache() has just replaced.
    dao = m_cache->textMessageDao();
    m_counts.reset();
    EXPECT_EQ(dao->textMessageSummaryChecksum(1, 100), expectedSummaryChecksum(expected, 100));
    EXPECT_EQ(dao->textMessageSummaryChecksum(1, 100), expectedSummaryChecksum(expected, 100));
    // Page size 0 is treated as 1, which makes 250 pages of one row each.
    EXPECT_EQ(dao->textMessageSummaryChecksum(1, 0), expectedSummaryChecksum(expected, 1));
    // The three questions cost one SQL call together: the room map read for the first also serves
    // the other page size.
    EXPECT_EQ(m_counts.total(), 1);
    EXPECT_EQ(dao->textMessageSummaryChecksum(3, 100), QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha1));

    // A change in room 1 drops room 1 only; the new summary follows the new time.
    dao->textMessageSummaryChecksum(2, 100);
    TextMessage changed = sqlDao()->findTextMessageByTextMessageId(120);
    changed.setLastModifiedUtcMillis(1);
    dao->updateTextMessage(changed);
    // Ids start at 1 and indexes at 0, so id 120 sits at index 119. The new time 1 is older than
    // the former 10360, so the summary has to follow a change in either direction.
    expected[119].second = 1;
    m_counts.reset();
    dao->textMessageSummaryChecksum(2, 100);
    EXPECT_EQ(m_counts.total(), 0);
    EXPECT_EQ(dao->textMessageSummaryChecksum(1, 100), expectedSummaryChecksum(expected, 100));
}

TEST_F(TextMessageCacheTest, RoomMapsFollowInsertsUpdatesAndMoves)
{
    dao->insertTextMessage(makeTextMessage(10, 1, 1, 0, 100));
    m_counts.reset();
    EXPECT_EQ(dao->textMessageIdToLastModifiedMap(1), (EntityIdToLastModifiedMap{{10, 100}}));
    EXPECT_EQ(dao->textMessageIdToLastModifiedMap(2), EntityIdToLastModifiedMap());
    dao->insertTextMessage(makeTextMessage(11, 1, 1, 0, 110));
    dao->updateTextMessage(makeTextMessage(10, 1, 1, 0, 150));
    EXPECT_EQ(dao->textMessageIdToLastModifiedMap(1), (EntityIdToLastModifiedMap{{10, 150}, {11, 110}}));
    // Moving message 11 has to take it out of room 1's map and put it into room 2's map with its
    // new time, 160.
    dao->updateTextMessage(makeTextMessage(11, 1, 2, 0, 160));
    EXPECT_EQ(dao->textMessageIdToLastModifiedMap(1), (EntityIdToLastModifiedMap{{10, 150}}));
    EXPECT_EQ(dao->textMessageIdToLastModifiedMap(2), (EntityIdToLastModifiedMap{{11, 160}}));
    // The rooms were created through the cache, empty: their maps are never read.
    EXPECT_EQ(m_counts["textMessageIdToLastModifiedMap"], 0);

    // Both ends of a range are included, so 10 to 10 finds id 10. Message 11 has moved to room 2,
    // which leaves 11 to 500 empty in room 1. Both answers are cut from the held map, so the range
    // query is not used.
    EXPECT_EQ(dao->textMessageIdToLastModifiedMap(1, EntityIdRange(10, 10)), (EntityIdToLastModifiedMap{{10, 150}}));
    EXPECT_TRUE(dao->textMessageIdToLastModifiedMap(1, EntityIdRange(11, 500)).isEmpty());
    EXPECT_EQ(m_counts["textMessageIdToLastModifiedMap(range)"], 0);
}

TEST_F(TextMessageCacheTest, UnreadSummariesFollowMembersAndReadMarks)
{
    // Room 1 holds users 1, 2 and 3; the summaries of 1 and 2 are held.
    dao->unreadTextMessagesSummaryByUserId(1);
    dao->unreadTextMessagesSummaryByUserId(2);
    m_counts.reset();
    // The last argument names the users who have read the message. User 1 is among them and user 2
    // is not, so the insert adds id 10 to the held summary of user 2 only.
    dao->insertTextMessage(makeTextMessage(10, 3, 1, 0, 5000, {1}));
    EXPECT_TRUE(dao->unreadTextMessagesSummaryByUserId(1).unreadTextMessageIdsByRoomIdMap().isEmpty());
    EXPECT_EQ(dao->unreadTextMessagesSummaryByUserId(2).unreadTextMessageIdsByRoomIdMap(),
              (QMap<qint64, FlatSet<qint64>>{{1, FlatSet<qint64>{10}}}));
    // User 2 now counts as a reader, so id 10 leaves the held summary, and room 1, left without
    // ids, leaves the map with it.
    dao->updateTextMessage(makeTextMessage(10, 3, 1, 0, 5000, {1, 2}));
    EXPECT_TRUE(dao->unreadTextMessagesSummaryByUserId(2).unreadTextMessageIdsByRoomIdMap().isEmpty());
    EXPECT_EQ(m_counts["unreadTextMessagesSummaryByUserId"], 0);

    // Read marks of a user never asked about fill nothing.
    dao->setReadTimestampsForUnreadTextMessagesInRoom(1, 3, 9000);
    EXPECT_EQ(m_counts["unreadTextMessagesSummaryByUserId"], 0);

    // Ids of several rooms leave wherever they are, and rooms left empty go.
    dao->insertTextMessage(makeTextMessage(11, 3, 1));
    dao->insertTextMessage(makeTextMessage(12, 4, 2));
    dao->insertTextMessage(makeTextMessage(13, 4, 2));
    // User 1 has 11 unread in room 1 and 12 and 13 in room 2. Marking 11 and 12 empties room 1,
    // which disappears, and leaves room 2 with 13.
    dao->setTextMessageReadTimestampsByTextMessageIds(FlatSet<long long>{11, 12}, 1, 9000);
    EXPECT_EQ(dao->unreadTextMessagesSummaryByUserId(1).unreadTextMessageIdsByRoomIdMap(),
              (QMap<qint64, FlatSet<qint64>>{{2, FlatSet<qint64>{13}}}));
    EXPECT_EQ(dao->unreadTextMessagesSummaryByUserId(1), sqlDao()->unreadTextMessagesSummaryByUserId(1));
}

TEST_F(TextMessageCacheTest, AUserWhoJoinsOrLeavesARoomGetsTheDatabaseSummary)
{
    dao->insertTextMessage(makeTextMessage(10, 1, 2));
    // User 5 is in no room yet. Asking now makes the cache hold an empty summary, which the join
    // below turns stale.
    EXPECT_TRUE(dao->unreadTextMessagesSummaryByUserId(5).unreadTextMessageIdsByRoomIdMap().isEmpty());
    // Message 10 was stored before user 5 joined and becomes unread for that user without any
    // message being written, so the membership change itself has to reach the held summary.
    addMembers(2, {5});
    EXPECT_EQ(dao->unreadTextMessagesSummaryByUserId(5).unreadTextMessageIdsByRoomId(2), (FlatSet<qint64>{10}));
    m_cache->userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(5, 2);
    EXPECT_EQ(dao->unreadTextMessagesSummaryByUserId(5), sqlDao()->unreadTextMessagesSummaryByUserId(5));
}

TEST_F(TextMessageCacheTest, AMembershipChangeReadsTheDatabaseOnlyWhenARoomWithMessagesIsJoined)
{
    // Room 2 holds a message, room 3 none; user 1 is in rooms 1 and 2, user 5 in none.
    dao->insertTextMessage(makeTextMessage(10, 4, 2));
    UserToRoomRelationProperties pinned;
    pinned.setPinned(true);
    // One membership write and the number of summary reads it may cost. The cases run in order and
    // build on each other: user 5 joins room 3 in the first and pins that room in the second.
    struct Case
    {
        const char *change;
        std::function<void()> write;
        int summaryReads;
    };
    const Case cases[] = {
        {"joins an empty room", [&] { addMembers(3, {5}); }, 0},
        {"pins a room", [&] {
             m_cache->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(UserToRoomRelation(5, 3, pinned));
         }, 0},
        {"leaves a room with messages", [&] {
             // Leaving only takes ids away, so the held summary can be corrected without asking
             // SQL.
             m_cache->userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(1, 2);
         }, 0},
        {"joins a room with messages", [&] { addMembers(2, {5}); }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        // Both summaries are held again before the reset, so only reads caused by the write
        // itself, or needed after it, are counted.
        dao->unreadTextMessagesSummaryByUserId(1);
        dao->unreadTextMessagesSummaryByUserId(5);
        m_counts.reset();
        c.write();
        for (const qint64 userId : {1, 5})
            EXPECT_EQ(dao->unreadTextMessagesSummaryByUserId(userId), sqlDao()->unreadTextMessagesSummaryByUserId(userId));
        // Only joining room 2 may read: its message 10 was there before user 5, whose held summary
        // does not contain it. The sqlDao() calls in the loop above are not counted.
        EXPECT_EQ(m_counts["unreadTextMessagesSummaryByUserId"], c.summaryReads);
    }
}

TEST_F(TextMessageCacheTest, AuthorsOfARoomAreAskedOncePerRoom)
{
    m_counts.reset();
    // An empty answer is held like any other, so the second question costs nothing.
    EXPECT_TRUE(dao->selectUserIdsWhoCreatedTextMessagesInRoom(1).isEmpty());
    EXPECT_TRUE(dao->selectUserIdsWhoCreatedTextMessagesInRoom(1).isEmpty());
    EXPECT_EQ(m_counts["selectUserIdsWhoCreatedTextMessagesInRoom"], 1);

    // The author set of room 1 is held, so the inserts add user 4 to it in memory. Two messages by
    // the same author make one entry.
    dao->insertTextMessage(makeTextMessage(10, 4, 1));
    dao->insertTextMessage(makeTextMessage(11, 4, 1));
    EXPECT_EQ(dao->selectUserIdsWhoCreatedTextMessagesInRoom(1), (FlatSet<long long>{4}));
    EXPECT_EQ(m_counts["selectUserIdsWhoCreatedTextMessagesInRoom"], 1);

    // Inserting into a room not held asks once, and the answer holds the new author.
    dao->insertTextMessage(makeTextMessage(20, 2, 2));
    EXPECT_EQ(m_counts["selectUserIdsWhoCreatedTextMessagesInRoom"], 2);
    EXPECT_EQ(dao->selectUserIdsWhoCreatedTextMessagesInRoom(2), (FlatSet<long long>{2}));

    // Editing the text changes nothing; a delete makes the next question reach the database.
    TextMessage edited = makeTextMessage(10, 4, 1);
    edited.setText(QStringLiteral("edited"));
    dao->updateTextMessage(edited);
    dao->selectUserIdsWhoCreatedTextMessagesInRoom(1);
    EXPECT_EQ(m_counts["selectUserIdsWhoCreatedTextMessagesInRoom"], 2);
    // Message 10 is also by user 4, so the author stays after 11 is gone. A set of user ids cannot
    // tell that, so the room is forgotten and SQL is asked again.
    dao->deleteTextMessageByTextMessageId(11);
    EXPECT_EQ(dao->selectUserIdsWhoCreatedTextMessagesInRoom(1), (FlatSet<long long>{4}));
    EXPECT_EQ(m_counts["selectUserIdsWhoCreatedTextMessagesInRoom"], 3);

    // Moving a message forgets the old room and adds its author to the new one.
    dao->updateTextMessage(makeTextMessage(10, 4, 2));
    // Room 2 was held as {2} and gains author 4 from the moved message. Room 1 has lost both of
    // its messages, 11 by the delete and 10 by the move.
    EXPECT_EQ(dao->selectUserIdsWhoCreatedTextMessagesInRoom(2), (FlatSet<long long>{2, 4}));
    EXPECT_TRUE(dao->selectUserIdsWhoCreatedTextMessagesInRoom(1).isEmpty());
}

// The meeting slots of a set of rooms are read once and then answered from memory, until a
// meeting is written, moved, changed into another type or deleted, or a bulk delete or a
// cache clear drops everything; every answer equals the database's. Other messages and read
// marks leave the held slots alone.
TEST_F(TextMessageCacheTest, MeetingSlotsAreReadOnceAndFollowEveryChangeOfAMeeting)
{
    const auto meeting = [](qint64 id, qint64 roomId, qint64 start) {
        // All meetings get the same author and duration, so they differ only by id, room and
        // start.
        TextMessage message = makeTextMessage(id, 1, roomId, 0, 5000, {}, TextMessageType::Meeting);
        message.propertiesRef().setDateTimeDuration(DateTimeDuration(start, 3'600'000));
        return message;
    };
    // Sorting both lists by id keeps the comparison from depending on the order in which the slots
    // are returned.
    const auto byId = [](QList<MeetingSlot> slotList) {
        std::sort(slotList.begin(), slotList.end(),
                  [](const MeetingSlot &a, const MeetingSlot &b) { return a.textMessageId < b.textMessageId; });
        return slotList;
    };
    // Checks the answer against SQL and its cost against queries. The reset drops the counts of
    // earlier writes, and the sqlDao() call for the expected value is not counted.
    const auto expectStored = [&](const FlatSet<long long> &rooms, int queries) {
        m_counts.reset();
        EXPECT_EQ(byId(dao->selectMeetingSlotsByRoomIds(rooms)), byId(sqlDao()->selectMeetingSlotsByRoomIds(rooms)));
        EXPECT_EQ(m_counts["selectMeetingSlotsByRoomIds"], queries);
    };
    dao->insertTextMessage(meeting(10, 1, 100'000));
    dao->insertTextMessage(meeting(11, 2, 200'000));
    dao->insertTextMessage(makeTextMessage(12, 1, 1));

    expectStored({1, 2}, 1);
    expectStored({1, 2}, 0);
    // Slots are held per set of rooms: {1} costs its own read even though the answer for {1, 2}
    // already covers room 1.
    expectStored({1}, 1);
    expectStored({1}, 0);

    // Neither a regular message nor a read mark touches the held slots.
    dao->insertTextMessage(makeTextMessage(13, 1, 1));
    dao->updateTextMessage(makeTextMessage(12, 1, 2));
    dao->setTextMessageReadTimestampsByTextMessageIds({10, 11}, 2, 7000);
    expectStored({1, 2}, 0);

    // Each change starts from what the earlier ones left, so the order matters. Meeting 14 is
    // created in room 2 and later turned regular there; 13 becomes a meeting in room 2 just in
    // time for that room's history to be deleted; 11 moves to room 1 and so outlives it.
    const QList<std::pair<const char *, std::function<void()>>> changes = {
        {"a new meeting", [&] { dao->insertTextMessage(meeting(14, 2, 50'000)); }},
        {"a new slot", [&] { dao->updateTextMessage(meeting(10, 1, 300'000)); }},
        {"a move to another room", [&] { dao->updateTextMessage(meeting(11, 1, 200'000)); }},
        {"a meeting turned regular", [&] { dao->updateTextMessage(makeTextMessage(14, 1, 2)); }},
        {"a regular message turned meeting", [&] { dao->updateTextMessage(meeting(13, 2, 400'000)); }},
        {"a deleted meeting", [&] { dao->deleteTextMessageByTextMessageId(10); }},
        {"a room's history deleted", [&] { dao->deleteTextMessagesByRoomId(2); }},
        {"the cache cleared", [&] { m_cache->clearCache(); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        // A count of 0 here shows that the slots are held before the change, so the 1 after it
        // shows that the change dropped them.
        expectStored({1, 2}, 0);
        change();
        expectStored({1, 2}, 1);
        // The set {1} is read again even when the change touches room 2 alone, as with the new
        // meeting 14: a meeting change drops every held set.
        expectStored({1}, 1);
    }
}

// Only a few sets of rooms are held: one more drops them all.
TEST_F(TextMessageCacheTest, MeetingSlotsAreHeldForAFewRoomSets)
{
    storage_cache_impl::MeetingSlotCache cache(sqlDao());
    // No message is stored in this test, so each answer is empty and still takes up one of the
    // places.
    for (long long room = 1; room <= storage_cache_impl::MeetingSlotCache::MaxRoomSets; ++room)
        cache.meetingSlotsByRoomIds({room});
    EXPECT_EQ(cache.size(), storage_cache_impl::MeetingSlotCache::MaxRoomSets);
    // A full cache drops all its sets before it takes {1, 2}, so the size falls from MaxRoomSets
    // to 1 instead of staying at the limit.
    cache.meetingSlotsByRoomIds({1, 2});
    EXPECT_EQ(cache.size(), 1);
}
