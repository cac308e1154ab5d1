/*
 * Checks when indicators redraw, when they announce a change and how a user's presence icon is
 * chosen. Two counting subclasses reveal through drawCount whether a paint reached drawImage or
 * was served from the kept image. The presence tests run alice's client against a test server
 * shared by the suite. After login they change presence in the user pool or account status through
 * the user engine, then compare the chosen icon with the one from ViewUtilResources.
 */
#include "AbstractIndicator.h"
#include "AbstractIndicatorWidget.h"
#include "UserPresenceIcon.h"
#include "UserPresenceIndicator.h"
#include "UserPresenceIndicatorDrawer.h"
#include "UserPresenceIndicatorWidget.h"
#include "ViewUtilResources.h"

#include "Engine.h"
#include "Model.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPool.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "dpi/DpiInfo.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Draws a filled square of a third of the device's smaller side and counts its drawings.
class CountingIndicator : public AbstractIndicator
{
public:
    using AbstractIndicator::AbstractIndicator;

    QImage drawImage(const QSize &deviceSize, const DpiInfo &) const override
    {
        ++drawCount;
        // Integer division: 30 x 30 and 60 x 30 both give a side of 10. The pictures are equal, so
        // only the counter tells a new drawing from a cached one.
        const int side = qMin(deviceSize.width(), deviceSize.height()) / 3;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return image;
    }

    // Mutable because drawImage is const.
    mutable int drawCount = 0;
};

class CountingIndicatorWidget : public AbstractIndicatorWidget
{
public:
    using AbstractIndicatorWidget::AbstractIndicatorWidget;

    QImage drawImage() const override
    {
        ++drawCount;
        return image;
    }

    QImage image;
    mutable int drawCount = 0;
};

QImage transparentDevice(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before alpha can be checked.
    image.fill(0);
    return image;
}

} // namespace

TEST(AbstractIndicatorTest, DrawsCentredThroughItsCacheAndRefreshesOnlyWhenFilled)
{
    CountingIndicator indicator(nullptr);
    QSignalSpy changed(&indicator, &AbstractIndicator::changed);
    // Nothing has been drawn yet, so there is no cached image to drop and no signal.
    indicator.refresh();
    EXPECT_EQ(changed.count(), 0);

    QImage device = transparentDevice(QSize(30, 30));
    indicator.draw(&device);
    indicator.draw(&device);
    EXPECT_EQ(indicator.drawCount, 1);
    // A 10 x 10 square centred on 30 x 30: from 10 to 19.
    EXPECT_EQ(device.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(device.pixelColor(19, 19), QColor(Qt::red));
    EXPECT_EQ(qAlpha(device.pixel(9, 9)), 0);
    EXPECT_EQ(qAlpha(device.pixel(20, 20)), 0);

    // The width alone differs, and that is enough to miss the cache.
    QImage larger = transparentDevice(QSize(60, 30));
    indicator.draw(&larger);
    EXPECT_EQ(indicator.drawCount, 2);
    QImage sharper = transparentDevice(QSize(60, 30));
    // Same pixel size, different ratio: the ratio is part of what the cached image must match.
    sharper.setDevicePixelRatio(2);
    indicator.draw(&sharper);
    EXPECT_EQ(indicator.drawCount, 3);

    // The first refresh empties the cache and announces it; the second finds it empty and stays
    // silent. The next draw therefore paints afresh, from 3 to 4.
    indicator.refresh();
    EXPECT_EQ(changed.count(), 1);
    indicator.refresh();
    EXPECT_EQ(changed.count(), 1);
    indicator.draw(&sharper);
    EXPECT_EQ(indicator.drawCount, 4);
}

TEST(AbstractIndicatorWidgetTest, DrawsOncePerRefreshOrResizeAndPaintsNothingForANullImage)
{
    CountingIndicatorWidget widget(nullptr);
    widget.setAttribute(Qt::WA_TranslucentBackground);
    widget.resize(40, 40);
    widget.show();
    // Lets the paint event that follows show() arrive before the counter is read.
    testkit::processEventsFor(20);
    EXPECT_EQ(widget.minimumSize(), DpiInfo(&widget).dipToLogicalSize(16));
    // Shown once, drawn once: a null image is not asked for again on later paints.
    EXPECT_EQ(widget.drawCount, 1);
    widget.grab();
    widget.grab();
    EXPECT_EQ(widget.drawCount, 1);
    widget.refresh();
    widget.grab();
    EXPECT_EQ(widget.drawCount, 2);

    widget.image = QImage(10, 6, QImage::Format_ARGB32_Premultiplied);
    widget.image.fill(Qt::blue);
    widget.image.setDevicePixelRatio(2);
    // Assigning the image field tells the widget nothing; it is the new size that makes it ask
    // again, from 2 to 3.
    widget.resize(41, 41);
    const QImage painted = widget.grab().toImage();
    EXPECT_EQ(widget.drawCount, 3);
    // 5 x 3 logical pixels centred on 41 x 41: x = round(18) = 18, y = round(19) = 19.
    EXPECT_EQ(painted.pixelColor(18, 19), QColor(Qt::blue));
    // The last covered pixel: 18 + 5 - 1 = 22 and 19 + 3 - 1 = 21. Logical positions are used as
    // pixel coordinates here, which presumes a grab with a ratio of 1.
    EXPECT_EQ(painted.pixelColor(22, 21), QColor(Qt::blue));
    EXPECT_NE(painted.pixelColor(17, 19), QColor(Qt::blue));
    EXPECT_NE(painted.pixelColor(23, 19), QColor(Qt::blue));
}

namespace {

class PresenceIconTest : public testkit::ConfigFixture
{
protected:
    // The server lives for the whole suite, while each test gets a profile of its own in SetUp.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // The base class goes first because the profile is built from config(); TearDown runs in
        // the opposite order, so the profile is gone before the configuration.
        ConfigFixture::SetUp();
        // If this fails, alice stays null and the test body is skipped. TearDown still runs, and
        // resetting an empty unique_ptr does nothing.
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
    }

    void TearDown() override
    {
        alice.reset();
        ConfigFixture::TearDown();
    }

    User user(const char *name) const
    {
        return alice->engine()->userEngine()->findUserByUserName(QString::fromLatin1(name));
    }

    // Copies the whole record except for the status and sets the modification time one past that
    // of the given user. Callers fetch the user again before a further change: a stale copy would
    // yield the time already stored, not a newer one.
    void setStatus(const User &user, UserStatus status)
    {
        alice->engine()->userEngine()->updateUser(User(user.userId(), user.userName(), user.passwordHash(), status,
                                                       user.isAdmin(), user.properties(), user.createdUtcMillis(),
                                                       user.lastModifiedUtcMillis() + 1));
    }

    static const SvgIcon &presence(PresenceStatus status)
    {
        return ViewUtilResources::global().presenceStatusIcon(status);
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
};

testkit::ServerFixture *PresenceIconTest::s_server = nullptr;

} // namespace

TEST_F(PresenceIconTest, MyUserIsUndefinedUntilKnownThenFollowsItsPresence)
{
    UserPresenceIndicator *indicator = UserPresenceIndicator::createForMyUser(alice->model(), alice->viewContext());
    EXPECT_EQ(indicator->userPresenceIcon()->icon(), presence(PresenceStatus::Undefined));
    ASSERT_TRUE(alice->loginAndWaitForFirstSync());
    const qint64 me = alice->model()->myUserId();
    ASSERT_GT(me, 0);
    EXPECT_TRUE(indicator->userPresenceIcon()->isTargetUser(me));
    alice->model()->userPool()->getOrCreateCUser(me)->setPresenceStatus(PresenceStatus::Sleeping);
    EXPECT_EQ(indicator->userPresenceIcon()->icon(), presence(PresenceStatus::Sleeping));
}

TEST_F(PresenceIconTest, AccountStatusComesBeforePresenceAndUnknownUsersAreUndefined)
{
    ASSERT_TRUE(alice->loginAndWaitForFirstSync());
    const User bob = user("bob");
    UserPresenceIcon icon(bob.userId(), alice->model(), nullptr);
    QSignalSpy changed(&icon, &UserPresenceIcon::changed);
    CUser *cUser = alice->model()->userPool()->getOrCreateCUser(bob.userId());
    cUser->setPresenceStatus(PresenceStatus::Away);
    EXPECT_EQ(icon.icon(), presence(PresenceStatus::Away));
    EXPECT_EQ(changed.count(), 1);
    // The same presence again chooses the same icon: nothing announced.
    cUser->setPresenceStatus(PresenceStatus::BusyWorking);
    cUser->setPresenceStatus(PresenceStatus::Away);
    // Two real changes, each announced: 1 + 2 = 3.
    EXPECT_EQ(changed.count(), 3);

    const ViewUtilResources &resources = ViewUtilResources::global();
    setStatus(bob, UserStatus::Suspended);
    EXPECT_EQ(icon.icon(), resources.userStatusIcon(UserStatus::Suspended));
    // The presence changes underneath while the account status hides it. It shows once the account
    // is active again, as Available and no longer as Away.
    cUser->setPresenceStatus(PresenceStatus::Available);
    EXPECT_EQ(icon.icon(), resources.userStatusIcon(UserStatus::Suspended));
    setStatus(user("bob"), UserStatus::DeletionInProgress);
    EXPECT_EQ(icon.icon(), resources.userStatusIcon(UserStatus::DeletionInProgress));
    setStatus(user("bob"), UserStatus::Active);
    EXPECT_EQ(icon.icon(), presence(PresenceStatus::Available));

    // Another user's update does not concern this icon.
    const int announced = changed.count();
    setStatus(user("carol"), UserStatus::Suspended);
    // Compared with the count noted just before, so the number of signals sent by the steps above
    // does not matter.
    EXPECT_EQ(changed.count(), announced);

    // An id with no user behind it still gives a usable icon.
    UserPresenceIcon unknown(987654, alice->model(), nullptr);
    EXPECT_EQ(unknown.icon(), presence(PresenceStatus::Undefined));
}

TEST_F(PresenceIconTest, PresenceWidgetPaintsItsSquareTagAtTheTopLeft)
{
    ASSERT_TRUE(alice->loginAndWaitForFirstSync());
    const User bob = user("bob");
    alice->model()->userPool()->getOrCreateCUser(bob.userId())->setPresenceStatus(PresenceStatus::Available);
    UserPresenceIndicatorWidget widget(bob.userId(), alice->viewContext(), nullptr);
    EXPECT_EQ(widget.size(), DpiInfo(&widget).dipToLogicalSize(22));
    const QImage image = widget.drawImage();
    // The ratio comes from the widget itself, so the comparison holds on any screen.
    EXPECT_EQ(image, UserPresenceIndicatorDrawer::createImage(PresenceStatus::Available, 22, widget.devicePixelRatioF()));
    EXPECT_EQ(image.width(), image.height());

    alice->model()->userPool()->getOrCreateCUser(bob.userId())->setPresenceStatus(PresenceStatus::Away);
    // No refresh and no turn of the event loop lies between the change and this call, so the
    // widget must pick up the new presence directly.
    EXPECT_EQ(widget.drawImage(), UserPresenceIndicatorDrawer::createImage(PresenceStatus::Away, 22, widget.devicePixelRatioF()));
}
