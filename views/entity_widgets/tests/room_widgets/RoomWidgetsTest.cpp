/*
 * Tests three room widgets: the public room picture, the room name label and the online count
 * badge. Picture requests are checked by the number of tasks the cache has started, names by the
 * label's text, and the badge by comparing its image with one drawn here. Changes are made through
 * setters, the engine or the cache's signal, and where the widget follows by way of events the
 * test waits for it.
 */
#include "InRoomOnlineUsersCountIndicatorWidget.h"
#include "PublicRoomPictureWidget.h"
#include "RoomDisplayNameLabel.h"
#include "RoomPictureCache.h"
#include "RoomPictureEngine.h"
#include "UserToRoomRelationEngine.h"
#include "dpi/DpiInfo.h"
#include "drawers/TagDrawer.h"
#include "impl/RoomPictureCacheImpl.h"
#include "internationalization/Tr.h"
#include "palette/MPalette.h"

#include "../fixtures/EntityWidgetsFixture.h"
#include "testkit/EncodedImages.h"

#include <gtest/gtest.h>

using namespace entity_widgets_test;

namespace {

class RoomWidgetsTest : public EntityWidgetsFixture
{
protected:
    void TearDown() override
    {
        // The display language is shared by the whole process. Resetting it here covers a test
        // that ends early, so the next one starts in English.
        Tr::setDisplayLanguage(Tr::English);
        EntityWidgetsFixture::TearDown();
    }

    room_picture_cache_impl::RoomPictureCacheImpl *cache() const
    {
        // startedTaskCount belongs to the implementation class. The static cast is unchecked and
        // relies on instance() returning that class.
        return static_cast<room_picture_cache_impl::RoomPictureCacheImpl *>(RoomPictureCache::instance(context()));
    }
};

// Counts the calls of updateText, since the text alone cannot tell a repeated update from none.
class CountingRoomDisplayNameLabel : public RoomDisplayNameLabel
{
public:
    using RoomDisplayNameLabel::RoomDisplayNameLabel;

    void updateText() override
    {
        ++updates;
        RoomDisplayNameLabel::updateText();
    }

    int updates = 0;
};

} // namespace

TEST_F(RoomWidgetsTest, PublicRoomPictureAsksForTheSizeInsideThePaddingRoundedByTheWholeWidget)
{
    engine()->roomPictureEngine()->createOrUpdateRoomPicture(design, testkit::encodedImage(QSize(30, 30), Qt::darkCyan),
                                                             RoomPictureProperties());
    PublicRoomPictureWidget widget(design, context(), nullptr);
    widget.resize(62, 62);
    widget.show();
    settle();
    const double ratio = widget.devicePixelRatioF();
    // Read after the first picture has settled, so that the task counted next comes from the new
    // padding.
    const qint64 tasks = cache()->startedTaskCount();
    widget.setPaddingInDip(8);
    // At 96 dpi this is 8, which leaves a picture of 62 - 16 = 46 on each side, while the radius
    // stays 62 / 2 = 31.
    const int padding = DpiInfo(&widget).dipToLogicalX(8);
    // No events run in between, so the setter itself must start the task instead of leaving it to
    // the next paint.
    EXPECT_EQ(cache()->startedTaskCount(), tasks + 1);
    settle();
    // The widget's request: the size less the padding on both sides, radius half the widget.
    const QImage picture = cache()->roomPicture(design, QSize(62 - 2 * padding, 62 - 2 * padding), 31, ratio);
    // An unchanged count means the request above was answered from the cache. It shows that the
    // widget had asked for the same size, radius and ratio.
    EXPECT_EQ(cache()->startedTaskCount(), tasks + 1);
    EXPECT_TRUE(testkit::isNearColor(picture.pixelColor(picture.width() / 2, picture.height() / 2), Qt::darkCyan, 3));
    // Setting the padding already in effect must not start another task.
    widget.setPaddingInDip(8);
    EXPECT_EQ(cache()->startedTaskCount(), tasks + 1);

    PaintCounter paints(&widget);
    // A change in another room must not repaint. The 50 ms give a wrongly scheduled paint time to
    // arrive and be counted.
    emit cache()->roomPictureChanged(general);
    testkit::processEventsFor(50);
    EXPECT_EQ(paints.count, 0);
    emit cache()->roomPictureChanged(design);
    EXPECT_TRUE(testkit::waitUntil([&] { return paints.count == 1; }));
}

TEST_F(RoomWidgetsTest, RoomNameLabelShowsTheNameAfterOneTurnAndHeadsDiscussions)
{
    CountingRoomDisplayNameLabel label(design, context(), nullptr);
    // The text is still empty after construction, because the name is filled in from the event
    // loop. A test has to process events before reading it.
    EXPECT_TRUE(label.text().isEmpty());
    testkit::processEventsFor(20);
    const QString name = alice->model()->roomDisplayName(design);
    EXPECT_EQ(label.text(), name);
    EXPECT_EQ(label.font().weight(), QFont::Medium);

    const int updates = label.updates;
    label.setInDiscussionDisplayMode(true);
    EXPECT_EQ(label.text(), QStringLiteral("Discussion - ") + name);
    // Setting the mode already in effect must not update the text again, so both calls together
    // add one to the count.
    label.setInDiscussionDisplayMode(true);
    EXPECT_EQ(label.updates, updates + 1);
    Tr::setDisplayLanguage(Tr::German);
    // The prefix is translated when the text is composed, so the test calls updateText itself
    // after switching the language.
    label.updateText();
    EXPECT_EQ(label.text(), QStringLiteral("Diskussion - ") + name);
    // The text table has a null pointer for Vietnamese, so the English word is expected.
    Tr::setDisplayLanguage(Tr::Vietnamese);
    label.updateText();
    EXPECT_EQ(label.text(), QStringLiteral("Discussion - ") + name);
    Tr::setDisplayLanguage(Tr::English);
    label.setInDiscussionDisplayMode(false);
    EXPECT_EQ(label.text(), name);
}

TEST_F(RoomWidgetsTest, RoomNameLabelFollowsARename)
{
    RoomDisplayNameLabel label(design, context(), nullptr);
    testkit::processEventsFor(20);
    renameRoom(design, QStringLiteral("Design Review"));
    EXPECT_TRUE(testkit::waitUntil([&] { return label.text() == QStringLiteral("Design Review"); }));
}

TEST_F(RoomWidgetsTest, OnlineCountBadgeCountsOnlineMembersWhileAllowed)
{
    // Alice is a plain member of "General", whose personal permissions count.
    InRoomOnlineUsersCountIndicatorWidget badge(general, alice->model(), nullptr);
    const int height = DpiInfo(&badge).dipToLogicalY(22);
    EXPECT_EQ(badge.height(), height);
    // The width of 40 is arbitrary: the badge later takes the width of its image, which is checked
    // below.
    badge.resize(40, height);

    // Redraws the badge from its height in device pixels. For a height of 22 at ratio 1 the stroke
    // is qRound(22 / 18) = 1 and the shadow qRound(22 / 12) = 2. The image comparison is exact, so
    // these formulas and the colours must match the badge's own.
    const auto expectedTag = [&](int count) {
        const double h = height * badge.devicePixelRatioF();
        TagDrawer drawer;
        drawer.setHeight(static_cast<int>(h));
        drawer.m_bgColor = MPalette::instance(&badge)->isDark() ? QColor(0x2379A4) : QColor(0x3B9AD1);
        drawer.setText(QString::number(count));
        drawer.setStrokeSize(qRound(h / 18));
        drawer.setShadowSize(qRound(h / 12));
        return drawer.toImage();
    };

    // Alice alone in the room.
    ASSERT_TRUE(testkit::waitUntil([&] { return !badge.drawImage().isNull(); }));
    QImage image = badge.drawImage();
    EXPECT_EQ(image.height(), static_cast<int>(height * badge.devicePixelRatioF()));
    QImage one = expectedTag(1);
    one.setDevicePixelRatio(badge.devicePixelRatioF());
    EXPECT_EQ(image, one);
    // The image is in device pixels, so its width is divided by the ratio to get the widget's
    // logical width.
    EXPECT_EQ(badge.width(), qRound(image.width() / badge.devicePixelRatioF()));

    // The login raises the expected count to two, which needs Bob to be a member of this room in
    // the fixture.
    loginBob();
    QImage two = expectedTag(2);
    two.setDevicePixelRatio(badge.devicePixelRatioF());
    EXPECT_TRUE(testkit::waitUntil([&] { return badge.drawImage() == two; }));

    // Without the permission to see presence statuses nothing is drawn; the height stays.
    const qint64 me = alice->model()->myUserId();
    // The stored relation is read first and only its personal permissions are replaced, so the
    // update keeps its other properties.
    UserToRoomRelation relation =
        engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(me, general);
    UserToRoomRelationProperties properties = relation.properties();
    RoomPermissions denied;
    denied.setState(RoomPermissionKey::UiCanSeeUserPresenceStatuses, PermissionState::Denied);
    properties.setPersonalRoomPermissions(denied);
    engine()->userToRoomRelationEngine()->updateUserToRoomRelation(UserToRoomRelation(me, general, properties));
    EXPECT_TRUE(testkit::waitUntil([&] { return badge.drawImage().isNull(); }));
    EXPECT_EQ(badge.height(), height);
}

TEST_F(RoomWidgetsTest, OnlineCountBadgeOfAnUnknownRoomDrawsNothing)
{
    InRoomOnlineUsersCountIndicatorWidget badge(424242, alice->model(), nullptr);
    // Checked without waiting: the image must be null from the start.
    EXPECT_TRUE(badge.drawImage().isNull());
}
