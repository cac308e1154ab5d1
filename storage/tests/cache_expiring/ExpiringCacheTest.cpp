/*
 * Checks how ExpiringCache chooses the entry to drop when a new id exceeds the limit given to its
 * constructor. An insert or a find() makes an entry the most recently used, while contains() only
 * looks. The tests fill a small cache, touch some entries, insert one more and check which id has
 * gone.
 */
#include "impl/ExpiringCache.h"

#include "Attachment.h"
#include "TextMessage.h"

#include <gtest/gtest.h>

using storage_cache_impl::ExpiringCache;

namespace {

// Name, size and modification time depend on the id, so an equal result proves that the right
// entry was returned.
Attachment attachment(qint64 id)
{
    return Attachment(id, 100, 7, AttachmentState::Initial, QStringLiteral("f%1.txt").arg(id), id * 10, QByteArray(),
                      AttachmentProperties(), 1000, 2000 + id);
}

TextMessage textMessage(qint64 id)
{
    return TextMessage(id, 1, 7, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QStringLiteral("m%1").arg(id),
                       TextMessageProperties(), 1000, 2000 + id);
}

} // namespace

TEST(ExpiringCache, OverflowEvictsTheEntryUsedLeastRecently)
{
    ExpiringCache<Attachment> cache(1024);
    // One insert more than the limit: id 1025 pushes out id 1, the oldest, and ids 2 to 1025
    // remain.
    for (qint64 id = 1; id <= 1025; ++id)
        cache.insert(id, attachment(id));
    EXPECT_EQ(cache.size(), 1024);
    EXPECT_FALSE(cache.contains(1));
    EXPECT_TRUE(cache.find(1).isNull());
    for (qint64 id = 2; id <= 1025; ++id)
        ASSERT_TRUE(cache.contains(id)) << id;
}

TEST(ExpiringCache, ALookupProtectsTheEntryFromTheNextEviction)
{
    ExpiringCache<Attachment> cache(3);
    cache.insert(1, attachment(1));
    cache.insert(2, attachment(2));
    cache.insert(3, attachment(3));
    // The lookup changes the order of use from 1, 2, 3 to 2, 3, 1, so the insert of 4 drops 2.
    EXPECT_EQ(cache.find(1), attachment(1));
    cache.insert(4, attachment(4));
    EXPECT_TRUE(cache.contains(1));
    EXPECT_FALSE(cache.contains(2));
    EXPECT_TRUE(cache.contains(3));
    EXPECT_TRUE(cache.contains(4));
    // Each further insert evicts exactly one, the oldest use first.
    cache.insert(5, attachment(5));
    // The order before the insert of 5 was 3, 1, 4. The contains(3) call above did not renew entry
    // 3, or 1 would have gone instead.
    EXPECT_FALSE(cache.contains(3));
    EXPECT_EQ(cache.size(), 3);
}

TEST(ExpiringCache, ReinsertReplacesTheValueAndRenewsTheEntry)
{
    ExpiringCache<Attachment> cache(2);
    cache.insert(1, attachment(1));
    cache.insert(2, attachment(2));
    Attachment changed = attachment(1);
    changed.setLastModifiedUtcMillis(99);
    // Replaces the value without growing the cache and makes 1 the newest entry, so the insert of
    // 3 drops 2.
    cache.insert(1, changed);
    EXPECT_EQ(cache.size(), 2);
    cache.insert(3, attachment(3));
    EXPECT_FALSE(cache.contains(2));
    EXPECT_EQ(cache.find(1).lastModifiedUtcMillis(), 99);
}

TEST(ExpiringCache, RemoveOfAnAbsentIdChangesNothing)
{
    ExpiringCache<Attachment> cache(2);
    cache.insert(1, attachment(1));
    cache.remove(42);
    EXPECT_EQ(cache.size(), 1);
    cache.remove(1);
    EXPECT_EQ(cache.size(), 0);
    // A lookup of an absent id returns a null object.
    EXPECT_TRUE(cache.find(1).isNull());
}

TEST(ExpiringCache, ACacheAtItsLimitEvictsNothingUntilTheNextNewId)
{
    ExpiringCache<TextMessage> cache(10240);
    for (qint64 id = 1; id <= 10240; ++id)
        cache.insert(id, textMessage(id));
    EXPECT_EQ(cache.size(), 10240);
    EXPECT_TRUE(cache.contains(1));
    // Id 5 is already present, so a full cache takes it without dropping anything. Only the new id
    // 10241 drops id 1.
    cache.insert(5, textMessage(5));
    EXPECT_EQ(cache.size(), 10240);
    EXPECT_TRUE(cache.contains(1));
    cache.insert(10241, textMessage(10241));
    EXPECT_EQ(cache.size(), 10240);
    EXPECT_FALSE(cache.contains(1));
}

TEST(ExpiringCache, UseInOneCacheDoesNotDisturbTheOrderOfAnother)
{
    // Two caches of one type draw their access ids from one counter.
    ExpiringCache<Attachment> first(2);
    ExpiringCache<Attachment> second(2);
    first.insert(1, attachment(1));
    second.insert(1, attachment(1));
    first.insert(2, attachment(2));
    second.insert(2, attachment(2));
    // If the four inserts drew 1 to 4, the first cache holds 1 and 3 and the second 2 and 4. This
    // lookup raises entry 1 of the second cache to 5, so there 2 is the oldest, while the first
    // cache still drops its 1.
    second.find(1);
    first.insert(3, attachment(3));
    second.insert(3, attachment(3));
    EXPECT_FALSE(first.contains(1));
    EXPECT_TRUE(second.contains(1));
    EXPECT_FALSE(second.contains(2));
}

TEST(ExpiringCache, ClearEmptiesAndKeepsTheLimit)
{
    ExpiringCache<Attachment> cache(2);
    cache.insert(1, attachment(1));
    cache.insert(2, attachment(2));
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
    // Three inserts after clear() leave two entries, so the limit of 2 still applies.
    for (qint64 id = 1; id <= 3; ++id)
        cache.insert(id, attachment(id));
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.sizeLimit(), 2);
}
