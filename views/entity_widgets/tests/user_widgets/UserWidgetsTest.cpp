/*
 * Checks the small widgets that show one user's state: pictures, names, administrator badge,
 * talking bar, typing and presence. The fixture supplies the users bob and carol, the rooms
 * general and design, a client context and a clock the test moves by hand. Changes come in by
 * three ways: through the local engine or cached user, by emitting a signal in place of its usual
 * source, or from a second client logged in as Bob, whose changes need a wait. Results are read
 * from getters, grabbed images, paint counts and captured log messages.
 */
#include "AdminRoleIndicatorDrawer.h"
#include "AdminRoleIndicatorWidget.h"
#include "StaticUserPictureWidget.h"
#include "UserDisplayNameLabel.h"
#include "UserNameLabel.h"
#include "UserPictureCache.h"
#include "UserPictureEngine.h"
#include "UserPictureFeeder.h"
#include "UserPictureWidget.h"
#include "UserPresenceIcon.h"
#include "UserPresenceIndicatorWidget.h"
#include "UserTalkingIndicatorWidget.h"
#include "UserTypingIndicatorWidget.h"
#include "ViewUtilResources.h"
#include "VoipHandler.h"
#include "dpi/DpiInfo.h"
#include "impl/UserPictureCacheImpl.h"
#include "presence_status/SetPresenceStatusRequest.h"
#include "typing/TypingStates.h"
#include "Network.h"
#include "RoomPool.h"

#include "../fixtures/EntityWidgetsFixture.h"
#include "testkit/EncodedImages.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using namespace entity_widgets_test;

namespace {

class UserWidgetsTest : public EntityWidgetsFixture
{
};

// Counts the badge's drawings.
class CountingAdminBadge : public AdminRoleIndicatorWidget
{
public:
    using AdminRoleIndicatorWidget::AdminRoleIndicatorWidget;

    // The real drawing is returned unchanged. Direct calls from a test are counted along with
    // those the widget makes itself.
    QImage drawImage() const override
    {
        ++drawCount;
        return AdminRoleIndicatorWidget::drawImage();
    }

    // Mutable because drawImage() is const.
    mutable int drawCount = 0;
};

// True when every pixel is fully transparent; an image without pixels counts as blank too.
bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Switches off the widget's background before painting it into an image, so that a pixel with
// alpha 0 is one the widget did not draw. The grab paints at once, also for a widget that was
// never shown.
QImage grabTransparent(QWidget *widget)
{
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setAutoFillBackground(false);
    return widget->grab().toImage();
}

} // namespace

TEST_F(UserWidgetsTest, StaticPictureAsksForTheSizeInsideTheMarginsRoundedByTheWholeWidget)
{
    engine()->userPictureEngine()->createOrUpdateUserPicture(bob, testkit::encodedImage(QSize(20, 20), Qt::darkGreen),
                                                             UserPictureProperties());
    StaticUserPictureWidget widget(bob, context(), nullptr);
    EXPECT_EQ(widget.minimumSize(), QSize(16, 16));
    widget.resize(40, 40);
    widget.setImageMargins(QMargins(4, 4, 4, 4));
    // The cast to the implementation gives access to the count of started tasks, which tells a
    // cache hit from a miss.
    auto *cache = static_cast<user_picture_cache_impl::UserPictureCacheImpl *>(UserPictureCache::instance(context()));
    const qint64 tasks = cache->startedTaskCount();
    // This paint makes the request that starts one task. The 40 x 40 widget less 4 on each side
    // asks for 32 x 32.
    grabTransparent(&widget);
    EXPECT_EQ(cache->startedTaskCount(), tasks + 1);
    settle();
    // The widget's request was 32 x 32 with radius 40 and no outline: asking the same is a hit.
    const QImage picture = cache->userPicture(bob, QSize(32, 32), 40, widget.devicePixelRatioF(), QColor());
    EXPECT_EQ(cache->startedTaskCount(), tasks + 1);
    EXPECT_FALSE(isBlank(picture));
    // A second paint is needed, because the picture was not ready during the first one.
    const QImage painted = grabTransparent(&widget);
    EXPECT_TRUE(testkit::isNearColor(painted.pixelColor(20, 20), Qt::darkGreen, 3));
    // Round: the picture's own corner at (4, 4) and the margins stay empty.
    EXPECT_EQ(qAlpha(painted.pixel(4, 4)), 0);
    EXPECT_EQ(qAlpha(painted.pixel(2, 20)), 0);
    // At half height the round picture reaches its left edge at x = 4, so x = 5 is painted
    // although the corner is not.
    EXPECT_NE(qAlpha(painted.pixel(5, 20)), 0);
}

TEST_F(UserWidgetsTest, StaticPictureRepaintsOnlyForItsOwnChanges)
{
    StaticUserPictureWidget widget(bob, context(), nullptr);
    widget.resize(30, 30);
    widget.show();
    // The first paint and the arrival of the picture have to pass before counting starts.
    settle();
    PaintCounter paints(&widget);
    // Margins of zero are what the widget already has, so neither this call nor carol's change may
    // repaint it.
    widget.setImageMargins(QMargins());
    emit UserPictureCache::instance(context())->userPictureChanged(carol);
    testkit::processEventsFor(50);
    EXPECT_EQ(paints.count, 0);
    emit UserPictureCache::instance(context())->userPictureChanged(bob);
    EXPECT_TRUE(testkit::waitUntil([&] { return paints.count == 1; }));
    // A new size is drawn at once and again when the cache has made the picture for it:
    // the two paints may come in one turn of the loop.
    widget.setImageMargins(QMargins(1, 1, 1, 1));
    // The count still holds the paint for bob's change, so 2 means at least one more paint for the
    // new margins.
    EXPECT_TRUE(testkit::waitUntil([&] { return paints.count >= 2; })) << paints.count;
}

TEST_F(UserWidgetsTest, LivePictureRoundAvatarAndOptions)
{
    UserPictureWidget widget(bob, general, context(), nullptr);
    UserPictureOptions options;
    options.m_paddingInDip = 3;
    options.m_cornerRadiusInDip = 5;
    widget.setUserPictureOptions(options);
    widget.setRoundAvatar(false);
    // Switching round off when it was not on leaves the radius of 5 alone.
    EXPECT_EQ(widget.userPictureOptions().m_cornerRadiusInDip, 5);
    widget.setRoundAvatar(true);
    EXPECT_EQ(widget.userPictureOptions().m_cornerRadiusInDip, 32767);
    EXPECT_EQ(widget.userPictureOptions().m_paddingInDip, 3);
    widget.setRoundAvatar(false);
    // Switching off does not bring the old radius back: true overwrote the 5 with 32767, and false
    // leaves the options as they are. A caller that wants the 5 again has to set the options anew.
    EXPECT_EQ(widget.userPictureOptions().m_cornerRadiusInDip, 32767);
}

TEST_F(UserWidgetsTest, LivePictureIsScaledIntoTheContentsAndRepaintedOnChange)
{
    engine()->userPictureEngine()->createOrUpdateUserPicture(bob, testkit::encodedImage(QSize(20, 20), Qt::darkBlue),
                                                             UserPictureProperties());
    UserPictureWidget widget(bob, general, context(), nullptr);
    widget.setContentsMargins(5, 5, 5, 5);
    widget.resize(50, 50);
    widget.show();
    PaintCounter paints(&widget);
    // The feeder delivers the picture later, so it is null until the event loop has run.
    ASSERT_TRUE(testkit::waitUntil([&] { return !widget.userPictureFeeder()->userPicture().isNull(); }));
    // 50 less 5 on each side gives 40, taken in device pixels; the 20 x 20 source is scaled up to
    // it.
    EXPECT_EQ(widget.userPictureFeeder()->userPicture().size(), QSize(40, 40) * widget.devicePixelRatioF());
    EXPECT_TRUE(testkit::waitUntil([&] { return paints.count > 0; }));
    const QImage painted = grabTransparent(&widget);
    EXPECT_TRUE(testkit::isNearColor(painted.pixelColor(25, 25), Qt::darkBlue, 3));
    // x = 2 lies in the left contents margin, which the picture must not touch.
    EXPECT_EQ(qAlpha(painted.pixel(2, 25)), 0);
}

TEST_F(UserWidgetsTest, LivePictureOfAnUnknownUserOrRoomIsLogged)
{
    // Each row pairs one unknown id with one known id, so the message can come only from the
    // unknown one.
    const struct
    {
        qint64 userId;
        qint64 roomId;
        QString message;
    } cases[] = {
        {424242, general, QStringLiteral("User not found by userId=424242.")},
        {bob, 525252, QStringLiteral("Room not found by roomId=525252.")},
    };
    for (const auto &c : cases) {
        // The capture starts before the widget is made, as the message is logged during
        // construction.
        testkit::LogCapture log;
        UserPictureWidget widget(c.userId, c.roomId, context(), nullptr);
        EXPECT_TRUE(log.contains(c.message)) << c.message.toStdString();
    }
    testkit::LogCapture log;
    // A room id of -1 stands for no room and is not reported as an unknown one.
    UserPictureWidget noRoom(bob, -1, context(), nullptr);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
}

TEST_F(UserWidgetsTest, LabelsFollowTheUserAndKeepTheirTextForAnUnknownOne)
{
    UserDisplayNameLabel displayName(bob, context(), nullptr);
    UserNameLabel userName(bob, context(), nullptr);
    EXPECT_EQ(displayName.text(), user(bob).displayName());
    EXPECT_EQ(userName.text(), QStringLiteral("bob"));

    // The callback receives the user's present values by reference, and what it changes is stored
    // as the update.
    updateUser(bob, [](QString &, UserStatus &, bool &, UserProperties &properties) {
        properties.setNickname(QStringLiteral("  Bobby "));
    });
    EXPECT_EQ(displayName.text(), QStringLiteral("Bobby"));
    updateUser(bob, [](QString &name, UserStatus &, bool &, UserProperties &) { name = QStringLiteral("robert"); });
    // This label shows the name itself; the nickname set above does not affect it.
    EXPECT_EQ(userName.text(), QStringLiteral("robert"));
    // Another user's update changes nothing.
    updateUser(carol, [](QString &, UserStatus &, bool &, UserProperties &properties) {
        properties.setNickname(QStringLiteral("Caz"));
    });
    EXPECT_EQ(displayName.text(), QStringLiteral("Bobby"));

    testkit::LogCapture log;
    UserDisplayNameLabel unknown(777777, context(), nullptr);
    // With no user to read from, the label stays empty and the failure is only logged.
    EXPECT_TRUE(unknown.text().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("User not found by userId=777777.")));
}

TEST_F(UserWidgetsTest, AdminBadgeIsDrawnAgainOnlyWhenTheAdministratorFlagChanges)
{
    CountingAdminBadge badge(bob, context(), nullptr);
    EXPECT_EQ(badge.size(), DpiInfo(&badge).dipToLogicalSize(22));
    badge.show();
    settle();
    // The number of first paints is not fixed, so later checks count from here.
    const int shown = badge.drawCount;
    EXPECT_GE(shown, 1);
    // Bob is no administrator yet, so the image is null. This direct call adds one to the count.
    EXPECT_TRUE(badge.drawImage().isNull());

    updateUser(bob, [](QString &, UserStatus &, bool &, UserProperties &properties) {
        properties.setNickname(QStringLiteral("Boss"));
    });
    settle();
    EXPECT_EQ(badge.drawCount, shown + 1); // the call above
    updateUser(bob, [](QString &, UserStatus &, bool &isAdmin, UserProperties &) { isAdmin = true; });
    settle();
    // The new flag causes exactly one drawing, the nickname before it none.
    EXPECT_EQ(badge.drawCount, shown + 2);
    EXPECT_EQ(badge.drawImage(), AdminRoleIndicatorDrawer().createImage(badge.width(), badge.devicePixelRatioF()));
    updateUser(bob, [](QString &, UserStatus &, bool &isAdmin, UserProperties &) { isAdmin = false; });
    settle();
    // The direct call in the comparison above was the third, and the drawing after the flag was
    // taken away is the fourth.
    EXPECT_EQ(badge.drawCount, shown + 4);

    CountingAdminBadge unknown(999999, context(), nullptr);
    EXPECT_TRUE(unknown.drawImage().isNull());
}

TEST_F(UserWidgetsTest, TalkingBarFollowsTheUsersLevelAndDropsToZeroAfterHalfASecond)
{
    UserTalkingIndicatorWidget widget(bob, general, context(), nullptr);
    EXPECT_EQ(widget.sizeHint(), DpiInfo(&widget).dipToLogicalSize(32, 4));
    widget.resize(widget.sizeHint());
    VoipHandler *voip = context()->voipHandler();
    // The signal is emitted by the test itself, so no audio is needed. Carol's level must not move
    // bob's bar.
    emit voip->farEndMicrophoneSignalLevelChanged(carol, 0.9);
    EXPECT_EQ(widget.signalLevel(), 0);
    emit voip->farEndMicrophoneSignalLevelChanged(bob, 0.8);
    EXPECT_EQ(widget.signalLevel(), 0.8);

    // Not streaming audio into the room: nothing is drawn whatever the level.
    EXPECT_TRUE(isBlank(grabTransparent(&widget)));
    // Streaming into another room does not count: the bar appears only once general is in the
    // list. The level is still 0.8, because the clock has not moved.
    cUser(bob)->setUserIntercomSummary(UserIntercomSummary(bob, {}, {design}, {}, {}));
    EXPECT_TRUE(isBlank(grabTransparent(&widget)));
    cUser(bob)->setUserIntercomSummary(UserIntercomSummary(bob, {}, {general}, {}, {}));
    EXPECT_FALSE(isBlank(grabTransparent(&widget)));

    // The report of 0.6 at 400 starts the half second again. At 800 the first report is long past
    // its time but the second is 400 old, so 0.6 holds; at 900 it is 500 old and the level drops.
    clock->advance(400);
    emit voip->farEndMicrophoneSignalLevelChanged(bob, 0.6);
    clock->advance(400);
    EXPECT_EQ(widget.signalLevel(), 0.6);
    clock->advance(100);
    EXPECT_EQ(widget.signalLevel(), 0);
}

TEST_F(UserWidgetsTest, TypingIndicatorFollowsTheOtherClient)
{
    testkit::ClientProfile &bobsClient = loginBob();
    // Without a user id the indicator reacts to whoever types in the room.
    UserTypingIndicatorWidget anyone(general, context(), nullptr);
    UserTypingIndicatorWidget onlyBob(bob, general, context(), nullptr);
    UserTypingIndicatorWidget onlyCarol(carol, general, context(), nullptr);
    UserTypingIndicatorWidget otherRoom(design, context(), nullptr);
    EXPECT_EQ(anyone.size(), DpiInfo(&anyone).dipToLogicalSize(27, 9));
    EXPECT_EQ(anyone.typingIndicator(), nullptr);

    // Sets the typing state inside Bob's own client. It has to travel to this client, so the
    // checks wait for it.
    const auto type = [&](qint64 roomId, bool isTyping) {
        bobsClient.model()->roomPool()->getOrCreateCRoom(roomId)->localTypingStates()
            ->onTypingStateChangedInLocalTextMessageEditor(isTyping, -1, -1);
    };
    type(general, true);
    ASSERT_TRUE(testkit::waitUntil([&] { return anyone.typingIndicator() != nullptr; }));
    // Once one indicator has reacted, the others are checked without a further wait: the same
    // change must have reached them.
    EXPECT_NE(onlyBob.typingIndicator(), nullptr);
    EXPECT_EQ(onlyCarol.typingIndicator(), nullptr);
    EXPECT_EQ(otherRoom.typingIndicator(), nullptr);

    type(general, false);
    ASSERT_TRUE(testkit::waitUntil([&] { return anyone.typingIndicator() == nullptr; }));
    EXPECT_EQ(onlyBob.typingIndicator(), nullptr);
}

TEST_F(UserWidgetsTest, PresenceFollowsTheOtherClient)
{
    testkit::ClientProfile &bobsClient = loginBob();
    UserPresenceIndicatorWidget widget(bob, context(), nullptr);
    const ViewUtilResources &resources = ViewUtilResources::global();
    // Logging in is enough to make Bob available; waiting for it first gives the next change a
    // known start.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return widget.userPresenceIcon()->icon() == resources.presenceStatusIcon(PresenceStatus::Available); }));
    bobsClient.network()->sendSystemTriggeredRequest(client_server_protocol::SetPresenceStatusRequest(
        client_server_protocol::Request::nextRequestId(), PresenceStatus::BusyMeeting));
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return widget.userPresenceIcon()->icon() == resources.presenceStatusIcon(PresenceStatus::BusyMeeting); }));
    // Dropping the client without a status request must turn the icon to Offline. The bobsClient
    // reference is not to be used after this.
    bobClient.reset();
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return widget.userPresenceIcon()->icon() == resources.presenceStatusIcon(PresenceStatus::Offline); }));
}
