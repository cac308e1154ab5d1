// The discussion and issue chart caches over a real store, and the byte forms of the
// snapshot tables. A row written past a cache tells whether the cache asked again.
#include "../fixtures/StorageTestKit.h"

#include "impl/StorageCacheUtil.h"
#include "impl/text_message_cache/DiscussionChartCache.h"
#include "impl/text_message_cache/IssueChartCache.h"
#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

using namespace storage_test;
using namespace storage_cache_impl;

namespace {

class ChartCachesTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        // User 1 and rooms 1 to 6. The issue chart test lists exactly these rooms to mean all of
        // them, so the two must change together.
        addUsersAndRooms(1, 6);
        m_dao = m_storage->textMessageDao();
    }

    // An issue by user 1 with parent 0, which places it at the top level.
    TextMessage issue(qint64 id, qint64 roomId)
    {
        return message(id, 1, roomId, 0, TextMessageType::Issue);
    }

    // The store's own DAO. The caches read through it, but writes made on it do not tell them
    // anything.
    TextMessageDao *m_dao = nullptr;
};

TEST_F(ChartCachesTest, DiscussionChartsAreLoadedOnceAndKeptCurrent)
{
    m_dao->insertTextMessage(message(12, 1, 5));
    DiscussionChartCache cache(m_dao);
    EXPECT_EQ(cache.discussionChartByRoomId(5).topLevelTextMessageIds(), FlatSet<long long>({12}));
    // Past the cache: not seen, so the second answer came from memory.
    m_dao->insertTextMessage(message(13, 1, 5));
    EXPECT_EQ(cache.discussionChartByRoomId(5).topLevelTextMessageIds(), FlatSet<long long>({12}));

    const TextMessage comment = message(14, 1, 5, 12);
    m_dao->insertTextMessage(comment);
    // The cache does not write the row; it is told after the store has it, and adds 14 under 12 in
    // the chart it holds.
    cache.onTextMessageInserted(comment);
    EXPECT_EQ(cache.discussionChartByRoomId(5).childrenTextMessageIds(12), FlatSet<long long>({14}));

    // A room not held is left alone and later loaded complete.
    const TextMessage elsewhere = message(15, 1, 6);
    m_dao->insertTextMessage(elsewhere);
    cache.onTextMessageInserted(elsewhere);
    EXPECT_EQ(cache.discussionChartByRoomId(6).topLevelTextMessageIds(), FlatSet<long long>({15}));

    // An update moves a comment to the top level.
    const TextMessage moved = message(14, 1, 5);
    // The new message comes first, the old one second. The store is not updated here, so the cache
    // has to work from the two messages: parent 12 in the old one, none in the new.
    cache.onTextMessageUpdated(moved, comment);
    EXPECT_FALSE(cache.discussionChartByRoomId(5).hasChildren(12));
    EXPECT_TRUE(cache.discussionChartByRoomId(5).topLevelTextMessageIds().contains(14));
    // Passed in its present form, without a parent, because that is where the chart now holds it.
    cache.onTextMessageDeleted(moved);
    EXPECT_FALSE(cache.discussionChartByRoomId(5).topLevelTextMessageIds().contains(14));
    cache.clear();
    // Reloaded from the store: 13, written past the cache, appears at last. 14 is absent because
    // its row there is still a comment under 12.
    EXPECT_EQ(cache.discussionChartByRoomId(5).topLevelTextMessageIds(), FlatSet<long long>({12, 13}));
}

TEST_F(ChartCachesTest, DiscussionChartsSurviveTheirByteForm)
{
    m_dao->insertTextMessage(message(1, 1, 1));
    m_dao->insertTextMessage(message(2, 1, 1, 1));
    m_dao->insertTextMessage(message(3, 1, 2));
    DiscussionChartCache saved(m_dao);
    // Asked for their effect: a chart has to be held before it can go into the bytes.
    saved.discussionChartByRoomId(1);
    saved.discussionChartByRoomId(2);
    saved.discussionChartByRoomId(3); // empty, still held

    DiscussionChartCache restored(m_dao);
    ASSERT_TRUE(restored.fromByteArray(saved.toByteArray()));
    // With the rows gone from the store, a reload would give empty charts for rooms 1 and 2, so
    // equal answers must come from the restored bytes.
    m_dao->deleteTextMessagesByRoomId(1);
    m_dao->deleteTextMessagesByRoomId(2);
    for (qint64 roomId : {1, 2, 3})
        EXPECT_EQ(restored.discussionChartByRoomId(roomId), saved.discussionChartByRoomId(roomId));
}

TEST_F(ChartCachesTest, UnreadableDiscussionBytesLeaveTheCacheAsItWas)
{
    m_dao->insertTextMessage(message(1, 1, 1));
    DiscussionChartCache cache(m_dao);
    cache.discussionChartByRoomId(1);
    const QByteArray before = cache.toByteArray();

    // A key followed by a value of no bytes: the pair is complete, but the value does not read as
    // a chart.
    ArgList emptyChart;
    emptyChart.appendInt64(1);
    emptyChart.appendByteArray(QByteArray());
    EXPECT_FALSE(cache.fromByteArray(emptyChart.data()));
    ArgList keyWithoutChart;
    keyWithoutChart.appendInt64(1);
    testkit::LogCapture log;
    EXPECT_FALSE(cache.fromByteArray(keyWithoutChart.data()));
    EXPECT_EQ(cache.toByteArray(), before);

    // An empty argument list is a valid form of no charts. It succeeds and replaces what was held,
    // unlike the two failures above.
    EXPECT_TRUE(cache.fromByteArray(ArgList().data()));
    EXPECT_TRUE(cache.toByteArray().isEmpty());
}

TEST_F(ChartCachesTest, IssueChartsAreSharedByEquivalentFiltersAndDroppedOnIssueChanges)
{
    m_dao->insertTextMessage(issue(1, 1));
    IssueChartCache cache(m_dao, m_storage.get());
    // One filter without limits and one naming all six rooms select the same issues, so they are
    // expected to share an entry.
    const IssueFilter anyRoom;
    const IssueFilter allRooms({}, {1, 2, 3, 4, 5, 6}, {}, {}, {}, {}, false);
    EXPECT_EQ(cache.issueChart(anyRoom).roomIds(), FlatSet<long long>({1}));

    // Issue 2 is written past the cache. A separate entry for allRooms would be loaded now and
    // show {1, 2}.
    m_dao->insertTextMessage(issue(2, 2));
    EXPECT_EQ(cache.issueChart(allRooms).roomIds(), FlatSet<long long>({1})); // the same cached entry

    // Messages that are not issues before or after the change leave the charts in place; issue 2
    // staying unseen proves there was no reload.
    const TextMessage regular = message(3, 1, 3);
    m_dao->insertTextMessage(regular);
    cache.onTextMessageInserted(regular);
    cache.onTextMessageUpdated(regular, regular);
    EXPECT_EQ(cache.issueChart(anyRoom).roomIds(), FlatSet<long long>({1}));

    // Turning a regular message into an issue drops every chart.
    cache.onTextMessageUpdated(issue(3, 3), regular);
    // The reload finds issue 2 but not room 3, because the store still has message 3 as a regular
    // one.
    EXPECT_EQ(cache.issueChart(anyRoom).roomIds(), FlatSet<long long>({1, 2}));
    // Here the cache is told before the row is deleted. That works because no chart is asked for
    // in between; such a question would load issue 2 again.
    cache.onTextMessageDeleted(issue(2, 2));
    m_dao->deleteTextMessageByTextMessageId(2);
    EXPECT_EQ(cache.issueChart(allRooms).roomIds(), FlatSet<long long>({1}));
}

TEST(StorageCacheUtilTest, FlatTableByteForm)
{
    EXPECT_TRUE(StorageCacheUtil::toByteArray(StorageCacheUtil::FlatTable()).isEmpty());
    StorageCacheUtil::FlatTable table{{1, QByteArray("abc")}};
    // Pins the exact bytes, so a changed form shows here even if writing and reading still agree
    // with each other.
    EXPECT_EQ(StorageCacheUtil::toByteArray(table).toHex(), "0801000000000000001803000000616263");

    // Starts with a row to show that a successful read replaces the target and does not merge into
    // it.
    StorageCacheUtil::FlatTable target{{7, "old"}};
    EXPECT_TRUE(StorageCacheUtil::fromByteArray(QByteArray(), &target));
    EXPECT_TRUE(target.isEmpty());

    // The same key twice is accepted, and the later value wins.
    ArgList repeated;
    repeated.appendInt64(4);
    repeated.appendByteArray("first");
    repeated.appendInt64(4);
    repeated.appendByteArray("second");
    ASSERT_TRUE(StorageCacheUtil::fromByteArray(repeated.data(), &target));
    EXPECT_EQ(target, StorageCacheUtil::FlatTable({{4, "second"}}));
}

TEST(StorageCacheUtilTest, MalformedTablesLeaveTheTargetAlone)
{
    // One malformed input with the expected return value and whether a critical message is
    // expected.
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool result;
        bool logged;
    };
    ArgList keyOnly;
    keyOnly.appendInt64(1);
    // The value is fine, but the key has the wrong integer width and is not converted.
    ArgList int32Key;
    int32Key.appendInt32(1);
    int32Key.appendByteArray("v");
    // A ByteArray element whose length runs past the end is no argument list at all.
    const QByteArray truncated = QByteArray::fromHex("1864000000616263");
    const Case cases[] = {
        {"key without value", keyOnly.data(), false, true},
        {"Int32 key", int32Key.data(), false, true},
        {"not an argument list", truncated, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StorageCacheUtil::FlatTable flat{{9, "keep"}};
        // Made anew for each case, so a message from an earlier one cannot satisfy the check.
        testkit::LogCapture log;
        EXPECT_EQ(StorageCacheUtil::fromByteArray(c.bytes, &flat), c.result);
        EXPECT_EQ(flat, c.result ? StorageCacheUtil::FlatTable() : StorageCacheUtil::FlatTable({{9, "keep"}}));
        EXPECT_EQ(!log.messages(QtCriticalMsg).isEmpty(), c.logged);
        // The nested reader gets the same bytes and has to refuse them in the same way, leaving
        // key 9 in place.
        StorageCacheUtil::NestedTable nested{{9, {{1, "keep"}}}};
        EXPECT_EQ(StorageCacheUtil::fromByteArray(c.bytes, &nested), c.result);
        EXPECT_EQ(nested.contains(9), !c.result);
    }
}

TEST(StorageCacheUtilTest, NestedTableByteForm)
{
    // An outer key with an empty inner table must survive: "known to be empty" is different from
    // "not held".
    const StorageCacheUtil::NestedTable emptyInner{{3, {}}};
    const QByteArray bytes = StorageCacheUtil::toByteArray(emptyInner);
    EXPECT_EQ(bytes.toHex(), "0803000000000000001800000000");
    StorageCacheUtil::NestedTable target;
    ASSERT_TRUE(StorageCacheUtil::fromByteArray(bytes, &target));
    EXPECT_EQ(target, emptyInner);

    // Inner key 100 occurs under both outer keys, so the values must stay apart. The target still
    // holds key 3 from above, which this read has to remove.
    const StorageCacheUtil::NestedTable full{{1, {{100, "sum-a"}, {50, "sum-b"}}}, {2, {{100, "sum-c"}}}};
    ASSERT_TRUE(StorageCacheUtil::fromByteArray(StorageCacheUtil::toByteArray(full), &target));
    EXPECT_EQ(target, full);

    // An inner table that does not read fails the whole and keeps the target.
    ArgList badInner;
    // The outer pair is well formed; the fault lies one level down, in a key without a value.
    badInner.appendInt64(5);
    ArgList keyOnly;
    keyOnly.appendInt64(1);
    badInner.appendByteArray(keyOnly.data());
    testkit::LogCapture log;
    EXPECT_FALSE(StorageCacheUtil::fromByteArray(badInner.data(), &target));
    EXPECT_EQ(target, full);
}

} // namespace
