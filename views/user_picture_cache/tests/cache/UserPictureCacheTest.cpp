/*
 * Exercises the cache with a server shared by the suite and, for each test, a newly logged-in
 * profile, a cache of its own and a clock moved by hand. Images are finished on the thread pool
 * and arrive through the event loop, so tests wait for userPictureChanged before they look at one.
 * Where the order matters, they hold the pool to place a result after a change or after the
 * cache's deletion.
 */
#include "UserPictureCache.h"
#include "impl/UserPictureCacheImpl.h"

#include "Engine.h"
#include "Model.h"
#include "PlaceholderDrawer.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "application_config/Config.h"
#include "ViewContext.h"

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

using user_picture_cache_impl::UserPictureCacheImpl;

namespace {

const QColor Border(255, 0, 0);

// Looks at alpha only. An image without pixels passes too, which is why sizes are checked
// separately.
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

// Alice's profile over the suite's server, with pictures stored through her engine.
class UserPictureCacheTest : public testkit::ConfigFixture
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
        // Made before the profile and released after it, so the profile's timers live entirely on
        // manual time.
        clock = std::make_unique<testkit::ManualGreenTimerClock>();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        bob = userId("bob");
        carol = userId("carol");
        ASSERT_GT(bob, 0);
        ASSERT_GT(carol, 0);
        // instance creates exactly this class, so the cast holds; it gives the tests the item and
        // task counters.
        cache = static_cast<UserPictureCacheImpl *>(UserPictureCache::instance(alice->viewContext()));
    }

    void TearDown() override
    {
        alice.reset();
        // Tasks still on the pool finish here, so none runs on into the next test.
        QThreadPool::globalInstance()->waitForDone();
        clock.reset();
        ConfigFixture::TearDown();
    }

    qint64 userId(const char *name) const
    {
        return alice->engine()->userEngine()->findUserByUserName(QString::fromLatin1(name)).userId();
    }

    void storePicture(qint64 userId, const QByteArray &bytes)
    {
        alice->engine()->userPictureEngine()->createOrUpdateUserPicture(userId, bytes, UserPictureProperties());
    }

    // Asks, waits for the user's picture to be finished and asks again.
    QImage finishedPicture(qint64 userId, const QSize &size, double radius, double ratio, const QColor &border)
    {
        // Listens before the request, so the signal cannot be missed. A signal for another user
        // would end the wait as well, so no other task should be under way.
        QSignalSpy changed(cache, &UserPictureCache::userPictureChanged);
        // A copy, since the finished image replaces the cached one during the wait.
        const QImage first = cache->userPicture(userId, size, radius, ratio, border);
        // Holds only for a key the cache does not have yet; callers must vary the key or drop the
        // user's images first.
        EXPECT_TRUE(isFullyTransparent(first));
        EXPECT_TRUE(testkit::waitUntil([&] { return changed.count() > 0; }));
        return cache->userPicture(userId, size, radius, ratio, border);
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ManualGreenTimerClock> clock;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    // Owned by the view context, not by the fixture.
    UserPictureCacheImpl *cache = nullptr;
    qint64 bob = -1;
    qint64 carol = -1;
};

testkit::ServerFixture *UserPictureCacheTest::s_server = nullptr;

} // namespace

// The expected name is the class part cut out of "UserPictureCacheImpl::instance", the text the
// lookup is built from.
TEST_F(UserPictureCacheTest, OneCachePerContextFoundByName)
{
    EXPECT_EQ(UserPictureCache::instance(alice->viewContext()), cache);
    EXPECT_EQ(cache->parent(), alice->viewContext());
    EXPECT_EQ(cache->objectName(), QStringLiteral("UserPictureCacheImpl"));
}

TEST_F(UserPictureCacheTest, TransparentAtOnceThenTheStoredPictureRoundedAndOutlined)
{
    const struct
    {
        const char *format;
        QColor color;
    } cases[] = {{"PNG", QColor(20, 160, 60)}, {"JPEG", QColor(40, 90, 200)}};
    for (const auto &c : cases) {
        // Both rounds ask for the same key. Storing the second picture drops the first round's
        // image, so the request is answered with a transparent one again.
        storePicture(bob, testkit::encodedImage(QSize(50, 40), c.color, c.format));
        // Created after storing, which signals by itself, so the count of 1 below stands for the
        // finished image alone.
        QSignalSpy changed(cache, &UserPictureCache::userPictureChanged);
        const QImage first = cache->userPicture(bob, QSize(32, 32), 16, 2.0, Border);
        // 32 logical pixels at ratio 2 make 64 device pixels, already in the transparent image, so
        // the view's layout does not jump later.
        EXPECT_EQ(first.size(), QSize(64, 64)) << c.format;
        EXPECT_EQ(first.devicePixelRatio(), 2.0);
        EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(isFullyTransparent(first));

        ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() == 1; })) << c.format;
        EXPECT_EQ(changed.at(0).at(0).toLongLong(), bob);
        const QImage picture = cache->userPicture(bob, QSize(32, 32), 16, 2.0, Border);
        ASSERT_EQ(picture.size(), QSize(64, 64));
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        // The tolerance leaves room for JPEG, which does not keep colours exactly.
        EXPECT_TRUE(testkit::isNearColor(picture.pixelColor(32, 32), c.color, 12)) << c.format;
        // A circle: the corners are transparent, the outline runs along the edge.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(63, 63)), 0);
        // The top of the circle, where the one pixel outline is blended by antialiasing; hence
        // bounds instead of an exact red.
        const QColor edge = picture.pixelColor(32, 0);
        EXPECT_GT(edge.red(), 150) << c.format;
        EXPECT_LT(edge.green(), 120) << c.format;
    }
}

TEST_F(UserPictureCacheTest, CornersAndOutlineFollowTheRadiusAndColour)
{
    // A single colour survives the scaling from 16x16 to 20x20 unchanged, so differences at the
    // edge come from rounding and outline.
    storePicture(bob, testkit::encodedImage(QSize(16, 16), QColor(0, 0, 255)));
    const QColor blue(0, 0, 255);
    const struct
    {
        double radius;
        QColor border;
        bool cornerOpaque;
        QColor edgeMiddle;
    } cases[] = {
        {0, QColor(), true, blue},         // square, no outline
        {-3, QColor(), true, blue},        // a negative radius is square too
        {0, Border, true, Border},         // a plain rectangle outline
        {20, QColor(), false, blue},       // beyond half the side: a circle
        {20, Border, false, Border},
    };
    // The five cases differ in radius or colour, so each is a new key and finishedPicture sees its
    // transparent image first.
    for (const auto &c : cases) {
        const QImage picture = finishedPicture(bob, QSize(20, 20), c.radius, 1.0, c.border);
        ASSERT_EQ(picture.size(), QSize(20, 20));
        // With radius 0 or -3 no rounding takes place and the corner stays opaque; with 20 it lies
        // outside the circle.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)) == 255, c.cornerOpaque) << c.radius;
        EXPECT_TRUE(testkit::isNearColor(picture.pixelColor(10, 10), blue, 2)) << c.radius;
        // The wide tolerance allows for antialiasing where the circle touches the top edge.
        EXPECT_TRUE(testkit::isNearColor(picture.pixelColor(10, 0), c.edgeMiddle, 60)) << c.radius;
    }
}

TEST_F(UserPictureCacheTest, UsersWithoutADecodablePictureGetTheirNamesPlaceholder)
{
    const QString bobName = alice->engine()->userEngine()->findUserByUserId(bob).displayName();
    const QString carolName = alice->engine()->userEngine()->findUserByUserId(carol).displayName();
    const struct
    {
        qint64 userId;
        QByteArray bytes;
        QString name;
    } cases[] = {
        {carol, QByteArray(), carolName},                                          // no picture
        {bob, QByteArrayLiteral("not an image"), bobName},                         // undecodable
        {bob, testkit::encodedImage(QSize(9000, 2), Qt::red), bobName},            // declared too large
        {userId("nobody"), QByteArray(), QString()},                               // unknown user
    };
    // Bob appears twice with the same key; storing his second picture drops the first placeholder,
    // so the second case is drawn anew.
    for (const auto &c : cases) {
        if (!c.bytes.isEmpty())
            storePicture(c.userId, c.bytes);
        const QImage picture = finishedPicture(c.userId, QSize(24, 24), 0, 1.0, QColor());
        ASSERT_EQ(picture.size(), QSize(24, 24));
        // Radius 0 keeps the corner pixel, which shows the placeholder's background. That colour
        // follows from the name, which is empty for the unknown user.
        EXPECT_EQ(picture.pixelColor(0, 0), PlaceholderDrawer::tagBgColor(c.name)) << c.name.toStdString();
    }
}

TEST_F(UserPictureCacheTest, OneKeyStartsOneTaskOtherKeysTheirOwn)
{
    storePicture(bob, testkit::encodedImage(QSize(8, 8), Qt::green));
    QSignalSpy changed(cache, &UserPictureCache::userPictureChanged);
    // Counts are taken relative to this value, so tasks started earlier would not matter.
    const qint64 before = cache->startedTaskCount();
    cache->userPicture(bob, QSize(20, 20), 10, 1.0, Border);
    // Hits the transparent image of the call before, although its task may still be running.
    cache->userPicture(bob, QSize(20, 20), 10, 1.0, Border);
    EXPECT_EQ(cache->startedTaskCount(), before + 1);
    // The next four requests each change one part of the key: width, outline colour, ratio and
    // radius. With the first request that makes five tasks.
    cache->userPicture(bob, QSize(21, 20), 10, 1.0, Border);
    cache->userPicture(bob, QSize(20, 20), 10, 1.0, QColor(0, 0, 0, 64));
    cache->userPicture(bob, QSize(20, 20), 10, 1.5, Border);
    cache->userPicture(bob, QSize(20, 20), 9.5, 1.0, Border);
    EXPECT_EQ(cache->startedTaskCount(), before + 5);
    ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() == 5; }));
    // Gives a surplus signal time to show up before the count is checked again.
    testkit::processEventsFor(50);
    EXPECT_EQ(changed.count(), 5);
    EXPECT_EQ(cache->itemCount(), 5);
}

TEST_F(UserPictureCacheTest, APictureEventDropsEveryImageOfTheUserAndSignalsOnce)
{
    // Bob gets two images and Carol one, so the test can tell dropping a user's images from
    // dropping them all.
    storePicture(bob, testkit::encodedImage(QSize(8, 8), Qt::green));
    finishedPicture(bob, QSize(20, 20), 0, 1.0, QColor());
    finishedPicture(bob, QSize(30, 30), 0, 1.0, Border);
    finishedPicture(carol, QSize(20, 20), 0, 1.0, QColor());
    ASSERT_EQ(cache->itemCount(), 3);

    QSignalSpy changed(cache, &UserPictureCache::userPictureChanged);
    storePicture(bob, testkit::encodedImage(QSize(8, 8), Qt::magenta));
    // Checked without waiting: the engine's event reaches the cache during the store call, and
    // Bob's two images go with one signal.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toLongLong(), bob);
    // What remains is Carol's image.
    EXPECT_EQ(cache->itemCount(), 1);

    // The same key as before the change, now starting from a transparent image and ending in the
    // new colour.
    const QImage updated = finishedPicture(bob, QSize(20, 20), 0, 1.0, QColor());
    EXPECT_TRUE(testkit::isNearColor(updated.pixelColor(10, 10), Qt::magenta, 2));

    // Deleting the picture drops the images too; a user without images is announced all the same.
    changed.clear();
    alice->engine()->userPictureEngine()->deleteUserPictureByUserId(bob);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toLongLong(), bob);
    EXPECT_EQ(cache->itemCount(), 1);
    storePicture(userId("admin"), testkit::encodedImage(QSize(8, 8), Qt::green));
    // One signal from the deletion and one for admin, who had no image in the cache.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toLongLong(), userId("admin"));
}

TEST_F(UserPictureCacheTest, ImagesUnusedForFiveMinutesGoAtTheNextServiceTick)
{
    finishedPicture(bob, QSize(20, 20), 0, 1.0, QColor());
    finishedPicture(carol, QSize(20, 20), 0, 1.0, QColor());
    ASSERT_EQ(cache->itemCount(), 2);
    // Bob is asked for every minute; carol is not.
    for (int minute = 1; minute <= 5; ++minute) {
        clock->advance(60000);
        // The request itself is the use that keeps the image; its timestamp moves on to the
        // current minute.
        cache->userPicture(bob, QSize(20, 20), 0, 1.0, QColor());
    }
    // Carol was last used exactly 300 s ago: still there.
    EXPECT_EQ(cache->itemCount(), 2);
    // Now at 360 s: Carol's limit of 300 s has passed, while Bob was last used at 300 s and stays.
    clock->advance(60000);
    EXPECT_EQ(cache->itemCount(), 1);
    const qint64 tasks = cache->startedTaskCount();
    // Her image was really removed, so this is a miss that starts another task; Bob's below is
    // still the finished one.
    EXPECT_TRUE(isFullyTransparent(cache->userPicture(carol, QSize(20, 20), 0, 1.0, QColor())));
    EXPECT_EQ(cache->startedTaskCount(), tasks + 1);
    EXPECT_FALSE(isFullyTransparent(cache->userPicture(bob, QSize(20, 20), 0, 1.0, QColor())));
}

TEST_F(UserPictureCacheTest, AResultReadBeforeAPictureChangeIsDropped)
{
    storePicture(bob, testkit::encodedImage(QSize(8, 8), Qt::green));
    // Hold the pool so that the task made from the old picture finishes after the change.
    testkit::ThreadPoolHold hold;
    QSignalSpy changed(cache, &UserPictureCache::userPictureChanged);
    // The task copies the green picture here, though it cannot run yet.
    cache->userPicture(bob, QSize(20, 20), 0, 1.0, QColor());
    // Drops the transparent entry, raises Bob's generation and sends the one signal expected
    // below.
    storePicture(bob, testkit::encodedImage(QSize(8, 8), Qt::magenta));
    hold.release();
    // Lets the late result reach the cache, which must ignore it without a signal.
    testkit::processEventsFor(50);
    EXPECT_EQ(changed.count(), 1);
    // Nothing stale was stored: the next request starts anew and brings the new picture.
    const QImage picture = finishedPicture(bob, QSize(20, 20), 0, 1.0, QColor());
    EXPECT_TRUE(testkit::isNearColor(picture.pixelColor(10, 10), Qt::magenta, 2));
}

TEST_F(UserPictureCacheTest, AResultArrivingAfterTheCacheIsGoneIsFreed)
{
    testkit::ThreadPoolHold hold;
    // Leaves a task waiting on the held pool, with a connection to the cache that is about to go.
    cache->userPicture(bob, QSize(40, 40), 20, 2.0, Border);
    QPointer<UserPictureCache> gone = cache;
    delete cache;
    // The fixture must not keep a pointer to the deleted object.
    cache = nullptr;
    hold.release();
    // The task runs now and its result has no receiver left; the test passes if nothing touches
    // the deleted cache.
    testkit::processEventsFor(50);
    EXPECT_TRUE(gone.isNull());
    // A new cache is made on the next request.
    EXPECT_NE(UserPictureCache::instance(alice->viewContext()), nullptr);
}
