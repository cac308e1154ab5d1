#include "RoomPictureCache.h"
#include "impl/RoomPictureCacheImpl.h"

#include "Engine.h"
#include "Model.h"
#include "PlaceholderDrawer.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPictureEngine.h"
#include "ViewContext.h"
#include "application_config/Config.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EncodedImages.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/ServerFixture.h"
#include "testkit/ThreadPoolHold.h"
#include "testkit/ViewClientProfile.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

using namespace room_picture_cache_impl;

namespace {

bool isFullyTransparent(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

class RoomPictureCacheTest : public testkit::ConfigFixture
{
protected:
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        clock = std::make_unique<testkit::ManualGreenTimerClock>();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        for (const Room &room : alice->engine()->roomEngine()->allRooms()) {
            if (room.roomName() == QStringLiteral("General"))
                general = room.roomId();
            if (room.roomName() == QStringLiteral("Design"))
                design = room.roomId();
        }
        ASSERT_GT(general, 0);
        ASSERT_GT(design, 0);
        cache = static_cast<RoomPictureCacheImpl *>(RoomPictureCache::instance(alice->viewContext()));
    }

    void TearDown() override
    {
        alice.reset();
        QThreadPool::globalInstance()->waitForDone();
        clock.reset();
        ConfigFixture::TearDown();
    }

    void storePicture(qint64 roomId, const QByteArray &bytes)
    {
        alice->engine()->roomPictureEngine()->createOrUpdateRoomPicture(roomId, bytes, RoomPictureProperties());
    }

    QImage finishedPicture(qint64 roomId, const QSize &size, double radius, double ratio)
    {
        QSignalSpy changed(cache, &RoomPictureCache::roomPictureChanged);
        EXPECT_TRUE(isFullyTransparent(cache->roomPicture(roomId, size, radius, ratio)));
        EXPECT_TRUE(testkit::waitUntil([&] { return changed.count() > 0; }));
        return cache->roomPicture(roomId, size, radius, ratio);
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ManualGreenTimerClock> clock;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    RoomPictureCacheImpl *cache = nullptr;
    qint64 general = -1;
    qint64 design = -1;
};

testkit::ServerFixture *RoomPictureCacheTest::s_server = nullptr;

} // namespace

TEST(RoomPictureCacheKeyTest, DoublesCompareExactlyAndEqualKeysHashAlike)
{
    const RoomPictureCacheKey key(7, QSize(20, 20), 10.0, 2.0);
    EXPECT_NE(key, RoomPictureCacheKey(7, QSize(20, 20), 10.0 + 1e-12, 2.0));
    EXPECT_NE(key, RoomPictureCacheKey(7, QSize(20, 20), 10.0, 2.0 + 1e-13));
    EXPECT_NE(key, RoomPictureCacheKey(8, QSize(20, 20), 10.0, 2.0));
    EXPECT_NE(key, RoomPictureCacheKey(7, QSize(20, 21), 10.0, 2.0));
    const RoomPictureCacheKey zero(7, QSize(20, 20), 0.0, 1.0);
    const RoomPictureCacheKey negativeZero(7, QSize(20, 20), -0.0, 1.0);
    EXPECT_EQ(zero, negativeZero);
    for (const size_t seed : {size_t(0), size_t(12345)}) {
        EXPECT_EQ(qHash(key, seed), qHash(RoomPictureCacheKey(7, QSize(20, 20), 10.0, 2.0), seed));
        EXPECT_EQ(qHash(zero, seed), qHash(negativeZero, seed));
    }
}

TEST_F(RoomPictureCacheTest, OneCachePerContextFoundByName)
{
    EXPECT_EQ(RoomPictureCache::instance(alice->viewContext()), cache);
    EXPECT_EQ(cache->objectName(), QStringLiteral("RoomPictureCacheImpl"));
}

TEST_F(RoomPictureCacheTest, TransparentAtOnceThenTheStoredPictureCutAndRounded)
{
    const struct
    {
        const char *format;
        QColor color;
        double ratio;
    } cases[] = {{"PNG", QColor(200, 40, 40), 1.0}, {"JPEG", QColor(30, 160, 90), 2.0}};
    for (const auto &c : cases) {
        storePicture(design, testkit::encodedImage(QSize(90, 30), c.color, c.format));
        QSignalSpy changed(cache, &RoomPictureCache::roomPictureChanged);
        const QImage first = cache->roomPicture(design, QSize(30, 30), 15, c.ratio);
        EXPECT_EQ(first.size(), QSize(30, 30) * c.ratio);
        EXPECT_EQ(first.devicePixelRatio(), c.ratio);
        EXPECT_TRUE(isFullyTransparent(first));
        ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() == 1; })) << c.format;
        EXPECT_EQ(changed.at(0).at(0).toLongLong(), design);
        const QImage picture = cache->roomPicture(design, QSize(30, 30), 15, c.ratio);
        ASSERT_EQ(picture.size(), QSize(30, 30) * c.ratio);
        EXPECT_EQ(picture.devicePixelRatio(), c.ratio);
        EXPECT_TRUE(testkit::isNearColor(picture.pixelColor(15 * c.ratio, 15 * c.ratio), c.color, 12)) << c.format;
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << c.format;
    }
}

TEST_F(RoomPictureCacheTest, RoomsWithoutADecodablePictureGetTheirNamesPlaceholder)
{
    const QString name = alice->model()->roomDisplayName(general);
    const QImage stub = finishedPicture(general, QSize(40, 40), 20, 1.0);
    ASSERT_EQ(stub.size(), QSize(40, 40));
    EXPECT_EQ(stub.pixelColor(20, 2), PlaceholderDrawer::tagBgColor(name));
    // The stub keeps its pill shape whatever the corner radius: its corners stay empty.
    EXPECT_EQ(qAlpha(stub.pixel(0, 0)), 0);

    for (const QByteArray &bytes : {QByteArrayLiteral("garbage"), testkit::encodedImage(QSize(8200, 3), Qt::red)}) {
        storePicture(design, bytes);
        const QImage undecoded = finishedPicture(design, QSize(40, 40), 0, 1.0);
        EXPECT_EQ(undecoded.pixelColor(20, 2), PlaceholderDrawer::tagBgColor(alice->model()->roomDisplayName(design)));
    }
}

TEST_F(RoomPictureCacheTest, OneKeyStartsOneTaskOtherKeysTheirOwn)
{
    QSignalSpy changed(cache, &RoomPictureCache::roomPictureChanged);
    const qint64 before = cache->startedTaskCount();
    cache->roomPicture(design, QSize(20, 20), 10, 1.0);
    cache->roomPicture(design, QSize(20, 20), 10, 1.0);
    EXPECT_EQ(cache->startedTaskCount(), before + 1);
    cache->roomPicture(design, QSize(24, 20), 10, 1.0);
    cache->roomPicture(design, QSize(20, 20), 4, 1.0);
    cache->roomPicture(design, QSize(20, 20), 10, 2.0);
    EXPECT_EQ(cache->startedTaskCount(), before + 4);
    ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() == 4; }));
    EXPECT_EQ(cache->runningTaskCount(), 0);
    EXPECT_EQ(cache->itemCount(), 4);
}

TEST_F(RoomPictureCacheTest, APictureEventDropsTheRoomsImagesAndTheRunningResult)
{
    storePicture(design, testkit::encodedImage(QSize(8, 8), Qt::green));
    finishedPicture(general, QSize(20, 20), 0, 1.0);
    QSignalSpy changed(cache, &RoomPictureCache::roomPictureChanged);
    {
        testkit::ThreadPoolHold hold;
        cache->roomPicture(design, QSize(20, 20), 0, 1.0);
        cache->roomPicture(design, QSize(30, 30), 0, 1.0);
        ASSERT_EQ(cache->runningTaskCount(), 2);
        storePicture(design, testkit::encodedImage(QSize(8, 8), Qt::magenta));
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toLongLong(), design);
        EXPECT_EQ(cache->runningTaskCount(), 0);
        EXPECT_EQ(cache->itemCount(), 1);
        hold.release();
    }
    testkit::processEventsFor(50);
    // The old results were dropped: nothing new was stored or announced.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(cache->itemCount(), 1);
    const QImage updated = finishedPicture(design, QSize(20, 20), 0, 1.0);
    EXPECT_TRUE(testkit::isNearColor(updated.pixelColor(10, 10), Qt::magenta, 2));

    changed.clear();
    alice->engine()->roomPictureEngine()->deleteRoomPictureByRoomId(design);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(cache->itemCount(), 1);
}

TEST_F(RoomPictureCacheTest, DeletingTheRoomDropsItsImagesAndTasks)
{
    finishedPicture(design, QSize(20, 20), 0, 1.0);
    finishedPicture(general, QSize(20, 20), 0, 1.0);
    QSignalSpy changed(cache, &RoomPictureCache::roomPictureChanged);
    testkit::ThreadPoolHold hold;
    cache->roomPicture(design, QSize(30, 30), 0, 1.0);
    alice->engine()->roomEngine()->deleteRoomByRoomId(design);
    EXPECT_EQ(cache->runningTaskCount(), 0);
    EXPECT_EQ(cache->itemCount(), 1);
    hold.release();
    testkit::processEventsFor(50);
    // Announced once, by the deletion of the room's picture that the room's deletion
    // brings; the deletion of the room itself adds nothing, and the old result is dropped.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(cache->itemCount(), 1);
}

TEST_F(RoomPictureCacheTest, ImagesUnreadForMoreThanFiveMinutesGoAtTheNextTick)
{
    finishedPicture(design, QSize(20, 20), 0, 1.0);
    finishedPicture(general, QSize(20, 20), 0, 1.0);
    for (int minute = 1; minute <= 5; ++minute) {
        clock->advance(60000);
        cache->roomPicture(design, QSize(20, 20), 0, 1.0);
    }
    // General was read exactly 300 s ago: it stays until a tick finds it older.
    EXPECT_EQ(cache->itemCount(), 2);
    clock->advance(60000);
    EXPECT_EQ(cache->itemCount(), 1);
    EXPECT_FALSE(isFullyTransparent(cache->roomPicture(design, QSize(20, 20), 0, 1.0)));
    const qint64 tasks = cache->startedTaskCount();
    EXPECT_TRUE(isFullyTransparent(cache->roomPicture(general, QSize(20, 20), 0, 1.0)));
    EXPECT_EQ(cache->startedTaskCount(), tasks + 1);
}

TEST_F(RoomPictureCacheTest, AResultArrivingAfterTheCacheIsGoneIsFreed)
{
    testkit::ThreadPoolHold hold;
    cache->roomPicture(design, QSize(40, 40), 20, 2.0);
    QPointer<RoomPictureCache> gone = cache;
    delete cache;
    cache = nullptr;
    hold.release();
    testkit::processEventsFor(50);
    EXPECT_TRUE(gone.isNull());
}
