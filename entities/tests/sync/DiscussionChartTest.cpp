/*
 * Pins how a chart of one room's messages, top-level ids plus children by parent, is written to
 * bytes, read back and updated. The tests build a chart from fixed values or by feeding messages
 * to the two modifier calls, then compare whole charts. Byte tests cover fixed hex, random charts,
 * unsorted lists and damaged input. Refusals are checked through both the resulting chart and the
 * captured log, because a refused call reports itself by a logged message.
 */
#include "DiscussionChart.h"
#include "DiscussionChartSerializer.h"
#include "TextMessage.h"

#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

// Room 3, top level {5, 9}, children {5: {6, 7}, 9: {12}}, created 5:100 6:200 7:300 9:400 12:500.
const char kChartHex[] =
    "080300000000000000120200000005000000000000000900000000000000183400000008050000000000000012020000"
    "000600000000000000070000000000000008090000000000000012010000000c00000000000000185a00000008050000"
    "000000000008640000000000000008060000000000000008c800000000000000080700000000000000082c0100000000"
    "0000080900000000000000089001000000000000080c0000000000000008f401000000000000";
// Room 3 without messages.
const char kEmptyChartHex[] = "080300000000000000120000000018000000001800000000";

DiscussionChart sampleChart()
{
    // These values have to stay in step with kChartHex, and the tree order test relies on the same
    // ids. Children are keyed by parent id, and each of the five messages has its own creation
    // time.
    return DiscussionChart(3, {5, 9}, {{5, {6, 7}}, {9, {12}}}, {{5, 100}, {6, 200}, {7, 300}, {9, 400}, {12, 500}});
}

// The default room matches sampleChart(), so a test passes roomId only when it wants a mismatch or
// another chart's room. A parentId of 0 makes a top-level message.
TextMessage message(long long id, long long parentId, long long createdUtcMillis, long long roomId = 3)
{
    return TextMessage(id, 1, roomId, parentId, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("text"), TextMessageProperties(), createdUtcMillis, createdUtcMillis);
}

} // namespace

TEST(DiscussionChartTest, ByteFormIsGolden)
{
    EXPECT_EQ(sampleChart().toByteArray().toHex(), QByteArray(kChartHex));
    EXPECT_EQ(DiscussionChart::fromByteArray(QByteArray::fromHex(kChartHex)), sampleChart());

    // A room without messages is still a real chart: it writes its room id and two empty maps,
    // unlike the null chart, which writes no bytes.
    const DiscussionChart empty(3, {}, {}, {});
    EXPECT_EQ(empty.toByteArray().toHex(), QByteArray(kEmptyChartHex));
    const DiscussionChart read = DiscussionChart::fromByteArray(QByteArray::fromHex(kEmptyChartHex));
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read, empty);
}

TEST(DiscussionChartTest, NullChartIsEmptyBytes)
{
    testkit::LogCapture log;
    EXPECT_TRUE(DiscussionChart().toByteArray().isEmpty());
    EXPECT_TRUE(DiscussionChart::fromByteArray(QByteArray()).isNull());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(DiscussionChartTest, RandomChartsRoundTrip)
{
    // The fixed seed makes each run produce the same charts, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int round = 0; round < 50; ++round) {
        DiscussionChart chart(random.bounded(1000), {}, {}, {});
        const int count = random.bounded(40);
        for (int i = 1; i <= count; ++i) {
            // About one message in three becomes a reply. The upper bound is exclusive, so message
            // 4 can get parent 1, 2 or 3, never itself or a later id. The i > 1 test keeps the
            // first message from drawing out of the empty range 1 to 1.
            const long long parent = random.bounded(3) == 0 && i > 1 ? random.bounded(1, i) : 0;
            chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(
                message(i, parent, qint64(random.generate64() >> 1), chart.roomId()));
        }
        EXPECT_EQ(DiscussionChart::fromByteArray(chart.toByteArray()), chart);
    }
}

TEST(DiscussionChartTest, UnsortedListsAreReadAsSets)
{
    // The children map travels as a flat argument list in which each parent id is followed by the
    // list of its children. Here the list 7, 6, 7 has to come back as 6, 7.
    ArgList children;
    children.appendInt64(5);
    children.appendInt64List(QList<long long>{7, 6, 7});
    ArgList args;
    args.appendInt64(3);
    args.appendInt64List(QList<long long>{9, 5, 9});
    args.appendByteArray(children.data());
    // Empty bytes stand for an empty created-time map, so this element is valid and the read
    // succeeds.
    args.appendByteArray(QByteArray());
    const DiscussionChart read = DiscussionChart::fromByteArray(args.data());
    EXPECT_EQ(read.topLevelTextMessageIds(), (FlatSet<long long>{5, 9}));
    EXPECT_EQ(read.childrenTextMessageIds(5).values(), (QList<long long>{6, 7}));
}

TEST(DiscussionChartTest, MalformedBytesGiveANullChart)
{
    const QByteArray good = QByteArray::fromHex(kChartHex);
    // Starts at 1 because zero bytes are the valid form of a null chart and log nothing, which
    // would break the count of one critical message per cut.
    for (qsizetype length = 1; length < good.size(); ++length) {
        testkit::LogCapture log;
        EXPECT_TRUE(DiscussionChart::fromByteArray(good.left(length)).isNull()) << length;
        EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1) << length;
    }
    // A children map whose list is missing.
    ArgList children;
    // The id takes index 0, so the reader looks for its list at index 1 and names that index in
    // the error.
    children.appendInt64(5);
    ArgList args;
    args.appendInt64(3);
    args.appendInt64List(QList<long long>{5});
    args.appendByteArray(children.data());
    args.appendByteArray(QByteArray());
    testkit::LogCapture log;
    EXPECT_TRUE(DiscussionChart::fromByteArray(args.data()).isNull());
    EXPECT_TRUE(log.contains("\"Cannot read QList<qint64> by index 1\""));

    // The children map is decoded before the created-time map is read: a broken map is
    // reported as such, even when the created-time element is missing too.
    ArgList noCreatedTimes;
    noCreatedTimes.appendInt64(3);
    noCreatedTimes.appendInt64List(QList<long long>{5});
    noCreatedTimes.appendByteArray(children.data());
    // The capture still holds the previous failure, and the comparison below demands exactly one
    // message.
    log.clear();
    EXPECT_TRUE(DiscussionChart::fromByteArray(noCreatedTimes.data()).isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"\"Cannot read QList<qint64> by index 1\""});
}

TEST(DiscussionChartTest, MapReadersLeaveTheTargetOnFailure)
{
    DiscussionChart::ChildrenMap children{{1, {2}}};
    DiscussionChart::CreatedUtcMillisMap created{{1, 2}};
    ArgList bad;
    bad.appendInt64(5);
    // A bool follows the id where one reader needs a list and the other a 64-bit integer, so the
    // same bytes fail for both map types. The pointer type selects the reader.
    bad.appendBool(true);
    EXPECT_FALSE(DiscussionChartSerializer::fromByteArray(bad.data(), &children));
    EXPECT_FALSE(DiscussionChartSerializer::fromByteArray(bad.data(), &created));
    EXPECT_EQ(children, (DiscussionChart::ChildrenMap{{1, {2}}}));
    EXPECT_EQ(created, (DiscussionChart::CreatedUtcMillisMap{{1, 2}}));
    // Empty bytes are a success, and success replaces the old content: the entry 1 to 2 that
    // survived the failed read is gone afterwards.
    EXPECT_TRUE(DiscussionChartSerializer::fromByteArray(QByteArray(), &children));
    EXPECT_TRUE(children.isEmpty());
}

TEST(DiscussionChartTest, InsertingAndDeleting)
{
    DiscussionChart chart(3, {}, {}, {});
    // The parent, message 5, has not been seen yet. It is entered as top level so that its child
    // can be reached, but it gets no creation time until its own message arrives.
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(6, 5, 60));
    EXPECT_EQ(chart.topLevelTextMessageIds(), (FlatSet<long long>{5}));
    EXPECT_EQ(chart.childrenTextMessageIds(5), (FlatSet<long long>{6}));
    EXPECT_EQ(chart.textMessageIdToCreatedUtcMillisMap(), (DiscussionChart::CreatedUtcMillisMap{{6, 60}}));

    const DiscussionChart once = chart;
    // Repeating an insert must change nothing, since the same call serves for inserts and updates.
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(6, 5, 60));
    EXPECT_EQ(chart, once);

    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(7, 5, 70));
    chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message(6, 5, 60));
    EXPECT_TRUE(chart.hasChildren(5));
    // Removing the last child must also end hasChildren(5), while asking for the children of 5
    // still yields an empty set.
    chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message(7, 5, 70));
    EXPECT_FALSE(chart.hasChildren(5));
    EXPECT_TRUE(chart.childrenTextMessageIds(5).isEmpty());
}

TEST(DiscussionChartTest, DeletedTopLevelKeepsItsChildrenOutOfTreeOrder)
{
    DiscussionChart chart = sampleChart();
    EXPECT_EQ(chart.allTextMessageIdsSortedInTreeOrder(), (QList<long long>{5, 6, 7, 9, 12}));
    // Deleting 5 takes it off the top level but leaves 6 and 7 stored under it. Tree order walks
    // down from the top-level ids, so those two are no longer reached and 9, 12 remain.
    chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message(5, 0, 100));
    EXPECT_TRUE(chart.hasChildren(5));
    EXPECT_EQ(chart.allTextMessageIdsSortedInTreeOrder(), (QList<long long>{9, 12}));
}

TEST(DiscussionChartTest, RefusedModifications)
{
    DiscussionChart chart = sampleChart();
    {
        testkit::LogCapture log;
        // Room 4 differs from the chart's room 3, so both calls are expected to log and leave the
        // chart equal to a fresh sample.
        chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(20, 0, 1, 4));
        chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message(5, 0, 1, 4));
        EXPECT_EQ(log.messages(QtCriticalMsg), (QStringList{"Wrong roomId", "Wrong roomId"}));
        EXPECT_EQ(chart, sampleChart());
    }
    // A null chart refuses changes even for a first message; it has to be created with a room
    // before it can be filled.
    DiscussionChart null;
    testkit::LogCapture log;
    null.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message(1, 0, 1, 0));
    EXPECT_TRUE(log.contains("The modifier method cannot be called on a null DiscussionChart."));
    EXPECT_EQ(null, DiscussionChart());
}

TEST(DiscussionChartTest, ToString)
{
    const DiscussionChart chart(3, {5, 9}, {{5, {6, 7}}}, {});
    EXPECT_EQ(chart.toString(), "DiscussionChart[m_roomId=3, m_topLevelTextMessageIds={5,9}, 5={6,7}]");
}
