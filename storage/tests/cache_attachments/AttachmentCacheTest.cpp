/*
 * Checks the attachment cache against the SQL storage below it. The tests write and read through
 * the cache's DAO, compare the answers with sqlDao(), and use m_counts to see which calls went
 * down to the database. The counts are usually reset after the preparing writes, so that the
 * numbers cover only the reads under test.
 */
#include "../fixtures/StorageCacheFixture.h"

#include "AttachmentDao.h"
#include "TextMessageDao.h"

#include "testkit/LogCapture.h"

#include <random>

using namespace cache_test;

namespace {

// The file name and size follow from the id, so two attachments with different ids never compare
// equal. Id 10 gives file10.pdf with size 1000.
Attachment makeAttachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId, qint64 lastModifiedUtcMillis = 3000)
{
    return Attachment(attachmentId, textMessageId, roomId, AttachmentState::Initial,
                      QStringLiteral("file%1.pdf").arg(attachmentId), 100 * attachmentId, QByteArray(20, 'c'),
                      AttachmentProperties(false), 1000, lastModifiedUtcMillis);
}

class AttachmentCacheTest : public StorageCacheFixture
{
protected:
    void SetUp() override
    {
        StorageCacheFixture::SetUp();
        openCache();
        addUsersAndRooms(2, 2);
        // Stored below the cache, so the cache has not seen these writes. Messages 1 to 3 belong
        // to room 1 and messages 4 to 6 to room 2.
        for (qint64 id = 1; id <= 6; ++id)
            sql()->textMessageDao()->insertTextMessage(makeTextMessage(id, 1, id <= 3 ? 1 : 2));
        attachments = m_cache->attachmentDao();
    }

    // Calls made through this DAO leave m_counts alone, so a test may compare with it between a
    // reset and a check of the counts.
    AttachmentDao *sqlDao() const { return sql()->attachmentDao(); }

    // Belongs to the current m_cache and must be fetched again after another openCache().
    AttachmentDao *attachments = nullptr;
};

} // namespace

TEST_F(AttachmentCacheTest, TheAttachmentsOfAMessageAreReadOnce)
{
    attachments->insertAttachment(makeAttachment(10, 1, 1));
    attachments->insertAttachment(makeAttachment(11, 1, 1));
    m_counts.reset();
    EXPECT_EQ(attachments->selectAttachmentsByTextMessageId(1), sqlDao()->selectAttachmentsByTextMessageId(1));
    EXPECT_EQ(attachments->selectAttachmentsByTextMessageId(1).attachmentIds(), (FlatSet<long long>{10, 11}));
    EXPECT_EQ(attachments->findAttachmentByAttachmentId(11), makeAttachment(11, 1, 1));
    // One query serves both selects of message 1 and the lookup of attachment 11 by its id.
    EXPECT_EQ(m_counts.total(), 1);

    // A message without attachments is remembered too.
    EXPECT_TRUE(attachments->selectAttachmentsByTextMessageId(2).isEmpty());
    EXPECT_TRUE(attachments->selectAttachmentsByTextMessageId(2).isEmpty());
    // One query for message 1 above and one for message 2, whose second select finds the
    // remembered empty answer.
    EXPECT_EQ(m_counts["selectAttachmentsByTextMessageId"], 2);
}

TEST_F(AttachmentCacheTest, TheAttachmentsOfManyMessagesComeWithOneQuery)
{
    attachments->insertAttachment(makeAttachment(10, 1, 1));
    attachments->insertAttachment(makeAttachment(11, 1, 1));
    attachments->insertAttachment(makeAttachment(12, 4, 2));
    attachments->insertAttachment(makeAttachment(13, 5, 2));
    // Makes message 5 known beforehand, so that the select of many messages meets both known and
    // unknown ones.
    attachments->selectAttachmentsByTextMessageId(5);
    m_counts.reset();
    // Messages 1, 4 and 5 have attachments, 2 has none, and 99 does not exist at all.
    const AttachmentSet found = attachments->selectAttachmentsByTextMessageIds(FlatSet<long long>{1, 2, 4, 5, 99});
    EXPECT_EQ(found, sqlDao()->selectAttachmentsByTextMessageIds(FlatSet<long long>{1, 2, 4, 5, 99}));
    EXPECT_EQ(found.attachmentIds(), (FlatSet<long long>{10, 11, 12, 13}));
    // Message 5 was known; the other four went to the database together.
    EXPECT_EQ(m_counts["selectAttachmentsByTextMessageIds"], 1);
    EXPECT_EQ(m_counts["selectAttachmentsByTextMessageId"], 0);

    // Every message asked about is known now, those without attachments included.
    m_counts.reset();
    EXPECT_TRUE(attachments->selectAttachmentsByTextMessageId(2).isEmpty());
    EXPECT_EQ(attachments->selectAttachmentsByTextMessageId(1).attachmentIds(), (FlatSet<long long>{10, 11}));
    EXPECT_EQ(attachments->selectAttachmentsByTextMessageIds(FlatSet<long long>{1, 2, 4}).size(), 3);
    // An empty set of ids is answered without a query, as the total of 0 below confirms.
    EXPECT_TRUE(attachments->selectAttachmentsByTextMessageIds(FlatSet<long long>()).isEmpty());
    EXPECT_EQ(m_counts.total(), 0);

    // A new attachment makes its message read again.
    attachments->insertAttachment(makeAttachment(14, 2, 1));
    m_counts.reset();
    EXPECT_EQ(attachments->selectAttachmentsByTextMessageIds(FlatSet<long long>{1, 2}).attachmentIds(),
              (FlatSet<long long>{10, 11, 14}));
    // Message 1 is still known, so only message 2 has to be read. Even a single unknown message
    // goes through the query for many.
    EXPECT_EQ(m_counts["selectAttachmentsByTextMessageIds"], 1);
}

TEST_F(AttachmentCacheTest, AnInsertMakesTheMessageReadAgain)
{
    attachments->insertAttachment(makeAttachment(10, 1, 1));
    // Fills the cache for message 1. Without this read the test could not tell a dropped answer
    // from one that was never there.
    attachments->selectAttachmentsByTextMessageId(1);
    attachments->insertAttachment(makeAttachment(12, 1, 1));
    m_counts.reset();
    EXPECT_EQ(attachments->selectAttachmentsByTextMessageId(1).attachmentIds(), (FlatSet<long long>{10, 12}));
    EXPECT_EQ(m_counts["selectAttachmentsByTextMessageId"], 1);
}

TEST_F(AttachmentCacheTest, UpdateOfAMissingIdIsLoggedDeleteIsSilent)
{
    m_counts.reset();
    testkit::LogCapture log;
    attachments->updateAttachment(makeAttachment(77, 1, 1));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Attachment not found by attachmentId 77")});
    log.clear();
    attachments->deleteAttachmentByAttachmentId(77);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    // The cache finds out by itself that id 77 is absent, and neither write is passed down to the
    // SQL storage.
    EXPECT_EQ(m_counts["updateAttachment"], 0);
    EXPECT_EQ(m_counts["deleteAttachmentByAttachmentId"], 0);
}

TEST_F(AttachmentCacheTest, ManyIdsSkipTheMissingOnes)
{
    attachments->insertAttachment(makeAttachment(10, 1, 1));
    attachments->insertAttachment(makeAttachment(12, 4, 2));
    // Id 11 was never inserted. It is left out of the answer and does not make the whole select
    // fail.
    EXPECT_EQ(attachments->selectAttachmentsByAttachmentIds(FlatSet<long long>{12, 11, 10}).attachmentIds(),
              (FlatSet<long long>{10, 12}));
}

TEST_F(AttachmentCacheTest, ChecksumsAreRecomputedAfterARestart)
{
    attachments->insertAttachment(makeAttachment(10, 1, 1));
    const QByteArray checksum = attachments->attachmentSummaryChecksum(1, 100);
    EXPECT_EQ(checksum, sqlDao()->attachmentSummaryChecksum(1, 100));
    m_counts.reset();
    attachments->attachmentSummaryChecksum(1, 100);
    // The repeated request is answered from memory without any query.
    EXPECT_EQ(m_counts.total(), 0);

    openCache();
    // The new cache has to read the room's map once to work the checksum out again. The DAO is
    // taken from m_cache because the old pointer belonged to the cache that openCache() replaced.
    EXPECT_EQ(m_cache->attachmentDao()->attachmentSummaryChecksum(1, 100), checksum);
    EXPECT_EQ(m_counts["attachmentIdToLastModifiedMap"], 1);
}

// Compares cache and SQL storage after each of 300 random writes, so a mismatch is reported at the
// step that caused it or first made it visible.
TEST_F(AttachmentCacheTest, RandomWritesKeepMapsAndChecksumsInStep)
{
    // The fixed seed repeats the same sequence in each run with the same standard library, so a
    // reported step can be reached again.
    std::mt19937 random(7);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    qint64 lastId = 0;
    for (int step = 0; step < 300; ++step) {
        // Out of 100 draws about 45 insert, 30 update, 20 delete one attachment and 5 delete all
        // attachments of a message.
        const int kind = uniform(1, 100);
        const qint64 textMessageId = uniform(1, 6);
        // Must match the split made in SetUp(), where messages 1 to 3 are in room 1.
        const qint64 roomId = textMessageId <= 3 ? 1 : 2;
        const FlatSet<long long> stored = sqlDao()->attachmentIdToLastModifiedMap(1).entityIds().unite(
            sqlDao()->attachmentIdToLastModifiedMap(2).entityIds());
        // 0 means that nothing is stored yet. It cannot be mistaken for an id, because lastId is
        // raised before its first use and ids start at 1.
        const qint64 anyStored = stored.isEmpty() ? 0 : stored.values().at(uniform(0, int(stored.size()) - 1));
        if (kind <= 45) {
            attachments->insertAttachment(makeAttachment(++lastId, textMessageId, roomId, uniform(1, 100000)));
        } else if (kind <= 75) {
            // The message and room are drawn anew, so the update may name another message or room
            // than the stored row does.
            if (anyStored)
                attachments->updateAttachment(makeAttachment(anyStored, textMessageId, roomId, uniform(1, 100000)));
        } else if (kind <= 95) {
            if (anyStored)
                attachments->deleteAttachmentByAttachmentId(anyStored);
        } else {
            attachments->deleteAttachmentsByTextMessageId(textMessageId);
        }
        // Both rooms are compared after each write, since an update or a delete may concern an
        // attachment of the room that was not drawn.
        for (qint64 room = 1; room <= 2; ++room) {
            ASSERT_EQ(attachments->attachmentIdToLastModifiedMap(room), sqlDao()->attachmentIdToLastModifiedMap(room))
                << "step " << step;
            ASSERT_EQ(attachments->attachmentIdToLastModifiedMap(room, EntityIdRange(3, 9)),
                      sqlDao()->attachmentIdToLastModifiedMap(room, EntityIdRange(3, 9)))
                << "step " << step;
            ASSERT_EQ(attachments->attachmentSummaryChecksum(room, 4), sqlDao()->attachmentSummaryChecksum(room, 4))
                << "step " << step;
        }
        ASSERT_EQ(attachments->selectAttachmentsByTextMessageId(textMessageId),
                  sqlDao()->selectAttachmentsByTextMessageId(textMessageId))
            << "step " << step;
    }
}

TEST_F(AttachmentCacheTest, TheMapOfARoomCreatedThroughTheCacheIsNeverRead)
{
    // Rooms 1 and 2 were stored before this start; room 3 is new.
    openCache();
    // The pointer set in SetUp() belonged to the cache that openCache() has just replaced.
    attachments = m_cache->attachmentDao();
    m_cache->roomDao()->insertOrReplaceRoom(makeRoom(3));
    m_cache->textMessageDao()->insertTextMessage(makeTextMessage(7, 1, 3));
    m_counts.reset();
    attachments->insertAttachment(makeAttachment(20, 7, 3, 100));
    attachments->insertAttachment(makeAttachment(21, 7, 3, 200));
    attachments->updateAttachment(makeAttachment(20, 7, 3, 300));
    attachments->deleteAttachmentByAttachmentId(21);
    // Attachment 21 is deleted and 20 carries the time of its update, 300 instead of 100, so one
    // entry is left.
    EXPECT_EQ(attachments->attachmentIdToLastModifiedMap(3), (EntityIdToLastModifiedMap{{20, 300}}));
    EXPECT_EQ(attachments->attachmentSummaryChecksum(3, 100), sqlDao()->attachmentSummaryChecksum(3, 100));
    // The cache saw the room being created and knew that its map started empty, so the four writes
    // were enough to keep it complete.
    EXPECT_EQ(m_counts["attachmentIdToLastModifiedMap"], 0);
    // A room the table held before is read.
    EXPECT_EQ(attachments->attachmentIdToLastModifiedMap(1), sqlDao()->attachmentIdToLastModifiedMap(1));
    EXPECT_EQ(m_counts["attachmentIdToLastModifiedMap"], 1);
}
