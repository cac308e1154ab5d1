/*
 * Pins the byte form in which a map from text message ids to read timestamps is stored, and how
 * LocalDataItem reads it back. The payload is two int64 lists, ids first and timestamps second,
 * matched by position. Some tests go from the setter through the bytes to the getter, while others
 * hand ArgList bytes straight to the getter. Broken payloads and a wrong data type give an empty
 * map plus a log message, so the captured log is checked together with the returned map.
 */
#include "LocalDataItem.h"

#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

// ids 3, 7, 9 with the timestamps 30, 70, 90.
const char kReadTimestampsHex[] =
    "120300000003000000000000000700000000000000090000000000000012030000001e0000000000000046000000000000"
    "005a00000000000000";

LocalDataItem itemWithData(const QByteArray &data)
{
    return LocalDataItem(1, LocalDataItemDataType::TextMessagesReadTimestamps, data);
}

} // namespace

TEST(LocalDataItemTest, ReadTimestampsByteFormIsGolden)
{
    LocalDataItem item(4, LocalDataItemDataType::Undefined, QByteArray());
    // The pairs go in unsorted, but QMap orders them by key, so the bytes hold 3, 7, 9 and then
    // 30, 70, 90. The setter also moves the type away from Undefined and leaves the item id at 4.
    item.setDataAsTextMessagesReadTimestamps({{9, 90}, {3, 30}, {7, 70}});
    EXPECT_EQ(item.dataType(), LocalDataItemDataType(LocalDataItemDataType::TextMessagesReadTimestamps));
    EXPECT_EQ(item.localDataItemId(), 4);
    EXPECT_FALSE(item.isNull());
    EXPECT_EQ(item.data().toHex(), QByteArray(kReadTimestampsHex));
    EXPECT_EQ(item.dataAsTextMessagesReadTimestamps(), (QMap<long long, long long>{{3, 30}, {7, 70}, {9, 90}}));
    EXPECT_EQ(item.toString(),
              "QString LocalDataItem[m_dataType.name()=TextMessagesReadTimestamps, textMessageIds={3,7,9}, "
              "readTimestamps={30,70,90}]");
}

TEST(LocalDataItemTest, EmptyAndRandomMapsRoundTrip)
{
    testkit::LogCapture log;
    LocalDataItem item;
    item.setDataAsTextMessagesReadTimestamps({});
    // An empty map is not stored as empty data: each list still writes its leading byte and a zero
    // count in four bytes, ten bytes in total.
    EXPECT_EQ(item.data().toHex(), QByteArray("12000000001200000000"));
    EXPECT_TRUE(item.dataAsTextMessagesReadTimestamps().isEmpty());
    EXPECT_TRUE(log.messages().isEmpty());

    // The fixed seed makes a failing map reproducible. Sizes run from 0 to 119, and the cast to
    // qint64 brings in negative ids and timestamps. One item is reused throughout, so each setter
    // call must fully replace the previous data.
    QRandomGenerator random(3);
    for (int i = 0; i < 50; ++i) {
        QMap<long long, long long> map;
        for (int n = random.bounded(120); n > 0; --n)
            map.insert(qint64(random.generate64()), qint64(random.generate64()));
        item.setDataAsTextMessagesReadTimestamps(map);
        EXPECT_EQ(item.dataAsTextMessagesReadTimestamps(), map);
    }
}

TEST(LocalDataItemTest, RepeatedIdKeepsItsFirstTimestamp)
{
    // The setter cannot produce a repeated id, so the lists are built by hand. Id 7 pairs with 100
    // and then 200, and the getter must not let the later pair overwrite the first.
    ArgList args;
    args.appendInt64List(QList<long long>{7, 7});
    args.appendInt64List(QList<long long>{100, 200});
    EXPECT_EQ(itemWithData(args.data()).dataAsTextMessagesReadTimestamps(), (QMap<long long, long long>{{7, 100}}));
}

TEST(LocalDataItemTest, BadDataLogsAndGivesAnEmptyMap)
{
    // The four bad payloads are lists of 2 and 3 entries, a single number where the id list
    // belongs, a missing timestamp list, and good bytes short of their last one.
    ArgList unequal;
    unequal.appendInt64List(QList<long long>{1, 2});
    unequal.appendInt64List(QList<long long>{1, 2, 3});
    ArgList notAList;
    notAList.appendInt64(1);
    notAList.appendInt64List(QList<long long>{1});
    ArgList oneList;
    oneList.appendInt64List(QList<long long>{1});
    const QByteArray good = QByteArray::fromHex(kReadTimestampsHex);
    for (const QByteArray &data : {unequal.data(), notAList.data(), oneList.data(), good.left(good.size() - 1)}) {
        testkit::LogCapture log;
        EXPECT_TRUE(itemWithData(data).dataAsTextMessagesReadTimestamps().isEmpty());
        // This has to be an ASSERT, because first() on the next line needs a message to exist.
        ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
        EXPECT_TRUE(log.messages().first().startsWith("Wrong args:"));
    }
    // Three bytes end inside the count of the first list, so no argument is read at all and the
    // message shows an empty ArgList.
    testkit::LogCapture log;
    itemWithData(good.left(3)).dataAsTextMessagesReadTimestamps();
    EXPECT_TRUE(log.contains("Wrong args: \"ArgList[]\"")) << log.messages().join('|').toStdString();
}

TEST(LocalDataItemTest, OtherTypesAreNotDecoded)
{
    const LocalDataItem cache(2, LocalDataItemDataType::StorageCache, "snapshot");
    {
        testkit::LogCapture log;
        EXPECT_TRUE(cache.dataAsTextMessagesReadTimestamps().isEmpty());
        EXPECT_TRUE(log.contains("Wrong data type: \"StorageCache\""));
    }
    // For other types the text leaves out ids and timestamps. It must do so without running into
    // the type error checked above, hence the empty log.
    testkit::LogCapture log;
    EXPECT_EQ(cache.toString(), "QString LocalDataItem[m_dataType.name()=StorageCache]");
    EXPECT_TRUE(log.messages().isEmpty());
    const LocalDataItem null;
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(null.data().isEmpty());
    EXPECT_EQ(null.toString(), "QString LocalDataItem[m_dataType.name()=Undefined]");
}

TEST(LocalDataItemDataTypeTest, NumbersNamesAndFallbacks)
{
    EXPECT_EQ(LocalDataItemDataType::all().size(), 3);
    EXPECT_EQ(LocalDataItemDataType(LocalDataItemDataType::TextMessagesReadTimestamps).displayName(),
              "Text Messages Read Timestamps");
    testkit::LogCapture log;
    EXPECT_EQ(LocalDataItemDataType::fromInt(3), LocalDataItemDataType(LocalDataItemDataType::Undefined));
    EXPECT_TRUE(log.contains("Unexpected value: 3"));
    // The two-argument form reports failure by its result and leaves the output alone. Starting
    // from StorageCache instead of the fallback Undefined makes an unwanted write visible.
    LocalDataItemDataType out = LocalDataItemDataType::StorageCache;
    EXPECT_FALSE(LocalDataItemDataType::fromInt(-1, &out));
    EXPECT_EQ(out, LocalDataItemDataType(LocalDataItemDataType::StorageCache));
    EXPECT_TRUE(LocalDataItemDataType::fromInt(1, &out));
    EXPECT_EQ(out, LocalDataItemDataType(LocalDataItemDataType::TextMessagesReadTimestamps));
}
