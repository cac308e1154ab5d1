/*
 * Checks the cache through its public calls: what a caption looks like, what makes two requests
 * the same, which items a miss evicts, and that threads share the items. The fixture empties the
 * process-wide cache around each test and holds a clock that the tests advance by hand, so idle
 * times are exact to the millisecond. Eviction happens inside captionImage() on a miss, so the
 * tests request a new caption to trigger it and then look with contains(), which touches nothing.
 */
#include "CaptionCache.h"
#include "CaptionCacheItem.h"

#include "testkit/ManualGreenTimerClock.h"

#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// Columns holding bright (white text) pixels: [first, last], or (-1, -1).
QPair<int, int> brightColumns(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // The alpha limit leaves out faint edge pixels and the colour limits leave out the
            // dark halo.
            if (c.alpha() > 150 && c.red() > 150 && c.green() > 150 && c.blue() > 150) {
                if (first < 0)
                    first = x;
                last = x;
                // One bright pixel is enough to count the column.
                break;
            }
        }
    }
    return {first, last};
}

class CaptionCacheTest : public ::testing::Test
{
protected:
    // The cache outlives the tests, so items left by an earlier one would upset the counts and the
    // eviction order.
    void SetUp() override { CaptionCache::global()->clear(); }
    void TearDown() override { CaptionCache::global()->clear(); }

    // Widths run from 10 to 16 and repeat, so the items of a test differ by their text as well.
    static QSize sizeOf(int i) { return QSize(10 + i % 7, 8); }

    testkit::ManualGreenTimerClock clock;
};

} // namespace

TEST_F(CaptionCacheTest, AnEmptySizeGivesANullImageAndIsCachedLikeAnyOther)
{
    CaptionCache *cache = CaptionCache::global();
    for (const QSize &size : {QSize(0, 10), QSize(10, 0), QSize(-4, 10)}) {
        EXPECT_TRUE(cache->captionImage(QStringLiteral("Ann"), size).isNull());
        // The null image is stored as an item too, so a repeated request for it is a hit.
        EXPECT_TRUE(cache->contains(QStringLiteral("Ann"), size));
    }
    EXPECT_EQ(cache->itemCount(), 3);
}

TEST_F(CaptionCacheTest, CaptionIsWhiteTextOnADarkHaloOfExactlyTheSize)
{
    const QImage image = CaptionCache::global()->captionImage(QStringLiteral("ab"), QSize(200, 20));
    ASSERT_EQ(image.size(), QSize(200, 20));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    // A narrow text stands unscaled in the middle.
    const auto [first, last] = brightColumns(image);
    ASSERT_GE(first, 0);
    // The canvas is 200 wide, so its middle is at 100; the tolerance allows for letters that don't
    // fill their own image evenly.
    EXPECT_NEAR((first + last) / 2.0, 100.0, 2.0);
    // A text stretched to the limit of 180 columns would fail here.
    EXPECT_LT(last - first, 40);
    // The halo: dark, partly transparent pixels beside the letters; the corners are empty.
    int halo = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // The halo comes from black text, so its red stays low, while the white letters fail
            // the red limit.
            halo += c.alpha() > 0 && c.alpha() < 200 && c.red() < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(halo, 10);
    // The text is centred and far narrower than the canvas, so the halo doesn't reach the corners.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(199, 19)), 0);
}

TEST_F(CaptionCacheTest, AWideTextIsScaledToNineTenthsOfTheWidthAndCentred)
{
    const QImage image = CaptionCache::global()->captionImage(QStringLiteral("WWWWW"), QSize(61, 40));
    ASSERT_EQ(image.size(), QSize(61, 40));
    // 0.9 x 61 = 54.9: 54 columns, starting at round(7 / 2) = 4.
    const auto [first, last] = brightColumns(image);
    // The bounds leave two columns of slack at each end, as the outermost columns of the scaled
    // text may be too faint to count: first in 4 to 6, last in 55 to 57.
    EXPECT_GE(first, 4);
    EXPECT_LE(first, 6);
    EXPECT_LE(last, 4 + 54 - 1);
    EXPECT_GE(last, 4 + 54 - 3);
}

TEST_F(CaptionCacheTest, TextAndSizeMakeTheKey)
{
    CaptionCache *cache = CaptionCache::global();
    cache->captionImage(QStringLiteral("Bob"), QSize(30, 10));
    cache->captionImage(QStringLiteral("Bob"), QSize(30, 11));
    // Differs from the first key in letter case alone, and still gets its own item.
    cache->captionImage(QStringLiteral("bob"), QSize(30, 10));
    cache->captionImage(QStringLiteral("Bob"), QSize(30, 10));
    // The fourth request repeats the first key, so four calls leave three items.
    EXPECT_EQ(cache->itemCount(), 3);
    // A hit hands out the cached pixels.
    EXPECT_EQ(cache->captionImage(QStringLiteral("Bob"), QSize(30, 10)).constBits(),
              cache->captionImage(QStringLiteral("Bob"), QSize(30, 10)).constBits());
}

TEST_F(CaptionCacheTest, AMissEvictsTheOldestOfTwoHundredFiftySevenRecentItems)
{
    CaptionCache *cache = CaptionCache::global();
    // The 257 items are spaced 100 ms apart, so the first is 25,700 ms old at the end, well within
    // the minute, and the count limit alone can evict. The last insertion finds 256 items, which
    // is not above the limit, so nothing has gone yet.
    for (int i = 0; i < 257; ++i) {
        cache->captionImage(QString::number(i), sizeOf(i));
        clock.advanceWithoutTick(100);
    }
    ASSERT_EQ(cache->itemCount(), 257);
    // Item 0 is used again: item 1 is now the oldest.
    cache->captionImage(QString::number(0), sizeOf(0));
    // This miss finds 257 items, deletes one and inserts one, so the count stays at 257.
    cache->captionImage(QStringLiteral("new"), QSize(20, 8));
    EXPECT_EQ(cache->itemCount(), 257);
    EXPECT_TRUE(cache->contains(QString::number(0), sizeOf(0)));
    EXPECT_FALSE(cache->contains(QString::number(1), sizeOf(1)));
    EXPECT_TRUE(cache->contains(QString::number(2), sizeOf(2)));
    EXPECT_TRUE(cache->contains(QStringLiteral("new"), QSize(20, 8)));
}

TEST_F(CaptionCacheTest, ItemsIdleForMoreThanAMinuteGoAtTheNextMiss)
{
    CaptionCache *cache = CaptionCache::global();
    cache->captionImage(QStringLiteral("old"), QSize(20, 8));
    clock.advanceWithoutTick(1);
    cache->captionImage(QStringLiteral("exact"), QSize(20, 8));
    clock.advanceWithoutTick(60000);
    // "old" was last used 60,001 ms ago, "exact" 60,000 ms ago.
    cache->captionImage(QStringLiteral("miss"), QSize(20, 8));
    EXPECT_FALSE(cache->contains(QStringLiteral("old"), QSize(20, 8)));
    EXPECT_TRUE(cache->contains(QStringLiteral("exact"), QSize(20, 8)));
    // The two are "exact" and "miss": an item goes when its idle time exceeds 60,000 ms, not when
    // it reaches it.
    EXPECT_EQ(cache->itemCount(), 2);
}

// Misses one after another, with uses in between: at each miss exactly the items idle for
// more than a minute go, whatever the earlier misses found.
TEST_F(CaptionCacheTest, EachMissDropsExactlyTheItemsIdleForMoreThanAMinute)
{
    CaptionCache *cache = CaptionCache::global();
    const QSize size(20, 8);
    const auto has = [&](const char *text) { return cache->contains(QString::fromLatin1(text), size); };
    cache->captionImage(QStringLiteral("a"), size); // at 0
    clock.advanceWithoutTick(30000);
    cache->captionImage(QStringLiteral("b"), size); // at 30,000
    clock.advanceWithoutTick(20000);
    cache->captionImage(QStringLiteral("a"), size); // "a" used at 50,000
    clock.advanceWithoutTick(40000);
    // The noted bound is still 0 from the first use of "a", so this miss walks the items. It drops
    // none, as "b" is idle for exactly 60,000, and raises the bound to 30,000.
    cache->captionImage(QStringLiteral("c"), size); // at 90,000: nothing idle for over a minute
    EXPECT_TRUE(has("a") && has("b") && has("c"));
    clock.advanceWithoutTick(1);
    // 30,000 + 60,000 is now below the time, so the items are walked again; "b" goes and the bound
    // becomes 50,000, the last use of "a".
    cache->captionImage(QStringLiteral("d"), size); // at 90,001: "b" idle for 60,001
    EXPECT_TRUE(has("a") && !has("b") && has("c") && has("d"));
    clock.advanceWithoutTick(19999);
    // 50,000 + 60,000 equals the time, so the walk is skipped.
    cache->captionImage(QStringLiteral("e"), size); // at 110,000: "a" idle for exactly 60,000
    EXPECT_TRUE(has("a"));
    clock.advanceWithoutTick(1);
    cache->captionImage(QStringLiteral("c"), size); // a hit drops nothing
    EXPECT_TRUE(has("a"));
    cache->captionImage(QStringLiteral("f"), size); // at 110,001: "a" goes, "c" was just used
    EXPECT_TRUE(!has("a") && has("c") && has("d") && has("e") && has("f"));
    // Left are "c", "d", "e" and "f".
    EXPECT_EQ(cache->itemCount(), 4);
    clock.advanceWithoutTick(60001);
    // At 170,002 even "c" and "f", last used at 110,001, are idle for 60,001, so "g" stands alone.
    cache->captionImage(QStringLiteral("g"), size);
    EXPECT_EQ(cache->itemCount(), 1);
}

TEST_F(CaptionCacheTest, AHitRefreshesAndEvictsNothing)
{
    CaptionCache *cache = CaptionCache::global();
    cache->captionImage(QStringLiteral("a"), QSize(20, 8));
    cache->captionImage(QStringLiteral("b"), QSize(20, 8));
    clock.advanceWithoutTick(120000);
    // Both are stale, but a hit only touches "a".
    cache->captionImage(QStringLiteral("a"), QSize(20, 8));
    EXPECT_EQ(cache->itemCount(), 2);
    clock.advanceWithoutTick(30000);
    // At 150,000 "a" has been idle for 30,000 and "b" for 150,000. The hit on "a" must not have
    // raised the bound past the last use of "b", or this miss would skip the walk.
    cache->captionImage(QStringLiteral("c"), QSize(20, 8));
    EXPECT_TRUE(cache->contains(QStringLiteral("a"), QSize(20, 8)));
    EXPECT_FALSE(cache->contains(QStringLiteral("b"), QSize(20, 8)));
}

TEST_F(CaptionCacheTest, ThreadsShareOneRenderingPerKey)
{
    CaptionCache *cache = CaptionCache::global();
    std::atomic<int> nullImages{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 8; ++t) {
        // The loop counter is captured by value because it changes while the threads run; the
        // cache pointer and the counter of null images are shared by reference.
        threads.emplace_back(QThread::create([&, t] {
            for (int i = 0; i < 200; ++i) {
                // 20 texts in 2 widths make 40 keys, and the 1,600 calls ask for each of them 40
                // times.
                if (cache->captionImage(QStringLiteral("user %1").arg(i % 20), QSize(40 + t % 2, 10)).isNull())
                    ++nullImages;
            }
        }));
        threads.back()->start();
    }
    // The threads must end before the counter is read and before their QThread objects are
    // destroyed.
    for (auto &thread : threads)
        thread->wait();
    EXPECT_EQ(nullImages.load(), 0);
    // The clock stands still and 40 is below the limit, so nothing was evicted.
    EXPECT_EQ(cache->itemCount(), 40);
}
