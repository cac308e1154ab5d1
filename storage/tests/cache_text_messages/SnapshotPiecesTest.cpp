/*
 * Checks how pieces of the cache are written to bytes, read back, compared with SQL and described
 * as text. The bytes are either built by hand with ArgList or come from toByteArray(), and go in
 * through fromByteArray(); the outcome is judged by the answers, the captured log and m_counts,
 * which counts the cache's calls to SQL. Each test starts with two users in one room and message
 * 10 stored there.
 */
#include "../fixtures/StorageCacheFixture.h"

#include "TextMessageDao.h"
#include "impl/text_message_cache/TextMessageCache.h"
#include "impl/text_message_cache/TextMessageIdToLastModifiedCache.h"
#include "impl/text_message_cache/TextMessageSummaryChecksumCache.h"
#include "impl/text_message_cache/UnreadTextMessagesSummaryCache.h"

#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

using namespace cache_test;
using storage_cache_impl::TextMessageIdToLastModifiedCache;
using storage_cache_impl::UnreadTextMessagesSummaryCache;

namespace {

class SnapshotPiecesTest : public StorageCacheFixture
{
protected:
    void SetUp() override
    {
        StorageCacheFixture::SetUp();
        openCache();
        addUsersAndRooms(2, 1);
        addMembers(1, {1, 2});
        m_cache->textMessageDao()->insertTextMessage(makeTextMessage(10, 1, 1));
    }

    // Builds one user's element: the user id, the room id, then that room's unread ids. The ids
    // are written as given, so a test can pass them unsorted or repeated.
    static QByteArray summaryBytes(qint64 userId, qint64 roomId, const QList<long long> &ids)
    {
        ArgList summary;
        summary.appendInt64(userId);
        summary.appendInt64(roomId);
        summary.appendInt64List(ids);
        return summary.data();
    }
};

} // namespace

TEST_F(SnapshotPiecesTest, UnreadSummariesReadBackSortedAndWhole)
{
    UnreadTextMessagesSummaryCache cache(sql()->textMessageDao(), m_cache);
    ArgList piece;
    // User 5 comes before user 1, and the ids 20, 10, 10 are unsorted with a repeat. They must
    // read back as the set {10, 20}, which the text shows as (3:2): room 3, two ids.
    piece.appendByteArray(summaryBytes(5, 3, {20, 10, 10}));
    piece.appendByteArray(summaryBytes(1, 1, {10}));
    ASSERT_TRUE(cache.fromByteArray(piece.data()));
    EXPECT_EQ(cache.unreadTextMessagesSummaryByUserId(5).unreadTextMessageIdsByRoomIdMap(),
              (QMap<qint64, FlatSet<qint64>>{{3, FlatSet<qint64>{10, 20}}}));
    // User 5 is not in the database, so its name is empty.
    const QStringList held = {QStringLiteral("user1(1:1)"), QStringLiteral("(3:2)")};
    for (const QString &user : held)
        EXPECT_TRUE(cache.toString().contains(user)) << cache.toString().toStdString();

    // Written and read again, the pieces hold the same summaries.
    UnreadTextMessagesSummaryCache copy(sql()->textMessageDao(), m_cache);
    ASSERT_TRUE(copy.fromByteArray(cache.toByteArray()));
    EXPECT_EQ(copy.unreadTextMessagesSummaryByUserId(1), cache.unreadTextMessagesSummaryByUserId(1));
    EXPECT_EQ(copy.unreadTextMessagesSummaryByUserId(5), cache.unreadTextMessagesSummaryByUserId(5));

    // An empty element refuses the piece and leaves what was held; an empty piece empties.
    ArgList bad;
    // The first element is well formed, so a reader that stored elements as it went would leave
    // user 7 behind. The size staying at 2 shows that nothing was taken over.
    bad.appendByteArray(summaryBytes(7, 3, {1}));
    bad.appendByteArray(QByteArray());
    testkit::LogCapture log;
    EXPECT_FALSE(cache.fromByteArray(bad.data()));
    // This class refuses by its return value alone, whereas TextMessageCache::fromByteArray also
    // logs a critical message.
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    EXPECT_EQ(cache.size(), 2);
    EXPECT_TRUE(cache.fromByteArray(QByteArray()));
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.toString(), QStringLiteral("UnreadTextMessagesSummaryCache[]"));
}

TEST_F(SnapshotPiecesTest, SummaryChecksumsThatDoNotReadLeaveThePreviousOnes)
{
    auto *textMessages = static_cast<storage_cache_impl::TextMessageCache *>(m_cache->textMessageDao());
    const QByteArray checksum = textMessages->textMessageSummaryChecksum(1, 100);
    const QByteArray saved = textMessages->toByteArray();

    // Two empty parts come before a third that holds only one integer. The whole body must be
    // refused, with a single critical message.
    ArgList broken;
    broken.appendInt64(1);
    ArgList body;
    body.appendByteArray(ArgList().data());
    body.appendByteArray(ArgList().data());
    body.appendByteArray(broken.data());
    testkit::LogCapture log;
    EXPECT_FALSE(textMessages->fromByteArray(body.data()));
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
    // Counting starts after the refused read, so a total of 0 shows that the checksum still came
    // from memory and was not rebuilt from SQL.
    m_counts.reset();
    EXPECT_EQ(textMessages->textMessageSummaryChecksum(1, 100), checksum);
    EXPECT_EQ(m_counts.total(), 0);

    // The saved piece reads back whole.
    EXPECT_TRUE(textMessages->fromByteArray(saved));
    EXPECT_EQ(textMessages->textMessageSummaryChecksum(1, 100), checksum);
    EXPECT_EQ(m_counts.total(), 0);
}

TEST_F(SnapshotPiecesTest, TheConsistencyCheckReportsOnlyRoomsThatDiffer)
{
    TextMessageIdToLastModifiedCache maps(sql()->textMessageDao());
    // Loads room 1 from SQL, so that the check has a held map to compare.
    maps.textMessageIdToLastModifiedMap(1);
    testkit::LogCapture log;
    maps.assertConsistency();
    EXPECT_TRUE(log.messages().isEmpty());

    // A write that bypasses the cache is what the check is there to find.
    sql()->textMessageDao()->insertTextMessage(makeTextMessage(11, 2, 1, 0, 6000));
    // The held map still has only 10 at 5000, while SQL also has 11 at 6000. The one differing
    // room gives two critical lines, the cache's version first.
    maps.assertConsistency();
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList{QStringLiteral("1 : fromCache= ") + EntityIdToLastModifiedMap{{10, 5000}}.toString(),
                           QStringLiteral("1 :   fromDao= ")
                               + EntityIdToLastModifiedMap{{10, 5000}, {11, 6000}}.toString()}));
}

TEST_F(SnapshotPiecesTest, TheStorageCacheTextListsEveryCacheInOrder)
{
    // SetUp has already put data through the caches; clearing them makes the sizes in the text a
    // fixed 0.
    m_cache->clearCache();
    const QString text = m_cache->toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("StorageCacheImpl[UserCache[0], UserPictureCache[0], "))) << text.toStdString();
    const QStringList order = {QStringLiteral("UserToRoomRelationCache"), QStringLiteral("TextMessageCache[m_textMessageHash.size()=0"),
                               QStringLiteral("AttachmentCache[m_attachmentHash=AttachmentHash[m_hash.size()=0")};
    qsizetype at = 0;
    for (const QString &part : order) {
        // Searching from the previous hit enforces the order, and a part that is absent gives -1,
        // which fails the comparison as well.
        const qsizetype found = text.indexOf(part, at);
        EXPECT_GT(found, at) << part.toStdString() << " in " << text.toStdString();
        at = found;
    }
    EXPECT_TRUE(text.endsWith(u']'));
}
