// TEXT_MESSAGE: writes, lookups, paging and the aggregates.
#include "../fixtures/StorageTestKit.h"

#include "misc/DataLayerException.h"
#include "serialization/ArgList.h"
#include "sqlite/SQLiteDatabase.h"
#include "testkit/LogCapture.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <limits>

using namespace storage_test;

namespace {

// Checks the message store from single writes up to the results built over many messages: pages,
// id-to-time maps, checksums, unread summaries, charts and meeting slots. SetUp() provides three
// users and three rooms but no messages, and each test stores a small known set and compares the
// DAO's answers with values worked out beside it. Writes made in one turn of the event loop share
// a transaction that the DAO can already read, but another connection sees them only after
// nextTurn(). In calls to message() the arguments start with id, author, room and parent, where
// parent 0 makes a top-level message.
class TextMessageTableTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        // Only ids 1 to 3 exist for users and rooms, so the tests use 42 as a missing author or
        // room.
        addUsersAndRooms(3, 3);
        m_dao = m_storage->textMessageDao();
    }

    static FlatSet<long long> idsOf(const TextMessageSet &messages) { return messages.textMessageIds(); }

    // Both ends are included; if last is below first, the set is empty.
    static FlatSet<long long> range(long long first, long long last)
    {
        FlatSet<long long> ids;
        for (long long id = first; id <= last; ++id)
            ids.insert(id);
        return ids;
    }

    static TextMessageProperties issueProperties(IssueStatus status, const FlatSet<long long> &assignees)
    {
        TextMessageProperties properties;
        properties.setIssueStatus(status);
        properties.setIssueAssignees(assignees);
        return properties;
    }

    // The page checksum computed independently: SHA-1 over the SHA-1 of each page of
    // little-endian (id, time) pairs.
    static QByteArray expectedChecksum(const QList<QPair<qint64, qint64>> &entries, int pageSize)
    {
        // A page size below 1 counts as 1, which also keeps the loop below advancing. With 250
        // entries, size 100 gives pages of 100, 100 and 50, so three 20-byte digests are hashed at
        // the end. Size 0 gives 250 pages of one entry.
        const int size = pageSize < 1 ? 1 : pageSize;
        QByteArray pageDigests;
        for (int start = 0; start < entries.size(); start += size) {
            QCryptographicHash page(QCryptographicHash::Sha1);
            // The minimum stops the last page at the end of the list when it is not full.
            for (int i = start; i < qMin(start + size, int(entries.size())); ++i) {
                for (qint64 value : {entries[i].first, entries[i].second}) {
                    // The byte order is fixed so that the digest is the same on every host. Each
                    // entry adds 16 bytes, first the id and then the time.
                    const qint64 le = qToLittleEndian(value);
                    page.addData(QByteArrayView(reinterpret_cast<const char *>(&le), 8));
                }
            }
            pageDigests += page.result();
        }
        return QCryptographicHash::hash(pageDigests, QCryptographicHash::Sha1);
    }

    TextMessageDao *m_dao = nullptr;
};

TEST_F(TextMessageTableTest, WritesAndLookups)
{
    EXPECT_EQ(m_dao->textMessageCount(), 0);
    TextMessage first = message(1, 1, 1);
    // Text outside ASCII must come back unchanged from the database.
    first.setText(QStringLiteral("Ünïcødé 文字"));
    m_dao->insertTextMessage(first);
    EXPECT_EQ(m_dao->findTextMessageByTextMessageId(1), first);
    // The plain insert treats a taken id as an error, unlike insertTextMessageUnlessStored().
    EXPECT_THROW(m_dao->insertTextMessage(first), DataLayerException);
    EXPECT_THROW(m_dao->insertTextMessage(message(2, 1, 42)), DataLayerException);

    TextMessage changed = first;
    changed.setText(QStringLiteral("changed"));
    changed.setLastModifiedUtcMillis(99999);
    m_dao->updateTextMessage(changed);
    EXPECT_EQ(m_dao->findTextMessageByTextMessageId(1), changed);
    m_dao->updateTextMessage(message(77, 1, 1)); // no row: nothing happens
    EXPECT_TRUE(m_dao->findTextMessageByTextMessageId(77).isNull());

    // Message 2 is a comment on message 1, so message 1 remains the last top-level message of room
    // 1 although 2 is newer.
    m_dao->insertTextMessage(message(2, 2, 1, 1));
    m_dao->insertTextMessage(message(3, 1, 2));
    EXPECT_EQ(m_dao->lastTextMessageByUserIdAndRoomId(1, 1).textMessageId(), 1);
    EXPECT_EQ(m_dao->lastTopLevelTextMessageInRoom(1).textMessageId(), 1);
    EXPECT_EQ(m_dao->selectAllTextMessageIds(), FlatSet<long long>({1, 2, 3}));
    EXPECT_EQ(m_dao->selectTextMessageIdsByUserId(1), FlatSet<long long>({1, 3}));
    EXPECT_EQ(m_dao->selectTextMessageIdsByUserIdAndRoomId(1, 2), FlatSet<long long>({3}));
    // The unknown id 50 is skipped, and the order of the ids asked for does not matter.
    EXPECT_EQ(idsOf(m_dao->selectTextMessagesByTextMessageIds({3, 1, 50})), FlatSet<long long>({1, 3}));
    EXPECT_TRUE(m_dao->selectTextMessagesByTextMessageIds({}).isEmpty());
    EXPECT_EQ(m_dao->selectUserIdsWhoCreatedTextMessagesInRoom(1), FlatSet<long long>({1, 2}));
    EXPECT_EQ(m_dao->textMessageCount(), 3);

    // Each delete takes away one message: user 2 wrote message 2, room 2 holds message 3, and
    // message 1 goes by its id.
    m_dao->deleteTextMessagesByUserId(2);
    EXPECT_EQ(m_dao->selectAllTextMessageIds(), FlatSet<long long>({1, 3}));
    m_dao->deleteTextMessagesByRoomId(2);
    EXPECT_EQ(m_dao->selectAllTextMessageIds(), FlatSet<long long>({1}));
    m_dao->deleteTextMessageByTextMessageId(1);
    EXPECT_EQ(m_dao->textMessageCount(), 0);
}

// The single-statement writes tell whether they wrote the row; a missing author or room
// still fails as with the plain insert.
TEST_F(TextMessageTableTest, InsertUnlessStoredAndUpdateReportTheRowWritten)
{
    EXPECT_TRUE(m_dao->insertTextMessageUnlessStored(message(1, 1, 1)));
    EXPECT_EQ(m_dao->findTextMessageByTextMessageId(1), message(1, 1, 1));
    TextMessage other = message(1, 2, 2);
    other.setText(QStringLiteral("other"));
    // Id 1 is taken, so the call returns false and the stored row keeps its author, room and text.
    EXPECT_FALSE(m_dao->insertTextMessageUnlessStored(other));
    EXPECT_EQ(m_dao->findTextMessageByTextMessageId(1), message(1, 1, 1));
    // A false result means only that the id is already stored. A missing room or author must still
    // throw, or the caller would take a lost message for a stored one.
    EXPECT_THROW(m_dao->insertTextMessageUnlessStored(message(2, 1, 42)), DataLayerException);
    EXPECT_THROW(m_dao->insertTextMessageUnlessStored(message(3, 42, 1)), DataLayerException);
    EXPECT_TRUE(m_dao->findTextMessageByTextMessageId(2).isNull());

    // The update may change author and room as well: message 1 moves from user 1 in room 1 to user
    // 2 in room 2.
    EXPECT_TRUE(m_dao->updateTextMessage(other));
    EXPECT_EQ(m_dao->findTextMessageByTextMessageId(1), other);
    // The same values again still rewrite the row.
    EXPECT_TRUE(m_dao->updateTextMessage(other));
    // An update without a matching row returns false and does not insert one, as the count below
    // confirms.
    EXPECT_FALSE(m_dao->updateTextMessage(message(77, 1, 1)));
    EXPECT_EQ(m_dao->textMessageCount(), 1);
}

TEST_F(TextMessageTableTest, NewestIdOfEachRoom)
{
    m_dao->insertTextMessage(message(1, 1, 1));
    m_dao->insertTextMessage(message(3, 1, 1));
    m_dao->insertTextMessage(message(5, 2, 1, 1)); // a comment counts too
    m_dao->insertTextMessage(message(4, 1, 2));
    // Room 3 has a message but is not asked about below, while room 7 is asked about and has none.
    m_dao->insertTextMessage(message(9, 1, 3));
    // Commits the five messages, so that the inspector's counts below start from a known 5.
    nextTurn();
    // Rooms without messages, or not asked about, are missing.
    EXPECT_EQ(m_dao->lastTextMessageIdsByRoomIds({1, 2, 7}), (QMap<qint64, qint64>{{1, 5}, {2, 4}}));
    EXPECT_TRUE(m_dao->lastTextMessageIdsByRoomIds({}).isEmpty());

    // Inside the turn's write transaction the unwritten row counts, and the transaction
    // stays open until the turn ends.
    m_dao->insertTextMessage(message(8, 1, 2));
    EXPECT_EQ(m_dao->lastTextMessageIdsByRoomIds({2}), (QMap<qint64, qint64>{{2, 8}}));
    // The DAO has just returned message 8, yet the inspector still counts 5 rows. The lookup must
    // therefore read inside the open transaction without committing it.
    EXPECT_EQ(inspector().count(QStringLiteral("TEXT_MESSAGE")), 5);
    nextTurn();
    EXPECT_EQ(inspector().count(QStringLiteral("TEXT_MESSAGE")), 6);
}

// The parents 1 and 2 are not stored, yet the inserts succeed: a comment may name a parent that is
// missing.
TEST_F(TextMessageTableTest, TopLevelOnlyRoomHasNoLastTopLevelWhenAllAreComments)
{
    m_dao->insertTextMessage(message(5, 1, 1, 1));
    m_dao->insertTextMessage(message(6, 1, 1, 2));
    EXPECT_TRUE(m_dao->lastTopLevelTextMessageInRoom(1).isNull());
}

TEST_F(TextMessageTableTest, RangeDeleteIncludesBothBounds)
{
    // Id 15 goes to room 2. It lies inside the deleted range but must survive, because the delete
    // is limited to room 1.
    for (int id = 8; id <= 22; ++id)
        m_dao->insertTextMessage(message(id, 1, id == 15 ? 2 : 1));
    m_dao->deleteTextMessagesByRoomIdAndTextMessageIdRange(1, EntityIdRange(10, 20));
    EXPECT_EQ(m_dao->selectAllTextMessageIds(), FlatSet<long long>({8, 9, 15, 21, 22}));
}

// Room 1 gets ids 1 to 70. The multiples of 7 are comments on message 3 by user 1, and the others
// are top-level messages by user 2.
TEST_F(TextMessageTableTest, Paging)
{
    // Room 1: top-level messages 1..60 with a comment on 10 after every tenth message.
    for (int id = 1; id <= 70; ++id)
        m_dao->insertTextMessage(id % 7 == 0 ? message(id, 1, 1, 3) : message(id, 2, 1));
    // Has the highest id but lies in room 2, so it must not turn up in any page of room 1.
    m_dao->insertTextMessage(message(71, 1, 2));

    // The arguments are room, parent, the id to page back from, and the limit. Id 70 itself is not
    // included. Counting down from 69 and passing over the comments 63, 56 and 49, the twentieth
    // id is 47.
    const TextMessageSet previous = m_dao->selectPreviousTextMessagesInRoom(1, 0, 70, 20);
    FlatSet<long long> expectedPrevious;
    for (int id = 69; expectedPrevious.size() < 20; --id) {
        if (id % 7 != 0)
            expectedPrevious.insert(id);
    }
    EXPECT_EQ(idsOf(previous), expectedPrevious);
    // The page keeps the newest 20 messages but lists them in ascending order, so its first entry
    // is the lowest id, 47.
    EXPECT_EQ(previous.at(0).textMessageId(), expectedPrevious.values().first());

    // The latest messages are taken without regard to the parent: 70 is a comment and is still
    // returned.
    EXPECT_EQ(idsOf(m_dao->selectLatestTextMessagesInRoom(1, 0, 1)), FlatSet<long long>({70}));
    EXPECT_EQ(idsOf(m_dao->selectLatestTextMessagesInRoom(1, 0, 50)), range(21, 70));
    // The middle argument is an exclusive lower bound, so 65 itself is missing and the limit of 50
    // is not reached.
    EXPECT_EQ(idsOf(m_dao->selectLatestTextMessagesInRoom(1, 65, 50)), range(66, 70));
    // Pages forward through the comments on message 3. The start id 7 is itself excluded, and a
    // limit of -1 returns the whole rest.
    EXPECT_EQ(idsOf(m_dao->selectNextTextMessagesInRoom(1, 3, 7, -1)),
              FlatSet<long long>({14, 21, 28, 35, 42, 49, 56, 63, 70}));
    // Parent 0 asks for top-level messages only, so the comment 63 is passed over and the third
    // result is 64.
    EXPECT_EQ(idsOf(m_dao->selectNextTextMessagesInRoom(1, 0, 60, 3)), FlatSet<long long>({61, 62, 64}));
}

TEST_F(TextMessageTableTest, IdToLastModifiedMapsAndSummaryChecksum)
{
    QList<QPair<qint64, qint64>> entries;
    for (int id = 1; id <= 250; ++id) {
        // The last argument is the modification time, 7 times the id, so message 250 has 1750 in
        // the map.
        m_dao->insertTextMessage(message(id, 1, 1, 0, TextMessageType::Regular, -1, 7 * id));
        entries.append({id, 7 * id});
    }
    // Lies in room 2 and must affect neither the map nor the checksum of room 1.
    m_dao->insertTextMessage(message(251, 1, 2));
    const EntityIdToLastModifiedMap map = m_dao->textMessageIdToLastModifiedMap(1);
    EXPECT_EQ(map.size(), 250);
    EXPECT_EQ(map.value(250), 1750);
    // Both bounds of the id range belong to the result.
    EXPECT_EQ(m_dao->textMessageIdToLastModifiedMap(1, EntityIdRange(10, 12)),
              EntityIdToLastModifiedMap({{10, 70}, {11, 77}, {12, 84}}));
    EXPECT_EQ(m_dao->textMessageSummaryChecksum(1, 100), expectedChecksum(entries, 100));
    // Page size 0 must be handled like 1, as in expectedChecksum().
    EXPECT_EQ(m_dao->textMessageSummaryChecksum(1, 0), expectedChecksum(entries, 0));
    // Room 3 has no messages, so the outer hash runs over no page digests at all.
    EXPECT_EQ(m_dao->textMessageSummaryChecksum(3, 100), QCryptographicHash::hash({}, QCryptographicHash::Sha1));
}

TEST_F(TextMessageTableTest, ReadTimestampsLeaveLastModifiedAndChecksumAlone)
{
    for (int id = 1; id <= 4; ++id)
        m_dao->insertTextMessage(message(id, 1, 1));
    // Taken before any read mark, because marking messages as read must not look like a change to
    // whoever compares checksums.
    const QByteArray checksum = m_dao->textMessageSummaryChecksum(1, 2);
    // Marks messages as read by user 2 at time 5000. The unknown id 99 is ignored.
    m_dao->setTextMessageReadTimestampsByTextMessageIds({1, 2, 99}, 2, 5000);
    // An explicit second mark replaces the earlier time, so message 2 ends with 6000.
    m_dao->setTextMessageReadTimestampsByTextMessageIds({2}, 2, 6000);
    EXPECT_EQ(m_dao->textMessageSummaryChecksum(1, 2), checksum);
    const TextMessage second = m_dao->findTextMessageByTextMessageId(2);
    EXPECT_EQ(second.lastModifiedUtcMillis(), message(2, 1, 1).lastModifiedUtcMillis());
    EXPECT_EQ(second.properties().textMessageReadTimestamps().userIdToReadUtcMillis().value(2), 6000);

    // Returns only the ids it newly marked. Messages 1 and 2 already have a time for user 2 and
    // keep it, as message 1 shows with 5000 below, and a repeated call finds nothing left to mark.
    EXPECT_EQ(m_dao->setReadTimestampsForUnreadTextMessagesInRoom(1, 2, 7000), FlatSet<long long>({3, 4}));
    EXPECT_EQ(m_dao->findTextMessageByTextMessageId(1).properties().textMessageReadTimestamps().userIdToReadUtcMillis().value(2), 5000);
    EXPECT_TRUE(m_dao->setReadTimestampsForUnreadTextMessagesInRoom(1, 2, 8000).isEmpty());
}

TEST_F(TextMessageTableTest, UnreadSummaryCoversTheUsersRoomsOnly)
{
    // Without a relation to any room the summary is empty.
    EXPECT_TRUE(m_dao->unreadTextMessagesSummaryByUserId(2).unreadTextMessageIdsByRoomIdMap().isEmpty());
    auto *relations = m_storage->userToRoomRelationDao();
    relations->insertOrReplaceUserToRoomRelation(UserToRoomRelation(2, 1, UserToRoomRelationProperties()));
    relations->insertOrReplaceUserToRoomRelation(UserToRoomRelation(2, 2, UserToRoomRelationProperties()));
    // The formula puts ids 1 and 2 in room 1, 3 and 4 in room 2, and 5 and 6 in room 3. User 2 is
    // related to rooms 1 and 2 only, so 5 and 6 must not be reported. Message 2 is a comment and
    // counts as unread like the others.
    for (int id = 1; id <= 6; ++id)
        m_dao->insertTextMessage(message(id, 1, (id - 1) / 2 + 1, id == 2 ? 1 : 0));
    m_dao->setTextMessageReadTimestampsByTextMessageIds({3}, 2, 10);
    const UnreadTextMessagesSummary summary = m_dao->unreadTextMessagesSummaryByUserId(2);
    EXPECT_EQ(summary.userId(), 2);
    EXPECT_EQ(summary.unreadTextMessageIdsByRoomIdMap(),
              (QMap<qint64, FlatSet<qint64>>{{1, FlatSet<qint64>({1, 2})}, {2, FlatSet<qint64>({4})}}));
}

TEST_F(TextMessageTableTest, TopLevelIdRangeOfATimeRange)
{
    m_dao->insertTextMessage(message(1, 1, 1, 0, TextMessageType::Regular, 100));
    // A comment inside the time range; only top-level messages may decide the bounds.
    m_dao->insertTextMessage(message(2, 1, 1, 1, TextMessageType::Regular, 150));
    m_dao->insertTextMessage(message(3, 1, 1, 0, TextMessageType::Regular, 200));
    m_dao->insertTextMessage(message(4, 1, 1, 0, TextMessageType::Regular, 300));
    // The start time is included and the end time is not: message 1 at 100 belongs to the range,
    // message 4 at 300 does not, so the last id is 3.
    EXPECT_EQ(m_dao->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(1, TimeRange(100, 300)),
              EntityIdRange(1, 3));
    // Nothing inside, messages on both sides: the bounds cross.
    EXPECT_EQ(m_dao->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(1, TimeRange(210, 290)),
              EntityIdRange(4, 3));
    // No top-level message was created at 400 or later, so there is no first id and the range is
    // null. Callers must tell this apart from the crossed range above, which is also empty.
    EXPECT_TRUE(m_dao->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(1, TimeRange(400, 500)).isNull());
}

TEST_F(TextMessageTableTest, DiscussionChart)
{
    m_dao->insertTextMessage(message(12, 1, 1, 0, TextMessageType::Regular, 5));
    m_dao->insertTextMessage(message(13, 1, 1, 12, TextMessageType::Regular, 6));
    // The parent 40 is not stored. The chart still lists 14 under 40 and does not count it as a
    // top-level message.
    m_dao->insertTextMessage(message(14, 1, 1, 40, TextMessageType::Regular, 7));
    const DiscussionChart chart = m_dao->discussionChartByRoomId(1);
    EXPECT_EQ(chart.topLevelTextMessageIds(), FlatSet<long long>({12}));
    EXPECT_EQ(chart.childrenTextMessageIds(12), FlatSet<long long>({13}));
    EXPECT_EQ(chart.childrenTextMessageIds(40), FlatSet<long long>({14}));
    EXPECT_EQ(chart.textMessageIdToCreatedUtcMillisMap().value(13), 6);
    // A room without messages gives a chart that is empty but not null.
    const DiscussionChart empty = m_dao->discussionChartByRoomId(2);
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.topLevelTextMessageIds().isEmpty());
}

TEST_F(TextMessageTableTest, IssueChartAppliesTheFilter)
{
    m_dao->insertTextMessage(message(1, 1, 1, 0, TextMessageType::Issue, -1, -1, issueProperties(IssueStatus::ToDo, {})));
    m_dao->insertTextMessage(
        message(2, 2, 1, 0, TextMessageType::Issue, -1, -1, issueProperties(IssueStatus::Done, {3})));
    m_dao->insertTextMessage(
        message(3, 1, 2, 0, TextMessageType::Issue, -1, -1, issueProperties(IssueStatus::ToDo, {2, 3})));
    // A regular message, which must appear neither in the chart nor in the selection by type at
    // the end.
    m_dao->insertTextMessage(message(4, 1, 1));

    const IssueChart all = m_dao->issueChart(IssueFilter());
    EXPECT_EQ(all.textMessageIdsByIssueStatus(IssueStatus::ToDo), FlatSet<long long>({1, 3}));
    EXPECT_EQ(all.textMessageIdsByIssueStatus(IssueStatus::Done), FlatSet<long long>({2}));
    EXPECT_EQ(all.textMessageIdsByIssueStatusMap().size(), 2);
    EXPECT_EQ(all.roomIds(), FlatSet<long long>({1, 2}));
    EXPECT_EQ(all.userIds(), FlatSet<long long>({1, 2}));
    EXPECT_EQ(all.assigneesUserIds(), FlatSet<long long>({2, 3}));

    // An empty set in the filter puts no limit on that field, so each call below narrows the
    // result by just what it passes.
    const auto filter = [](const FlatSet<long long> &rooms, const FlatSet<long long> &assignees, bool unassigned) {
        return IssueFilter({}, rooms, assignees, {}, {}, {}, unassigned);
    };
    EXPECT_EQ(m_dao->issueChart(filter({1}, {}, false)).textMessageIdsByIssueStatus(IssueStatus::ToDo),
              FlatSet<long long>({1}));
    // Only issue 1 has no assignees. The Done issue 2 is assigned to user 3 and drops out.
    const IssueChart unassignedOnly = m_dao->issueChart(filter({}, {}, true));
    EXPECT_EQ(unassignedOnly.textMessageIdsByIssueStatus(IssueStatus::ToDo), FlatSet<long long>({1}));
    EXPECT_TRUE(unassignedOnly.textMessageIdsByIssueStatus(IssueStatus::Done).isEmpty());
    // One matching assignee is enough: issue 3 is assigned to users 2 and 3. The rooms of the
    // chart come from the issues that passed the filter, so room 1 is gone.
    const IssueChart ofTwo = m_dao->issueChart(filter({}, {2}, false));
    EXPECT_EQ(ofTwo.textMessageIdsByIssueStatus(IssueStatus::ToDo), FlatSet<long long>({3}));
    EXPECT_EQ(ofTwo.roomIds(), FlatSet<long long>({2}));
    EXPECT_EQ(m_dao->selectTextMessagesByRoomIdsAndTextMessageType({1, 2}, TextMessageType::Issue).size(), 3);
}

// The meeting slots read from the id, room and properties columns alone are those of
// the messages the full query builds: for slots of every kind, for comments, next to
// other properties, and for properties bytes that do not decode.
TEST_F(TextMessageTableTest, MeetingSlotsAreThoseOfTheDecodedMeetings)
{
    // The slots are sorted before comparing, so the test does not depend on the order in which the
    // slot query returns them. The expected list is left as it comes from the full query.
    const auto byId = [](QList<MeetingSlot> slotList) {
        std::sort(slotList.begin(), slotList.end(),
                  [](const MeetingSlot &a, const MeetingSlot &b) { return a.textMessageId < b.textMessageId; });
        return slotList;
    };
    // Each slot lasts one hour, 3600000 milliseconds; only the start varies.
    const auto slot = [](qint64 start) {
        TextMessageProperties properties;
        properties.setDateTimeDuration(DateTimeDuration(start, 3600000));
        return properties;
    };
    // Puts the slot among several other properties, so the slot reader has to step over them to
    // find it.
    TextMessageProperties rich = slot(5000);
    TextMessageReadTimestamps read;
    read.insert(2, 777);
    rich.setTextMessageReadTimestamps(read);
    rich.setPriority(TextMessagePriority::High);
    rich.setIssueAssignees({1, 2});
    rich.setRepliedToTextMessageId(3);
    const auto meeting = [&](qint64 id, qint64 roomId, const TextMessageProperties &properties, qint64 parentId = 0) {
        m_dao->insertTextMessage(message(id, 1, roomId, parentId, TextMessageType::Meeting, -1, -1, properties));
    };
    meeting(1, 1, slot(9 * 3600000));
    meeting(2, 2, slot(9 * 3600000));
    meeting(3, 1, TextMessageProperties());
    // The start is negative, one day before the epoch, so the sign must survive the reading.
    meeting(4, 2, slot(-86400000));
    // The largest start there is: adding the duration would overflow a qint64, so the slot has to
    // be kept as start and duration.
    meeting(5, 1, slot(std::numeric_limits<qint64>::max()));
    meeting(6, 1, slot(8 * 3600000), 1);
    meeting(7, 2, rich);
    // Has a slot but is not a meeting, so it must not be returned.
    m_dao->insertTextMessage(message(8, 1, 1, 0, TextMessageType::Regular, -1, -1, slot(1)));
    // Room 3 is not in the sets {1, 2} and {2} used below.
    meeting(9, 3, slot(2));
    // These eight rows start out valid; their properties are overwritten with raw bytes further
    // down.
    for (qint64 id = 10; id <= 17; ++id)
        meeting(id, 1, slot(100 + id));
    // The rows must be committed before the second connection can see and update them.
    nextTurn();

    // Properties written beside the store: empty, NULL, garbage, cut short, the slot under
    // another type, the slot twice, a slot of the wrong length, a bad pair after the slot.
    const auto valueOf = [](const QByteArray &bytes) {
        ArgList value;
        value.appendByteArray(bytes);
        return value.data();
    };
    const QByteArray goodSlot = DateTimeDuration(123456, 60000).toByteArray();
    // Two pairs with the same key. The later one, starting at 123456, has to win, as it does in
    // the full decoding.
    ArgList twice;
    twice.appendInt16(7);
    twice.appendByteArray(valueOf(DateTimeDuration(1, 1).toByteArray()));
    twice.appendInt16(7);
    twice.appendByteArray(valueOf(goodSlot));
    // Uses the slot's key but holds an int64 where a byte array is expected.
    ArgList wrongType;
    wrongType.appendInt16(7);
    ArgList int64Value;
    int64Value.appendInt64(5);
    wrongType.appendByteArray(int64Value.data());
    // The wrapping is intact, but the slot inside is cut to 15 bytes, so the failure comes only
    // when the slot itself is decoded.
    ArgList shortSlot;
    shortSlot.appendInt16(7);
    shortSlot.appendByteArray(valueOf(goodSlot.left(15)));
    // Starts as a copy of the two good pairs, so the reader meets the unreadable value only after
    // it has already found a slot.
    ArgList badPair = twice;
    badPair.appendInt16(3);
    badPair.appendByteArray(QByteArray("\x06\x07", 2));
    const QList<QPair<qint64, QString>> raw = {
        {10, QStringLiteral("x''")},
        {11, QStringLiteral("NULL")},
        {12, QStringLiteral("x'DEADBEEF'")},
        {13, QStringLiteral("x'") + QString::fromLatin1(slot(42).toByteArray().left(9).toHex()) + QStringLiteral("'")},
        {14, QStringLiteral("x'") + QString::fromLatin1(wrongType.data().toHex()) + QStringLiteral("'")},
        {15, QStringLiteral("x'") + QString::fromLatin1(twice.data().toHex()) + QStringLiteral("'")},
        {16, QStringLiteral("x'") + QString::fromLatin1(shortSlot.data().toHex()) + QStringLiteral("'")},
        {17, QStringLiteral("x'") + QString::fromLatin1(badPair.data().toHex()) + QStringLiteral("'")},
    };
    {
        // Writes with plain SQL, because the DAO would encode the properties itself and could not
        // produce such bytes. The connection closes with this block, before the reads below.
        SQLiteDatabase writer(m_path);
        for (const auto &[id, literal] : raw)
            writer.exec(QStringLiteral("UPDATE TEXT_MESSAGE SET PROPERTIES = %1 WHERE TEXT_MESSAGE_ID = %2")
                            .arg(literal)
                            .arg(id));
    }

    // Runs the comparison for two rooms, for one room and for an empty set. In each case the full
    // query defines the expected result.
    for (const FlatSet<long long> &rooms : {FlatSet<long long>{1, 2}, FlatSet<long long>{2}, FlatSet<long long>{}}) {
        SCOPED_TRACE(rooms.size());
        QList<MeetingSlot> expected;
        QStringList expectedLog;
        {
            // The inner block ends this capture before the second one starts, so the messages of
            // the two readers stay apart.
            testkit::LogCapture log;
            for (const TextMessage &decoded :
                 m_dao->selectTextMessagesByRoomIdsAndTextMessageType(rooms, TextMessageType::Meeting))
                expected.append(
                    MeetingSlot{decoded.textMessageId(), decoded.roomId(), decoded.properties().dateTimeDuration()});
            expectedLog = log.messages(QtCriticalMsg);
        }
        testkit::LogCapture log;
        EXPECT_EQ(byId(m_dao->selectMeetingSlotsByRoomIds(rooms)), expected);
        // Both readers must also report undecodable properties with the same critical messages in
        // the same order, not just return equal slots.
        EXPECT_EQ(log.messages(QtCriticalMsg), expectedLog);
    }
    const QList<MeetingSlot> both = byId(m_dao->selectMeetingSlotsByRoomIds({1, 2}));
    // Rooms 1 and 2 hold the meetings 1 to 7 and 10 to 17, which makes 15; 8 is not a meeting and
    // 9 is in room 3. ASSERT stops the test here on a mismatch, since the indexes below rely on
    // this count.
    ASSERT_EQ(both.size(), 15);
    EXPECT_EQ(both.at(1).textMessageId, 2);
    EXPECT_EQ(both.at(1).roomId, 2);
    EXPECT_EQ(both.at(2).dateTimeDuration, DateTimeDuration()) << "a meeting without a slot";
    EXPECT_EQ(both.at(3).dateTimeDuration, DateTimeDuration(-86400000, 3600000));
    // Ids 8 and 9 are absent, so from index 7 on the id is the index plus 3: index 12 is message
    // 15 and index 13 is message 16.
    EXPECT_EQ(both.at(12).dateTimeDuration, DateTimeDuration(123456, 60000)) << "the later slot of two";
    EXPECT_EQ(both.at(13).dateTimeDuration, DateTimeDuration()) << "a slot of the wrong length";
}

} // namespace
