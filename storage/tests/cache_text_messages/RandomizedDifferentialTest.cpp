/*
 * Drives the storage cache with seeded random writes and compares its answers with those the SQL
 * DAO gives for the same questions. For each seed, SetUp opens a cache and gives the rooms random
 * members; the test then alternates randomStep, which writes through m_cache, with
 * expectSameAnswers, which asks both m_cache and sql(). Setup, writes and checks all draw from one
 * generator, so adding or removing a draw changes everything that follows it in a run.
 */
#include "../fixtures/StorageCacheFixture.h"

#include "TextMessageDao.h"
#include "UserToRoomRelationDao.h"

#include <QList>

#include <random>

using namespace cache_test;

namespace {

constexpr int UserCount = 5;
constexpr int RoomCount = 3;

// Random writes through the cache, with the cache's answers compared against fresh SQL
// reads of the same database after every step.
class RandomizedDifferentialTest : public StorageCacheFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    void SetUp() override
    {
        StorageCacheFixture::SetUp();
        openCache();
        addUsersAndRooms(UserCount, RoomCount);
        // Seeding comes before the first chance() below, so the memberships also follow from the
        // seed.
        random.seed(GetParam());
        for (int roomId = 1; roomId <= RoomCount; ++roomId) {
            for (int userId = 1; userId <= UserCount; ++userId) {
                if (chance(60))
                    addMembers(roomId, {userId});
            }
        }
    }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // Both ends of uniform are included, so chance(30) is true for 1 to 30, which is 30 values out
    // of 100.
    bool chance(int percent) { return uniform(1, 100) <= percent; }

    qint64 anyStoredId()
    {
        // Picks from the ids stored now, since deletes leave gaps below lastId. Ids start at 1, so
        // 0 can stand for an empty table, and callers test it as false.
        const QList<long long> ids = sql()->textMessageDao()->selectAllTextMessageIds().values();
        return ids.isEmpty() ? 0 : ids.at(uniform(0, int(ids.size()) - 1));
    }

    TextMessage randomMessage(qint64 textMessageId)
    {
        const int roomId = uniform(1, RoomCount);
        qint64 parentId = 0;
        if (chance(30)) {
            const TextMessage parent = sql()->textMessageDao()->lastTopLevelTextMessageInRoom(roomId);
            // An update may draw the very message that is the room's last top-level one; the id
            // check keeps it from becoming its own parent.
            if (!parent.isNull() && parent.textMessageId() != textMessageId)
                parentId = parent.textMessageId();
        }
        TextMessageProperties properties;
        for (int userId = 1; userId <= UserCount; ++userId) {
            if (chance(30))
                properties.textMessageReadTimestampsRef().insert(userId, uniform(1, 1000));
        }
        return TextMessage(textMessageId, uniform(1, UserCount), roomId, parentId,
                           chance(20) ? TextMessageType::Issue : TextMessageType::Regular, TextMarkupType::TextPlain,
                           QStringLiteral("text %1").arg(uniform(0, 1000)), properties, 1000 + textMessageId,
                           uniform(1, 1000000));
    }

    void randomStep()
    {
        TextMessageDao *dao = m_cache->textMessageDao();
        // Each branch takes the values up to its bound: 40 in 100 insert, 20 update, 10 delete, 10
        // mark chosen ids read, 6 mark a room read, 8 change a membership, 2 delete a range and 4
        // reopen the cache.
        const int kind = uniform(1, 100);
        if (kind <= 40) {
            // lastId only grows, so an id is not used again after its message was deleted.
            dao->insertTextMessage(randomMessage(++lastId));
        } else if (kind <= 60) {
            if (const qint64 id = anyStoredId())
                dao->updateTextMessage(randomMessage(id));
        } else if (kind <= 70) {
            if (const qint64 id = anyStoredId())
                dao->deleteTextMessageByTextMessageId(id);
        } else if (kind <= 80) {
            QList<long long> ids;
            // The bound of lastId + 2 lets ids of deleted messages and ids not yet inserted be
            // drawn too.
            for (int i = 0; i < 4; ++i)
                ids.append(uniform(1, int(lastId) + 2));
            dao->setTextMessageReadTimestampsByTextMessageIds(FlatSet<long long>(ids), uniform(1, UserCount),
                                                              uniform(1, 1000));
        } else if (kind <= 86) {
            dao->setReadTimestampsForUnreadTextMessagesInRoom(uniform(1, RoomCount), uniform(1, UserCount),
                                                              uniform(1, 1000));
        } else if (kind <= 94) {
            UserToRoomRelationDao *relations = m_cache->userToRoomRelationDao();
            const int userId = uniform(1, UserCount);
            const int roomId = uniform(1, RoomCount);
            if (chance(50))
                relations->insertOrReplaceUserToRoomRelation(makeRelation(userId, roomId));
            else
                relations->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
        } else if (kind <= 96) {
            // The range spans one to four ids, and low may be lastId + 1, where nothing is stored
            // yet.
            const int low = uniform(1, int(lastId) + 1);
            dao->deleteTextMessagesByRoomIdAndTextMessageIdRange(uniform(1, RoomCount),
                                                                 EntityIdRange(low, low + uniform(0, 3)));
        } else {
            // The snapshot is saved and read back by the next cache over the same file.
            openCache();
        }
    }

    void expectSameAnswers(int step)
    {
        TextMessageDao *cached = m_cache->textMessageDao();
        TextMessageDao *fresh = sql()->textMessageDao();
        for (int userId = 1; userId <= UserCount; ++userId) {
            ASSERT_EQ(cached->unreadTextMessagesSummaryByUserId(userId).toString(),
                      fresh->unreadTextMessagesSummaryByUserId(userId).toString())
                << "user " << userId << " at step " << step;
        }
        for (int roomId = 1; roomId <= RoomCount; ++roomId) {
            ASSERT_EQ(cached->textMessageIdToLastModifiedMap(roomId).toString(),
                      fresh->textMessageIdToLastModifiedMap(roomId).toString())
                << "room " << roomId << " at step " << step;
            // The ends are drawn independently, so the range can be reversed; cache and SQL must
            // agree on that as well.
            const EntityIdRange range(uniform(1, int(lastId) + 1), uniform(1, int(lastId) + 1));
            ASSERT_EQ(cached->textMessageIdToLastModifiedMap(roomId, range),
                      fresh->textMessageIdToLastModifiedMap(roomId, range))
                << "room " << roomId << " at step " << step;
            for (const int pageSize : {1, 3, 100}) {
                ASSERT_EQ(cached->textMessageSummaryChecksum(roomId, pageSize).toHex(),
                          fresh->textMessageSummaryChecksum(roomId, pageSize).toHex())
                    << "room " << roomId << " page size " << pageSize << " at step " << step;
            }
            ASSERT_EQ(toStdVector(cached->selectUserIdsWhoCreatedTextMessagesInRoom(roomId)),
                      toStdVector(fresh->selectUserIdsWhoCreatedTextMessagesInRoom(roomId)))
                << "room " << roomId << " at step " << step;
            ASSERT_EQ(cached->discussionChartByRoomId(roomId).toString(), fresh->discussionChartByRoomId(roomId).toString())
                << "room " << roomId << " at step " << step;
        }
        const FlatSet<long long> ids = fresh->selectAllTextMessageIds();
        ASSERT_EQ(cached->selectTextMessagesByTextMessageIds(ids), fresh->selectTextMessagesByTextMessageIds(ids))
            << "at step " << step;
        // The next insert takes this id, so a cache that remembered the miss could fail a later
        // comparison.
        ASSERT_TRUE(cached->findTextMessageByTextMessageId(lastId + 1).isNull());
    }

    std::mt19937 random;
    qint64 lastId = 0;
};

} // namespace

TEST_P(RandomizedDifferentialTest, CachedAnswersAgreeWithTheDatabaseAfterEveryWrite)
{
    for (int step = 0; step < 300; ++step) {
        randomStep();
        // Every other step compares, so some writes land on pieces that are not loaded.
        if (step % 2 == 1)
            expectSameAnswers(step);
        // A failed ASSERT leaves only the helper it stands in, so the loop has to stop the test
        // itself.
        if (HasFatalFailure())
            return;
    }
    // Step 299 was compared too and no write came after it, so this asks pieces that were just
    // loaded, with newly drawn ranges.
    expectSameAnswers(300);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomizedDifferentialTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));
