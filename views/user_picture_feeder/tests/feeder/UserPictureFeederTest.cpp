/*
 * Runs feeders on real widgets with a client that is logged in to a test server. A trigger, such
 * as a resize, a model or engine event or a camera frame, starts a drawing task on the global
 * thread pool and raises scheduledUpdateCount(); the finished picture arrives later through the
 * event loop as userPictureChanged. Tests therefore read the count right after a trigger but look
 * at pictures after settle() or waitUntil(). Where the order matters, a ThreadPoolHold keeps the
 * tasks queued.
 */
#include "UserPictureFeeder.h"
#include "impl/DrawUserPictureTaskRegistry.h"
#include "impl/UserPictureFeederImpl.h"
#include "impl/UserPictureFeederSharedCaches.h"

#include "Engine.h"
#include "LocalCameraVideoFrameHolder.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserPool.h"
#include "ViewContext.h"
#include "application_config/Config.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EncodedImages.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ThreadPoolHold.h"
#include "testkit/ViewClientProfile.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace user_picture_feeder_impl;

namespace {

// A widget fed by a feeder of one user in one room, as the user picture widget does. A
// hidden widget gets its resize events only when shown.
struct FedWidget
{
    FedWidget(qint64 userId, qint64 roomId, ViewContext *viewContext)
        : widget(std::make_unique<QWidget>())
    {
        // The widget is both the source of the size and the parent, so the feeder is deleted with
        // it. The cast gives access to scheduledUpdateCount(), which the interface lacks.
        feeder = static_cast<UserPictureFeederImpl *>(
            UserPictureFeeder::createImpl(userId, roomId, viewContext, widget.get(), widget.get()));
        changed = std::make_unique<QSignalSpy>(feeder, &UserPictureFeeder::userPictureChanged);
    }

    // Members are destroyed from the last to the first, so the spy goes before the widget, which
    // takes the feeder with it.
    std::unique_ptr<QWidget> widget;
    UserPictureFeederImpl *feeder;
    std::unique_ptr<QSignalSpy> changed;
};

// One server serves the whole suite, while each test logs in with a client of its own, whose
// context has its own caches.
class UserPictureFeederTest : public testkit::ConfigFixture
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
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        me = alice->model()->myUserId();
        bob = userId("bob");
        carol = userId("carol");
        for (const Room &room : alice->engine()->roomEngine()->allRooms()) {
            if (room.roomName() == QStringLiteral("General"))
                general = room.roomId();
            if (room.roomName() == QStringLiteral("Design"))
                design = room.roomId();
        }
        // The ids start at -1, so a room that was not found stops the test here.
        ASSERT_GT(general, 0);
        ASSERT_GT(design, 0);
    }

    void TearDown() override
    {
        // The client goes first, then the drawings still in the pool are waited for; they hold the
        // caches themselves and can outlive the context. The configuration is taken down last.
        alice.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    qint64 userId(const char *name) const
    {
        return alice->engine()->userEngine()->findUserByUserName(QString::fromLatin1(name)).userId();
    }

    // Returns a shown widget of 40 x 40 whose first picture has arrived. The spy is emptied, so a
    // test counts just the pictures it causes itself.
    std::unique_ptr<FedWidget> fed(qint64 userId, qint64 roomId)
    {
        auto result = std::make_unique<FedWidget>(userId, roomId, alice->viewContext());
        result->widget->resize(40, 40);
        result->widget->show();
        EXPECT_TRUE(testkit::waitUntil([&] { return result->changed->count() >= 1; }));
        settle();
        result->changed->clear();
        return result;
    }

    // Lets every drawing that was started finish and be delivered.
    static void settle()
    {
        // The order matters: the event loop first runs updates that were put off and so starts
        // their drawings, then the pool finishes them, then the loop delivers the results.
        testkit::processEventsFor(10);
        QThreadPool::globalInstance()->waitForDone();
        testkit::processEventsFor(30);
    }

    CUser *cUser(qint64 userId) const { return alice->model()->userPool()->getOrCreateCUser(userId); }

    // The plain pointer stays valid as long as the context, whose holder keeps the caches.
    UserPictureFeederCaches *caches() const
    {
        return UserPictureFeederSharedCaches::instance(alice->viewContext()).get();
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    qint64 me = -1;
    qint64 bob = -1;
    qint64 carol = -1;
    qint64 general = -1;
    qint64 design = -1;
};

testkit::ServerFixture *UserPictureFeederTest::s_server = nullptr;

} // namespace

TEST_F(UserPictureFeederTest, NullUntilTheFirstResizeThenPicturesOfTheContentsSize)
{
    alice->engine()->userPictureEngine()->createOrUpdateUserPicture(
        bob, testkit::encodedImage(QSize(16, 16), Qt::green), UserPictureProperties());
    FedWidget w(bob, general, alice->viewContext());
    testkit::processEventsFor(30);
    EXPECT_TRUE(w.feeder->userPicture().isNull());
    EXPECT_EQ(w.feeder->scheduledUpdateCount(), 0);
    w.widget->setContentsMargins(2, 3, 2, 3);
    w.widget->resize(40, 50);
    testkit::processEventsFor(30);
    EXPECT_EQ(w.feeder->scheduledUpdateCount(), 0);
    w.widget->show();
    ASSERT_TRUE(testkit::waitUntil([&] { return w.changed->count() >= 1; }));
    settle();
    // The margins take 2 + 2 from the width and 3 + 3 from the height, so 40 x 50 becomes 36 x 44.
    EXPECT_EQ(w.feeder->userPicture().size(), QSize(36, 44));
    // A widget that leaves no room gets a null picture, announced like any other.
    w.changed->clear();
    // Exactly the size of the margins, which leaves 0 x 0 for the picture.
    w.widget->resize(4, 6);
    ASSERT_TRUE(testkit::waitUntil([&] { return w.changed->count() == 1; }));
    EXPECT_TRUE(w.feeder->userPicture().isNull());
}

TEST_F(UserPictureFeederTest, EqualOptionsChangeNothingOthersDrawOnceAfterTheTurn)
{
    auto w = fed(bob, general);
    const qint64 before = w->feeder->scheduledUpdateCount();
    w->feeder->setUserPictureOptions(UserPictureOptions());
    testkit::processEventsFor(30);
    EXPECT_EQ(w->feeder->scheduledUpdateCount(), before);

    UserPictureOptions options;
    options.m_isUserDisplayNameVisible = true;
    w->feeder->setUserPictureOptions(options);
    EXPECT_EQ(w->feeder->userPictureOptions(), options);
    options.m_paddingInDip = 2;
    w->feeder->setUserPictureOptions(options);
    // The two changes have been stored but not drawn yet; one drawing after the turn covers both.
    EXPECT_EQ(w->feeder->scheduledUpdateCount(), before);
    settle();
    EXPECT_EQ(w->feeder->scheduledUpdateCount(), before + 1);
    EXPECT_EQ(w->changed->count(), 1);
}

TEST_F(UserPictureFeederTest, IntercomChangesRedrawOnlyWhenTheyConcernTheRoom)
{
    auto w = fed(bob, general);
    const qint64 before = w->feeder->scheduledUpdateCount();
    // Design is not this feeder's room, so its picture stays as it is. The next summary adds
    // General and must start a drawing before the setter returns, as no event loop runs in
    // between.
    cUser(bob)->setUserIntercomSummary(UserIntercomSummary(bob, {design}, {}, {}, {}));
    EXPECT_EQ(w->feeder->scheduledUpdateCount(), before);
    cUser(bob)->setUserIntercomSummary(UserIntercomSummary(bob, {design, general}, {}, {}, {}));
    EXPECT_EQ(w->feeder->scheduledUpdateCount(), before + 1);
    // Another user's change does not concern bob's picture.
    cUser(carol)->setUserIntercomSummary(UserIntercomSummary(carol, {general}, {}, {}, {}));
    EXPECT_EQ(w->feeder->scheduledUpdateCount(), before + 1);
    settle();
}

TEST_F(UserPictureFeederTest, PingTimesRedrawTheirUsersWithFreshCharts)
{
    UserPictureOptions options;
    options.m_isUserPingScoresVisible = true;
    auto bobWidget = fed(bob, general);
    auto carolWidget = fed(carol, general);
    bobWidget->feeder->setUserPictureOptions(options);
    carolWidget->feeder->setUserPictureOptions(options);
    settle();

    PingTimes first;
    first.insert(bob, {20, 30});
    alice->model()->setPingTimes(first);
    settle();
    // Both widgets show charts, but only bob has times, and absent rows cache nothing.
    ASSERT_EQ(caches()->pingScores.size(), 1);
    const QImage firstPicture = bobWidget->feeder->userPicture();

    const qint64 bobBefore = bobWidget->feeder->scheduledUpdateCount();
    const qint64 carolBefore = carolWidget->feeder->scheduledUpdateCount();
    // Carol is in neither the old nor the new times, so her feeder must stay idle.
    PingTimes second;
    second.insert(bob, {600, 700});
    alice->model()->setPingTimes(second);
    EXPECT_EQ(bobWidget->feeder->scheduledUpdateCount(), bobBefore + 1);
    EXPECT_EQ(carolWidget->feeder->scheduledUpdateCount(), carolBefore);
    settle();
    // The chart was drawn anew from the new times, not taken from the cache.
    EXPECT_NE(bobWidget->feeder->userPicture(), firstPicture);
    // Still a single chart: the old one had to be dropped before the new one could be stored.
    EXPECT_EQ(caches()->pingScores.size(), 1);
}

TEST_F(UserPictureFeederTest, APictureEventDropsTheSharedDecodedPicture)
{
    alice->engine()->userPictureEngine()->createOrUpdateUserPicture(
        bob, testkit::encodedImage(QSize(16, 16), Qt::green), UserPictureProperties());
    auto w = fed(bob, general);
    settle();
    ASSERT_FALSE(caches()->decodedPictures.image(bob).isNull());
    EXPECT_TRUE(testkit::isNearColor(w->feeder->userPicture().pixelColor(20, 20), Qt::green, 2));

    const qint64 before = w->feeder->scheduledUpdateCount();
    // With the pool held, no task can decode the new picture before the cache is checked, so the
    // empty entry is seen as the event left it.
    testkit::ThreadPoolHold hold;
    alice->engine()->userPictureEngine()->createOrUpdateUserPicture(
        bob, testkit::encodedImage(QSize(16, 16), Qt::magenta), UserPictureProperties());
    EXPECT_TRUE(caches()->decodedPictures.image(bob).isNull());
    EXPECT_EQ(w->feeder->scheduledUpdateCount(), before + 1);
    hold.release();
    settle();
    // The centre of the 40 x 40 picture, well away from its edges.
    EXPECT_TRUE(testkit::isNearColor(w->feeder->userPicture().pixelColor(20, 20), Qt::magenta, 2));
}

TEST_F(UserPictureFeederTest, OnlyTheNewestOfQueuedTriggersDrawsAndAGoneFeederDrawsNothing)
{
    auto w = fed(bob, general);
    {
        testkit::ThreadPoolHold hold;
        // Each resize makes a task that cancels the feeder's queued one, so of the three only the
        // 43 x 43 picture is drawn and announced.
        w->widget->resize(41, 41);
        w->widget->resize(42, 42);
        w->widget->resize(43, 43);
        EXPECT_EQ(w->changed->count(), 0);
        hold.release();
    }
    settle();
    EXPECT_EQ(w->changed->count(), 1);
    EXPECT_EQ(w->feeder->userPicture().size(), QSize(43, 43));

    DrawUserPictureTaskRegistry *registry = DrawUserPictureTaskRegistry::global();
    testkit::ThreadPoolHold hold;
    const int registered = registry->registeredTaskCount();
    w->widget->resize(50, 50);
    EXPECT_EQ(registry->registeredTaskCount(), registered + 1);
    // Deleting the widget deletes the feeder, whose queued task must leave the registry at once,
    // while the pool is still held.
    w.reset();
    EXPECT_EQ(registry->registeredTaskCount(), registered);
    hold.release();
    settle();
}

TEST_F(UserPictureFeederTest, MyOwnStreamingPictureShowsTheLocalCameraFrame)
{
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::yellow);
    auto mine = fed(me, general);
    auto bobs = fed(bob, general);
    // Both users stream their camera in General, so the checks below differ by user alone: the
    // local camera's frame belongs to me and must not start a drawing for bob.
    cUser(me)->setUserIntercomSummary(UserIntercomSummary(me, {}, {}, {}, {general}));
    cUser(bob)->setUserIntercomSummary(UserIntercomSummary(bob, {}, {}, {}, {general}));
    settle();
    const qint64 bobBefore = bobs->feeder->scheduledUpdateCount();
    LocalCameraVideoFrameHolder::instance(alice->viewContext())->setVideoFrame(frame);
    EXPECT_EQ(bobs->feeder->scheduledUpdateCount(), bobBefore);
    settle();
    EXPECT_TRUE(testkit::isNearColor(mine->feeder->userPicture().pixelColor(20, 20), Qt::yellow, 2));
    // The wide tolerance makes this check stricter, as bob's picture may not even come near
    // yellow.
    EXPECT_FALSE(testkit::isNearColor(bobs->feeder->userPicture().pixelColor(20, 20), Qt::yellow, 30));

    // A received frame of my own user comes first.
    QImage received(64, 48, QImage::Format_RGB32);
    received.fill(Qt::cyan);
    // The yellow frame is still in the holder, so cyan shows which of the two wins.
    cUser(me)->setVideoFrame(received);
    settle();
    EXPECT_TRUE(testkit::isNearColor(mine->feeder->userPicture().pixelColor(20, 20), Qt::cyan, 2));
}

TEST_F(UserPictureFeederTest, WithoutCameraStreamingTheSnapshotShows)
{
    auto w = fed(bob, general);
    QImage snapshot(32, 32, QImage::Format_RGB32);
    snapshot.fill(Qt::darkRed);
    // The test puts bob in no set of camera rooms; his snapshot is then shown instead of the
    // stored picture or placeholder.
    cUser(bob)->setCameraSnapshot(snapshot);
    settle();
    EXPECT_TRUE(testkit::isNearColor(w->feeder->userPicture().pixelColor(20, 20), Qt::darkRed, 2));
}
