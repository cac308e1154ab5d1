#include "RoomPictureWidget.h"

#include "AdminRoleIndicatorWidget.h"
#include "InRoomOnlineUsersCountIndicatorWidget.h"
#include "Network.h"
#include "PublicRoomPictureWidget.h"
#include "RoomPool.h"
#include "UnreadTextMessagesCountButton.h"
#include "UnreadTextMessagesCountIndicator.h"
#include "UserPictureWidget.h"
#include "UserPresenceIcon.h"
#include "UserPresenceIndicatorWidget.h"
#include "UserToRoomRelationEngine.h"
#include "UserTypingIndicatorWidget.h"
#include "ViewUtilResources.h"
#include "dpi/DpiInfo.h"
#include "impl/RoomPlaceholderPictureWidget.h"
#include "presence_status/SetPresenceStatusRequest.h"
#include "typing/TypingStates.h"

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "application_config/Config.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QPointer>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Alice's profile over a server that also holds a private room of alice and bob and one
// of alice alone.
class RoomPictureWidgetTest : public testkit::ConfigFixture
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new testkit::ServerFixture();
        const auto id = [](const char *sql) { return s_server->querySql(QString::fromLatin1(sql)).value(0).value(0).toLongLong(); };
        const qint64 alice = id("SELECT id FROM user WHERE name = 'alice'");
        const qint64 bob = id("SELECT id FROM user WHERE name = 'bob'");
        s_server->runSql(QStringLiteral("INSERT INTO room (name, created_utc_ms, last_modified_utc_ms, room_type)"
                                        " VALUES ('', 5, 5, 0), ('', 6, 6, 0)"));
        const qint64 chat = id("SELECT id FROM room WHERE room_type = 0 ORDER BY id LIMIT 1");
        s_server->runSql(QStringLiteral("INSERT INTO membership (user_id, room_id) VALUES (%1, %3), (%2, %3), (%1, %4)")
                             .arg(alice)
                             .arg(bob)
                             .arg(chat)
                             .arg(chat + 1));
        s_server->restart();
    }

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
        bob = alice->engine()->userEngine()->findUserByUserName(QStringLiteral("bob")).userId();
        for (const Room &room : alice->engine()->roomEngine()->allRooms()) {
            if (room.roomName() == QStringLiteral("General"))
                general = room.roomId();
            else if (room.roomType() == RoomType::Private && privateChat < 0)
                privateChat = room.roomId();
            else if (room.roomType() == RoomType::Private)
                lonelyChat = room.roomId();
        }
        ASSERT_GT(general, 0);
        ASSERT_GT(privateChat, 0);
        ASSERT_GT(lonelyChat, 0);
    }

    void TearDown() override
    {
        bobClient.reset();
        alice.reset();
        QThreadPool::globalInstance()->waitForDone();
        clock.reset();
        ConfigFixture::TearDown();
    }

    std::unique_ptr<RoomPictureWidget> shownWidget(qint64 roomId)
    {
        auto widget = std::make_unique<RoomPictureWidget>(roomId, alice->viewContext(), nullptr);
        widget->show();
        testkit::processEventsFor(20);
        return widget;
    }

    void setAdmin(qint64 userId, bool isAdmin)
    {
        const User old = alice->engine()->userEngine()->findUserByUserId(userId);
        alice->engine()->userEngine()->updateUser(User(userId, old.userName(), old.passwordHash(), old.status(), isAdmin,
                                                       old.properties(), old.createdUtcMillis(),
                                                       old.lastModifiedUtcMillis() + 1));
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ManualGreenTimerClock> clock;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ClientProfile> bobClient;
    qint64 bob = -1;
    qint64 general = -1;
    qint64 privateChat = -1;
    qint64 lonelyChat = -1;
};

testkit::ServerFixture *RoomPictureWidgetTest::s_server = nullptr;

} // namespace

TEST_F(RoomPictureWidgetTest, APublicRoomHasItsPictureTheUnreadCountTypingAndOnlineCount)
{
    auto widget = shownWidget(general);
    ASSERT_EQ(DpiInfo(widget.get()).m_logicalDpiX, 96);
    EXPECT_EQ(widget->size(), QSize(62, 62));
    auto *picture = qobject_cast<PublicRoomPictureWidget *>(widget->pictureWidget());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->paddingInDip(), 8);
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 62, 62));

    auto *unread = qobject_cast<text_message_view_kit::UnreadTextMessagesCountButton *>(widget->unreadCountIndicator());
    ASSERT_NE(unread, nullptr);
    EXPECT_EQ(unread->indicator()->imageHeight(), qRound(20 * widget->devicePixelRatioF()));
    EXPECT_EQ(widget->adminRoleIndicator(), nullptr);
    auto *typing = qobject_cast<UserTypingIndicatorWidget *>(widget->typingIndicator());
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->size(), QSize(30, 10));
    auto *online = qobject_cast<InRoomOnlineUsersCountIndicatorWidget *>(widget->presenceIndicator());
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->height(), 20);
    for (QWidget *indicator : {widget->unreadCountIndicator(), widget->typingIndicator(), widget->presenceIndicator()})
        EXPECT_EQ(indicator->parentWidget(), picture);

    // Each in its corner, inside the 2 dip margin.
    EXPECT_EQ(typing->geometry().bottomLeft(), QPoint(2, 59));
    EXPECT_EQ(online->geometry().bottom(), 59);
    EXPECT_EQ(online->geometry().right(), 59);
    EXPECT_EQ(unread->geometry().topLeft(), QPoint(2, 2));
}

TEST_F(RoomPictureWidgetTest, APrivateRoomShowsThePeersRoundLivePictureWithItsIndicators)
{
    auto widget = shownWidget(privateChat);
    auto *picture = qobject_cast<UserPictureWidget *>(widget->pictureWidget());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->userId(), bob);
    EXPECT_EQ(picture->roomId(), privateChat);
    EXPECT_EQ(picture->userPictureOptions().m_cornerRadiusInDip, 32767);
    EXPECT_EQ(picture->userPictureOptions().m_paddingInDip, 8);

    auto *admin = qobject_cast<AdminRoleIndicatorWidget *>(widget->adminRoleIndicator());
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(admin->size(), QSize(20, 20));
    EXPECT_EQ(admin->geometry().topRight(), QPoint(59, 2));
    EXPECT_TRUE(admin->drawImage().isNull());
    setAdmin(bob, true);
    EXPECT_FALSE(admin->drawImage().isNull());
    setAdmin(bob, false);

    auto *typing = qobject_cast<UserTypingIndicatorWidget *>(widget->typingIndicator());
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->size(), QSize(30, 10));
    auto *presence = qobject_cast<UserPresenceIndicatorWidget *>(widget->presenceIndicator());
    ASSERT_NE(presence, nullptr);
    EXPECT_EQ(presence->size(), QSize(20, 20));
    EXPECT_EQ(presence->geometry().bottomRight(), QPoint(59, 59));
    EXPECT_TRUE(presence->isVisibleTo(widget.get()));
}

TEST_F(RoomPictureWidgetTest, PresenceAndTypingFollowThePeersClient)
{
    auto widget = shownWidget(privateChat);
    auto *presence = qobject_cast<UserPresenceIndicatorWidget *>(widget->presenceIndicator());
    auto *typing = qobject_cast<UserTypingIndicatorWidget *>(widget->typingIndicator());
    ASSERT_NE(presence, nullptr);
    ASSERT_NE(typing, nullptr);
    const ViewUtilResources &resources = ViewUtilResources::global();

    bobClient = std::make_unique<testkit::ClientProfile>(*s_server, QStringLiteral("bob"));
    ASSERT_TRUE(bobClient->loginAndWaitForFirstSync());
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return presence->userPresenceIcon()->icon() == resources.presenceStatusIcon(PresenceStatus::Available); }));
    bobClient->network()->sendSystemTriggeredRequest(client_server_protocol::SetPresenceStatusRequest(
        client_server_protocol::Request::nextRequestId(), PresenceStatus::Sleeping));
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return presence->userPresenceIcon()->icon() == resources.presenceStatusIcon(PresenceStatus::Sleeping); }));

    CRoom *bobsRoom = bobClient->model()->roomPool()->getOrCreateCRoom(privateChat);
    bobsRoom->localTypingStates()->onTypingStateChangedInLocalTextMessageEditor(true, -1, -1);
    EXPECT_TRUE(testkit::waitUntil([&] { return typing->typingIndicator() != nullptr; }));
    bobsRoom->localTypingStates()->onTypingStateChangedInLocalTextMessageEditor(false, -1, -1);
    EXPECT_TRUE(testkit::waitUntil([&] { return typing->typingIndicator() == nullptr; }));

    bobClient.reset();
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return presence->userPresenceIcon()->icon() == resources.presenceStatusIcon(PresenceStatus::Offline); }));
}

TEST_F(RoomPictureWidgetTest, ThePeersPresenceIsShownOnlyWhileMyUserMaySeeIt)
{
    auto widget = shownWidget(privateChat);
    QWidget *presence = widget->presenceIndicator();
    ASSERT_NE(presence, nullptr);
    ASSERT_TRUE(presence->isVisibleTo(widget.get()));
    // Leaving the room takes every room permission away.
    alice->engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(
        alice->model()->myUserId(), privateChat);
    EXPECT_TRUE(testkit::waitUntil([&] { return !presence->isVisibleTo(widget.get()); }));
}

TEST_F(RoomPictureWidgetTest, IndicatorsAreBuiltOnceAndRebuiltAfterBeingSwitchedOff)
{
    auto widget = shownWidget(privateChat);
    QPointer<QWidget> first = widget->typingIndicator();
    widget->setIndicatorsEnabled(true);
    EXPECT_EQ(widget->typingIndicator(), first.data());

    widget->setIndicatorsEnabled(false);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(widget->unreadCountIndicator(), nullptr);
    EXPECT_EQ(widget->adminRoleIndicator(), nullptr);
    EXPECT_EQ(widget->presenceIndicator(), nullptr);
    EXPECT_EQ(widget->pictureWidget()->layout(), nullptr);

    widget->setIndicatorsEnabled(true);
    EXPECT_NE(widget->typingIndicator(), nullptr);
    EXPECT_NE(widget->adminRoleIndicator(), nullptr);
    EXPECT_NE(widget->pictureWidget()->layout(), nullptr);

    // An indicator deleted by someone else is skipped.
    delete widget->adminRoleIndicator();
    widget->resize(62, 62);
    widget->setIndicatorsEnabled(false);
    EXPECT_EQ(widget->typingIndicator(), nullptr);
}

TEST_F(RoomPictureWidgetTest, PaddingReachesTheInnerPictureOfBothKinds)
{
    auto publicRoom = shownWidget(general);
    publicRoom->setPaddingInDip(4);
    EXPECT_EQ(qobject_cast<PublicRoomPictureWidget *>(publicRoom->pictureWidget())->paddingInDip(), 4);

    auto privateRoom = shownWidget(privateChat);
    auto *picture = qobject_cast<UserPictureWidget *>(privateRoom->pictureWidget());
    UserPictureOptions options = picture->userPictureOptions();
    options.m_isUserDisplayNameVisible = true;
    picture->setUserPictureOptions(options);
    privateRoom->setPaddingInDip(3);
    EXPECT_EQ(picture->userPictureOptions().m_paddingInDip, 3);
    EXPECT_EQ(picture->userPictureOptions().m_cornerRadiusInDip, 32767);
    EXPECT_TRUE(picture->userPictureOptions().m_isUserDisplayNameVisible);
}

TEST_F(RoomPictureWidgetTest, APrivateRoomWithoutASinglePeerShowsTheRoomPictureAndTheRoomsIndicators)
{
    testkit::LogCapture log;
    auto widget = shownWidget(lonelyChat);
    EXPECT_NE(qobject_cast<PublicRoomPictureWidget *>(widget->pictureWidget()), nullptr);
    EXPECT_EQ(widget->adminRoleIndicator(), nullptr);
    EXPECT_NE(qobject_cast<InRoomOnlineUsersCountIndicatorWidget *>(widget->presenceIndicator()), nullptr);
    EXPECT_NE(widget->typingIndicator(), nullptr);
    EXPECT_FALSE(log.messages(QtCriticalMsg).isEmpty());
}

TEST_F(RoomPictureWidgetTest, AnUnknownRoomShowsThePlaceholderWithoutIndicators)
{
    testkit::LogCapture log;
    auto widget = shownWidget(565656);
    EXPECT_TRUE(log.contains(QStringLiteral("Room not found by roomId=565656.")));
    EXPECT_EQ(widget->size(), QSize(62, 62));
    EXPECT_NE(qobject_cast<room_picture_widget_impl::RoomPlaceholderPictureWidget *>(widget->pictureWidget()), nullptr);
    EXPECT_EQ(widget->unreadCountIndicator(), nullptr);
    EXPECT_EQ(widget->typingIndicator(), nullptr);
    EXPECT_EQ(widget->presenceIndicator(), nullptr);
    widget->setIndicatorsEnabled(false);
    widget->setIndicatorsEnabled(true);
    EXPECT_EQ(widget->typingIndicator(), nullptr);
    const QImage painted = widget->grab().toImage();
    EXPECT_EQ(painted.size(), QSize(62, 62) * widget->devicePixelRatioF());
}
