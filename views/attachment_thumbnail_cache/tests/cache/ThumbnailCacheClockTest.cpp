// The cache's timing on the test's clocks: expiry around its byte and idle limits, and a
// fetch that hears nothing ending failed after its time-out.
#include "AttachmentEngine.h"
#include "Engine.h"

#include "AttachmentThumbnailCache.h"
#include "EngineEvents.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/AttachmentThumbnailCacheImpl.h"
#include "impl/AttachmentThumbnailFetcher.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/ServerFixture.h"
#include "testkit/SharedFilesFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using attachment_thumbnail_cache_impl::AttachmentThumbnailCacheImpl;
using attachment_thumbnail_cache_impl::AttachmentThumbnailCacheItem;
using attachment_thumbnail_cache_impl::AttachmentThumbnailCacheItemKey;
using attachment_thumbnail_cache_impl::AttachmentThumbnailFetcher;
using attachment_thumbnail_cache_impl::FetchingState;

namespace {

const DpiInfo normalDpi;

class ThumbnailCacheClockTest : public testkit::SharedFilesFixture
{
protected:
    void SetUp() override
    {
        // Before the first green timer of the profiles.
        clocks = std::make_unique<testkit::FakeClocks>();
        SharedFilesFixture::SetUp();
        if (HasFatalFailure())
            return;
        cache = static_cast<AttachmentThumbnailCacheImpl *>(AttachmentThumbnailCache::instance(bob->viewContext()));
    }

    void TearDown() override
    {
        SharedFilesFixture::TearDown();
        clocks.reset();
    }

    bool isLoginWanted() const override { return false; }

    FetchingState fetchingState(qint64 attachmentId) const
    {
        return cache->items().value(AttachmentThumbnailCacheItemKey(attachmentId, normalDpi)).fetchingState();
    }

    bool hasItem(qint64 attachmentId) const
    {
        return cache->items().contains(AttachmentThumbnailCacheItemKey(attachmentId, normalDpi));
    }

    std::unique_ptr<testkit::FakeClocks> clocks;
    AttachmentThumbnailCacheImpl *cache = nullptr;
};

// One picture per item whose size in bytes is exactly what the case needs: one byte per
// line of a one-pixel-wide grey image over a shared buffer.
QImage pictureOfBytes(const std::vector<uchar> &buffer, qint64 bytes)
{
    return QImage(buffer.data(), 1, int(bytes), 1, QImage::Format_Grayscale8);
}

TEST_F(ThumbnailCacheClockTest, OldItemsExpireOnlyAboveThirtyTwoMebibytes)
{
    struct Case
    {
        qint64 totalBytes;
        bool expires;
    };
    // Two items of 72 bytes of overhead each; the limit is 0x1FFFFFF.
    const Case cases[] = {{33554431, false}, {33554432, true}};
    std::vector<uchar> buffer(33554432, 0x80);
    qint64 id = 1;
    for (const Case &c : cases) {
        const qint64 kept = id++;
        const qint64 idle = id++;
        // The timer starts with the first request into the empty cache.
        cache->attachmentThumbnail(kept, normalDpi);
        cache->attachmentThumbnail(idle, normalDpi);
        ASSERT_TRUE(cache->isExpiryTimerActive());
        ASSERT_TRUE(testkit::waitUntil([&] {
            return fetchingState(kept) == FetchingState::FetchFailed && fetchingState(idle) == FetchingState::FetchFailed;
        }));
        const qint64 keptBytes = 1000;
        cache->onAttachmentThumbnailFetcherSucceeded(AttachmentThumbnailCacheItemKey(kept, normalDpi),
                                                     pictureOfBytes(buffer, keptBytes));
        cache->onAttachmentThumbnailFetcherSucceeded(
            AttachmentThumbnailCacheItemKey(idle, normalDpi),
            pictureOfBytes(buffer, c.totalBytes - keptBytes - 2 * AttachmentThumbnailCacheItem::OverheadInBytes));
        ASSERT_EQ(cache->sizeInBytes(), c.totalBytes);

        // The idle item is last asked for one millisecond before the kept one; the check
        // every 30 s finds the first 300,001 ms idle and the second exactly 300,000 ms.
        clocks->advance(29999);
        cache->attachmentThumbnail(idle, normalDpi);
        clocks->advance(1);
        cache->attachmentThumbnail(kept, normalDpi);
        for (int i = 0; i < 9; ++i) {
            clocks->advance(30000);
            ASSERT_TRUE(hasItem(idle)) << i;
        }
        clocks->advance(30000);
        EXPECT_TRUE(hasItem(kept)) << c.totalBytes;
        EXPECT_EQ(hasItem(idle), !c.expires) << c.totalBytes;
        // The timer keeps running; the next case starts on a clean cache.
        EXPECT_TRUE(cache->isExpiryTimerActive());
        for (const qint64 attachmentId : {kept, idle})
            cache->onEngineEvent(AttachmentDeletedEngineEvent(attachmentId, 0));
        ASSERT_TRUE(cache->items().isEmpty());
        ASSERT_FALSE(cache->isExpiryTimerActive());
    }
}

TEST_F(ThumbnailCacheClockTest, FetchThatHearsNothingFailsAfterFifteenSeconds)
{
    ASSERT_TRUE(bob->loginAndWaitForFirstSync());
    general = testkit::roomIdByName(*bob, QStringLiteral("General"));
    ASSERT_GT(general, 0);
    // With a thumbnail on the server side as far as bob knows, so the fetch asks it.
    ASSERT_FALSE(testkit::storeLocalAttachment(*bob, general, 780001, QStringLiteral("a.pdf"), 10,
                                       AttachmentState::UploadFromClientToServerInProgress, true)
                     .isNull());
    server().holdServerThread();
    cache->attachmentThumbnail(780001, normalDpi);
    testkit::processEventsFor(200);
    clocks->advance(AttachmentThumbnailFetcher::TimeoutMs - 1000);
    testkit::processEventsFor(100);
    EXPECT_EQ(fetchingState(780001), FetchingState::Fetching);
    clocks->advance(1000);
    EXPECT_TRUE(testkit::waitUntil([&] { return fetchingState(780001) == FetchingState::FetchFailed; }));
    server().releaseServerThread();
}

} // namespace
