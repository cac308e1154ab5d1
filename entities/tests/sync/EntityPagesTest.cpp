/*
 * Pins how a map from entity id to last-modified time is cut into pages with checksums, so that
 * two sides can find differing pages by comparing digests. paginate() walks the ids in ascending
 * order and gives each page its lowest id, highest id and checksum; the page list then yields one
 * summary checksum. Fixed digests guard the hashed layout, as a change there would break agreement
 * with the server. Further tests cover range and latest-id queries, debug texts and the conversion
 * of numbers to entity types.
 */
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPage.h"
#include "EntityPageList.h"
#include "EntityType.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

// SHA-1 digests computed independently from the wire layout (ids and times as
// little-endian signed 64-bit pairs).
namespace golden {
const char page5[] = "1fa592ec4831c2fc9b0c94de4b80dc2aae521c53";         // {5: 1000}
const char page7[] = "ddc88682d6426d7a110bb75dfb33ef1e1ebabb6e";         // {7: 2000}
const char page57[] = "f0b204c58c853496ac494b3dd40c96b7f5e51bac";        // {5: 1000, 7: 2000}
const char summaryOf5And7[] = "a5257a1bd9093af793740081f513f22bef59fc7c"; // pages page5, page7
const char summaryOf57[] = "86a6932bf52cde2739a19dbfde4f1d6e1bb1691c";    // page page57
const char summaryOfNothing[] = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
const char pageNegative[] = "74471d161d67629f8896191985adee58ecdf0a49";   // {-3: -1, 2: 1702000000000}
// ids 1..250, times id * 1000, pages of 100
const char bigPages[3][41] = {"6578bd17b914468bd70dbabfcf5fcdae9adff188", "129c91fbd8a5a18d10a10602c0cd999d7d21ea3b",
                              "f3a185840c3a45a7ee24bb3e1a00ba11791902f7"};
const char bigSummary[] = "d95c4e11ab99067176f8f7eb425380fa18817922";
} // namespace golden

namespace {

// The ids run without gaps, so page limits can be worked out by hand: 250 entries in pages of 100
// give 100, 100 and 50.
EntityIdToLastModifiedMap bigMap()
{
    EntityIdToLastModifiedMap map;
    for (qint64 id = 1; id <= 250; ++id)
        map.insert(id, id * 1000);
    return map;
}

} // namespace

TEST(EntityIdToLastModifiedMapTest, PaginationMatchesTheServersDigests)
{
    const EntityIdToLastModifiedMap map{{5, 1000}, {7, 2000}};

    // The page size counts entries, not a span of ids: size 1 gives two pages although 6 is
    // absent. Page limits are ids present in the map, so a larger size gives one page from 5 to 7.
    const EntityPageList single = map.paginate(1);
    ASSERT_EQ(single.size(), 2);
    EXPECT_EQ(single.at(0), EntityPage(5, 5, QByteArray::fromHex(golden::page5)));
    EXPECT_EQ(single.at(1), EntityPage(7, 7, QByteArray::fromHex(golden::page7)));
    EXPECT_EQ(single.calculateChecksum().toHex(), golden::summaryOf5And7);

    const EntityPageList whole = map.paginate(100);
    ASSERT_EQ(whole.size(), 1);
    EXPECT_EQ(whole.at(0), EntityPage(5, 7, QByteArray::fromHex(golden::page57)));
    // The same map has a different summary when paged differently, so summaries can be compared
    // only between sides that use the same page size.
    EXPECT_EQ(whole.calculateChecksum().toHex(), golden::summaryOf57);
}

TEST(EntityIdToLastModifiedMapTest, PagesOfABigMap)
{
    const EntityPageList pages = bigMap().paginate(100);
    ASSERT_EQ(pages.size(), 3);
    const qint64 bounds[3][2] = {{1, 100}, {101, 200}, {201, 250}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages.at(i).minEntityId(), bounds[i][0]);
        EXPECT_EQ(pages.at(i).maxEntityId(), bounds[i][1]);
        EXPECT_EQ(pages.at(i).checksum().toHex(), golden::bigPages[i]);
    }
    EXPECT_EQ(pages.calculateChecksum().toHex(), golden::bigSummary);
}

TEST(EntityIdToLastModifiedMapTest, EmptyAndDegeneratePageSizes)
{
    EXPECT_TRUE(EntityIdToLastModifiedMap().paginate(100).isEmpty());
    // With no pages nothing is hashed, and the result is the SHA-1 of empty input rather than an
    // empty byte array.
    EXPECT_EQ(EntityPageList().calculateChecksum().toHex(), golden::summaryOfNothing);
    const EntityIdToLastModifiedMap map{{5, 1000}, {7, 2000}};
    // Zero and negative sizes behave as 1, which also keeps paging from stalling on a page that
    // takes no entries.
    for (qint64 pageSize : {0LL, -1LL, -100LL})
        EXPECT_EQ(map.paginate(pageSize), map.paginate(1));
}

TEST(EntityIdToLastModifiedMapTest, NegativeIdsSortFirstAndHashInTwosComplement)
{
    // The entries are listed out of order on purpose. The order must be signed, so -3 becomes the
    // page's minimum; compared as unsigned numbers, it would come after 2.
    const EntityIdToLastModifiedMap map{{2, 1702000000000}, {-3, -1}};
    const EntityPageList pages = map.paginate(10);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.at(0), EntityPage(-3, 2, QByteArray::fromHex(golden::pageNegative)));
}

TEST(EntityIdToLastModifiedMapTest, OneChangedTimeChangesOnePageAndTheSummary)
{
    EntityIdToLastModifiedMap changed = bigMap();
    // Replaces the time 150000 of an existing id. The number of entries stays 250, so page limits
    // do not move and just the middle page, 101 to 200, gets a new checksum.
    changed.insert(150, 1);
    const EntityPageList before = bigMap().paginate(100);
    const EntityPageList after = changed.paginate(100);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_NE(after.at(1), before.at(1));
    EXPECT_EQ(after.at(1).minEntityId(), 101);
    EXPECT_EQ(after.at(1).maxEntityId(), 200);
    EXPECT_EQ(after.at(2), before.at(2));
    EXPECT_NE(after.calculateChecksum(), before.calculateChecksum());
}

TEST(EntityIdToLastModifiedMapTest, Submap)
{
    const EntityIdToLastModifiedMap map{{5, 50}, {7, 70}, {9, 90}};
    EXPECT_EQ(map.submap(EntityIdRange(7, 7)), (EntityIdToLastModifiedMap{{7, 70}}));
    EXPECT_EQ(map.submap(EntityIdRange(5, 9)), map);
    // Range limits need not be ids in the map; the result holds whatever lies between them, limits
    // included.
    EXPECT_EQ(map.submap(EntityIdRange(6, 100)), (EntityIdToLastModifiedMap{{7, 70}, {9, 90}}));
    // A range whose minimum exceeds its maximum selects nothing, even though id 7 lies between the
    // two numbers.
    EXPECT_TRUE(map.submap(EntityIdRange(8, 6)).isEmpty());
    // This is empty because the map has no id 0, not because the range is null. A default range
    // acts as 0 to 0, as the next line shows by finding id 0.
    EXPECT_TRUE(map.submap(EntityIdRange()).isEmpty());
    EXPECT_EQ((EntityIdToLastModifiedMap{{0, 1}}.submap(EntityIdRange())), (EntityIdToLastModifiedMap{{0, 1}}));
}

TEST(EntityIdToLastModifiedMapTest, LatestEntityIds)
{
    const EntityIdToLastModifiedMap map{{3, 0}, {5, 0}, {7, 0}, {9, 0}, {11, 0}};
    // The first argument is an exclusive lower limit and the second a cap that keeps the highest
    // ids: above 5 are 7, 9 and 11, and a cap of 2 drops 7.
    EXPECT_EQ(map.latestEntityIds(5, 2), (FlatSet<long long>{9, 11}));
    // A cap of -1 means no limit, whereas a cap of 0 is taken literally and gives an empty set, as
    // checked further down.
    EXPECT_EQ(map.latestEntityIds(5, -1), (FlatSet<long long>{7, 9, 11}));
    EXPECT_TRUE(map.latestEntityIds(11, 10).isEmpty());
    EXPECT_EQ(map.latestEntityIds(-100, 100), map.entityIds());
    EXPECT_TRUE(map.latestEntityIds(0, 0).isEmpty());
    EXPECT_TRUE(EntityIdToLastModifiedMap().latestEntityIds(0, 5).isEmpty());
}

TEST(EntityIdToLastModifiedMapTest, DebugTexts)
{
    EXPECT_EQ(EntityIdToLastModifiedMap({{5, 1000}, {7, 2000}}).toString(), "EntityIdToLastModifiedMap[5:1000, 7:2000]");
    EXPECT_EQ(EntityIdToLastModifiedMap().toString(), "EntityIdToLastModifiedMap[]");
    // The second page has an empty checksum, so its text ends right after the colon. Inside a
    // list, pages use this short form instead of their own toString().
    const EntityPageList pages({EntityPage(1, 2, QByteArray::fromHex("0aff")), EntityPage(3, 3, QByteArray())});
    EXPECT_EQ(pages.toString(), "EntityPageList[{1-2:0aff}, {3-3:}]");
    EXPECT_EQ(EntityPage(1, 2, QByteArray::fromHex("0aff")).toString(),
              "QString EntityPage[m_minEntityId=1, m_maxEntityId=2, m_checksum=0aff]");
    EXPECT_EQ(EntityIdRange().toString(), "QString EntityIdRange[Null]");
    EXPECT_EQ(EntityIdRange(-2, 8).toString(), "QString EntityIdRange[-2..8]");
}

TEST(EntityPageTest, EqualityComparesIdsAndChecksumBytes)
{
    EXPECT_EQ(EntityPage(1, 2, "ab"), EntityPage(1, 2, "ab"));
    // The checksums share a prefix and differ in length, so comparing just the common bytes would
    // not be enough.
    EXPECT_NE(EntityPage(1, 2, "ab"), EntityPage(1, 2, "abc"));
    EXPECT_NE(EntityPage(1, 2, "ab"), EntityPage(1, 3, "ab"));
}

TEST(EntityIdRangeTest, BoundsAreIncludedAndTheNullFlagIgnored)
{
    const EntityIdRange range(3, 5);
    EXPECT_FALSE(range.isNull());
    EXPECT_TRUE(range.isInRange(3));
    EXPECT_TRUE(range.isInRange(5));
    EXPECT_FALSE(range.isInRange(6));
    EXPECT_FALSE(range.isInRange(2));
    EXPECT_TRUE(EntityIdRange().isNull());
    // isInRange() looks at the limits alone, and a null range has both at 0. A caller that must
    // not match id 0 has to ask isNull() first.
    EXPECT_TRUE(EntityIdRange().isInRange(0));
}

TEST(EntityTypeTest, NumbersNamesAndFallbacks)
{
    EXPECT_EQ(EntityType::all(), (QList<EntityType>{EntityType::Unknown, EntityType::User, EntityType::Room,
                                                    EntityType::TextMessage, EntityType::Attachment,
                                                    EntityType::LocalDataItem}));
    // Comparing addresses shows that all() returns a reference to one shared list, not a new list
    // per call.
    EXPECT_EQ(&EntityType::all(), &EntityType::all());
    EXPECT_EQ(EntityType(EntityType::TextMessage).displayName(), "Text Message");
    EXPECT_EQ(EntityType(EntityType::LocalDataItem).name(), "LocalDataItem");
    EXPECT_EQ(EntityType::fromInt(5), EntityType(EntityType::Attachment));
    {
        // 0 is the proper number of Unknown and is accepted silently. The unassigned 4 below gives
        // the same result but logs, so the returned value alone does not tell the two cases apart.
        testkit::LogCapture log;
        EXPECT_EQ(EntityType::fromInt(0), EntityType(EntityType::Unknown));
        EXPECT_TRUE(log.messages().isEmpty());
    }
    testkit::LogCapture log;
    EXPECT_EQ(EntityType::fromInt(4), EntityType(EntityType::Unknown));
    EXPECT_TRUE(log.contains("Unexpected value: 4"));
    // Starts as Room so that a failed conversion that wrote Unknown into the target would be
    // noticed. This overload reports failure through its return value and leaves the target as it
    // was.
    EntityType out = EntityType::Room;
    EXPECT_FALSE(EntityType::fromInt(7, &out));
    EXPECT_EQ(out, EntityType(EntityType::Room));
    EXPECT_TRUE(EntityType::fromInt(1, &out));
    EXPECT_EQ(out, EntityType(EntityType::User));
    // The cast bypasses fromInt(), so an object can hold a number without a name. name() then
    // falls back to the decimal digits and logs its own message, distinct from the one fromInt()
    // writes.
    EXPECT_EQ(EntityType(static_cast<EntityType::Value>(4)).name(), "4");
    EXPECT_TRUE(log.contains("Unexpected m_value: 4"));
}
