/*
 * Drives a real main widget by emitting network messages, changing server permissions and updating
 * stored users, then checks what follows in the model or on screen. The main widget is parented to
 * a shown host and gets a network created for its profile. Two tests keep that network offline and
 * store the users by hand; the password test logs in, since it also checks what a logout does.
 * Changes may take effect on later event loop turns, so the checks either poll for a result or let
 * events run before expecting that nothing happened.
 */
#include "MainWidget.h"
#include "NetworkFactory.h"
#include "impl/ForceUserChangePasswordDialog.h"

#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "RoomPool.h"
#include "RoomRemoteControlSummary.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/ShellFixture.h"

#include <QApplication>
#include <QPointer>

namespace csp = client_server_protocol;
using namespace main_widget_impl;

namespace {

class PropertyWatchersTest : public testkit::ShellFixture
{
protected:
    void SetUp() override
    {
        // The shell comes first and the host is shown before any main widget exists, because a
        // child widget only becomes visible once its ancestors are.
        ShellFixture::SetUp();
        host.resize(1000, 700);
        host.show();
    }

    void TearDown() override
    {
        // The host is a member and outlives this method, so the main widgets in it are deleted by
        // hand while the shell is still up.
        for (QWidget *child : host.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            delete child;
        ShellFixture::TearDown();
    }

    MainWidget *createMainWidget(Profile *profile)
    {
        MainWidget *mainWidget = MainWidget::createImpl(profile, NetworkFactory::createNetwork(profile, nullptr),
                                                        appContext, &host);
        if (mainWidget)
            mainWidget->show();
        return mainWidget;
    }

    // A main widget whose profile stays offline, with its own user and another one stored.
    MainWidget *createOfflineWithUsers(const QString &base)
    {
        Profile *profile = createLoginProfile(base, QStringLiteral("alice"), false);
        MainWidget *mainWidget = createMainWidget(profile);
        if (!mainWidget)
            return nullptr;
        // User 7 carries the profile's login name, and the remote control test asserts that the
        // model takes it for the own user without a login.
        UserEngine *users = mainWidget->viewContext()->model()->engine()->userEngine();
        users->createUser(detailedUser(MyUserId, QStringLiteral("alice")));
        users->createUser(detailedUser(OtherUserId, QStringLiteral("carol")));
        return mainWidget;
    }

    static User detailedUser(qint64 userId, const QString &userName)
    {
        UserProperties properties;
        // A non-empty name per user, such as "First 7", so that erasing it can be seen.
        properties.setFirstName(QStringLiteral("First %1").arg(userId));
        return User(userId, userName, QString(), UserStatus::Active, false, properties, 1000, 1000);
    }

    static QString firstNameOf(MainWidget *mainWidget, qint64 userId)
    {
        return mainWidget->viewContext()->model()->engine()->userEngine()->findUserByUserId(userId)
            .properties().firstName();
    }

    // Works for any stored user, not just the own one. The record must already exist, since the
    // update is built from the one found.
    static void setOwnFlag(MainWidget *mainWidget, qint64 userId, bool isForced)
    {
        UserEngine *users = mainWidget->viewContext()->model()->engine()->userEngine();
        User user = users->findUserByUserId(userId);
        UserProperties properties = user.properties();
        properties.setUserForcedToChangeItsPassword(isForced);
        // The appended "+" makes every update differ from the stored record, even when the flag
        // keeps its value. For user 9000 the first name goes from empty to "+", and the
        // modification time from 1000 to 1001.
        properties.setFirstName(properties.firstName() + QStringLiteral("+"));
        users->updateUser(User(user.userId(), user.userName(), user.passwordHash(), user.status(), user.isAdmin(),
                               properties, user.createdUtcMillis(), user.lastModifiedUtcMillis() + 1));
    }

    // Looks for panels inside the window as well as top-level ones. The key contains the profile
    // name, so a dialog of another profile does not count.
    static int openPasswordDialogs(MainWidget *mainWidget)
    {
        int count = 0;
        const QString name = mainWidget->viewContext()->profile()->profileName();
        for (ToolWidget *panel : mainWidget->window()->findChildren<ToolWidget *>()) {
            if (panel->key() == ToolWidgetKey(QStringLiteral("main_widget_impl::ForceUserChangePasswordDialog"), name))
                ++count;
        }
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *panel = qobject_cast<ToolWidget *>(widget);
                panel && panel->key() == ToolWidgetKey(QStringLiteral("main_widget_impl::ForceUserChangePasswordDialog"), name))
                ++count;
        }
        return count;
    }

    static constexpr qint64 MyUserId = 7;
    static constexpr qint64 OtherUserId = 424242;
    QWidget host;
};

TEST_F(PropertyWatchersTest, remoteControlEventsReachTheRoomsSummary)
{
    MainWidget *mainWidget = createOfflineWithUsers(QStringLiteral("remote"));
    ASSERT_NE(mainWidget, nullptr);
    Model *model = mainWidget->viewContext()->model();
    ASSERT_EQ(model->myUserId(), MyUserId);
    Network *network = mainWidget->viewContext()->network();
    // A missing room gives {-1} instead of an empty set. Otherwise the steps that expect no
    // controllers would also pass when the room was not there at all.
    const auto controllersOf = [&](qint64 roomId, qint64 sharerId) {
        CRoom *room = model->roomPool()->findCRoomByRoomId(roomId);
        return room ? room->roomRemoteControlSummary()->usersInControl(sharerId) : FlatSet<qint64>{-1};
    };

    struct Step {
        const char *name;
        std::function<void()> send;
        qint64 roomId;
        qint64 sharerId;
        FlatSet<qint64> expected;
    };
    // The steps build on each other: the second has to clear the {5, 6} granted by the first, and
    // room 88 is first mentioned in the third. Mind the argument order: the enabled event takes
    // the sharer before the room (55, 77), the finished event the room before the sharer (77, 55).
    const Step steps[] = {
        {"granted to two users", [&] { emit network->networkMessage(csp::RemoteControlEnabledEvent(55, 77, FlatSet<qint64>{5, 6})); },
         77, 55, FlatSet<qint64>{5, 6}},
        {"the sharing ends", [&] { emit network->networkMessage(csp::ScreenSharingFinishedEvent(77, 55)); }, 77, 55,
         FlatSet<qint64>{}},
        {"an unknown room gets its runtime entry", [&] { emit network->networkMessage(csp::ScreenSharingFinishedEvent(88, 55)); },
         88, 55, FlatSet<qint64>{}},
        {"the server cannot grant control of the own screen",
         [&] { emit network->networkMessage(csp::RemoteControlEnabledEvent(MyUserId, 77, FlatSet<qint64>{5})); }, 77,
         MyUserId, FlatSet<qint64>{}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.send();
        // No events are processed between sending and checking, so the message must be handled
        // within the emit.
        EXPECT_EQ(controllersOf(step.roomId, step.sharerId), step.expected);
    }
}

TEST_F(PropertyWatchersTest, withdrawingPersonalDetailsErasesThemForEveryoneButTheOwnUser)
{
    MainWidget *mainWidget = createOfflineWithUsers(QStringLiteral("details"));
    ASSERT_NE(mainWidget, nullptr);
    ServerPropertyEngine *serverProperties = mainWidget->viewContext()->model()->engine()->serverPropertyEngine();
    // Only these two permissions vary. GlobalPermissions takes the details third, after
    // createPublicRoom, while this helper takes them first.
    const auto withStates = [&](PermissionState details, PermissionState createPublicRoom) {
        const PermissionState granted = PermissionState::Granted;
        return GlobalPermissions(granted, createPublicRoom, details, granted, granted, granted, granted);
    };
    serverProperties->setBasicGlobalPermissions(withStates(PermissionState::Granted, PermissionState::Granted));
    // Lets reactions to the initial permissions finish before the names are read as the baseline.
    testkit::processEventsFor(20);
    const QString ownName = firstNameOf(mainWidget, MyUserId);
    const QString otherName = firstNameOf(mainWidget, OtherUserId);
    // With an empty name, the later wait for its erasure would succeed without anything having
    // been erased.
    ASSERT_FALSE(otherName.isEmpty());

    // Another permission changes: nothing happens to the details.
    serverProperties->setBasicGlobalPermissions(withStates(PermissionState::Granted, PermissionState::Denied));
    testkit::processEventsFor(20);
    EXPECT_EQ(firstNameOf(mainWidget, OtherUserId), otherName);

    serverProperties->setBasicGlobalPermissions(withStates(PermissionState::Denied, PermissionState::Denied));
    EXPECT_TRUE(testkit::waitUntil([&] { return firstNameOf(mainWidget, OtherUserId).isEmpty(); }));
    // Checked only after the other user's name is gone, when the erasing has demonstrably run.
    EXPECT_EQ(firstNameOf(mainWidget, MyUserId), ownName);

    // Given back: the users are fetched again, nothing more is erased.
    mainWidget->viewContext()->model()->engine()->userEngine()->updateUser(detailedUser(OtherUserId, QStringLiteral("carol")));
    // The network is offline, so no server could bring the name back. It was restored by hand just
    // before, and must survive the permission being granted again.
    serverProperties->setBasicGlobalPermissions(withStates(PermissionState::Granted, PermissionState::Denied));
    testkit::processEventsFor(50);
    EXPECT_FALSE(firstNameOf(mainWidget, OtherUserId).isEmpty());
}

TEST_F(PropertyWatchersTest, aForcedPasswordChangeOpensOneDialogWhileLoggedIn)
{
    Profile *profile = createLoginProfile(QStringLiteral("forced"), QStringLiteral("bob"));
    MainWidget *mainWidget = createMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    ViewContext *viewContext = mainWidget->viewContext();
    ASSERT_TRUE(testkit::waitUntil([&] { return viewContext->network()->isLoggedIn(); }, 20000));
    const qint64 myUserId = viewContext->network()->myUserId();
    // Being logged in does not mean that the own user's record is there yet, and setOwnFlag()
    // needs it to build its update.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return !viewContext->model()->engine()->userEngine()->findUserByUserId(myUserId).isNull(); }, 20000));
    testkit::processEventsFor(100);
    // Makes sure that no dialog is open beforehand, so the one found later comes from the flag.
    ASSERT_EQ(ForceUserChangePasswordDialog::find(viewContext), nullptr);

    // Another user's flag changes nothing.
    User other(9000, QStringLiteral("dave"), QString(), UserStatus::Active, false, UserProperties(), 1000, 1000);
    viewContext->model()->engine()->userEngine()->createUser(other);
    setOwnFlag(mainWidget, 9000, true);
    testkit::processEventsFor(50);
    EXPECT_EQ(ForceUserChangePasswordDialog::find(viewContext), nullptr);

    setOwnFlag(mainWidget, myUserId, true);
    ASSERT_TRUE(testkit::waitUntil([&] { return ForceUserChangePasswordDialog::find(viewContext) != nullptr; }));
    // The QPointer turns null when the dialog is destroyed, which lets the end of the test tell
    // deletion from mere hiding.
    QPointer<ToolWidget> panel = ForceUserChangePasswordDialog::find(viewContext);
    // A second change of the own user raises the same dialog.
    setOwnFlag(mainWidget, myUserId, true);
    testkit::processEventsFor(50);
    EXPECT_EQ(ForceUserChangePasswordDialog::find(viewContext), panel.data());
    // find() returns a single panel and could miss a second one, hence the separate count.
    EXPECT_EQ(openPasswordDialogs(mainWidget), 1);

    // Losing the connection closes it.
    viewContext->network()->logout();
    EXPECT_TRUE(testkit::waitUntil([&] { return panel.isNull(); }));
    EXPECT_EQ(ForceUserChangePasswordDialog::find(viewContext), nullptr);
}

} // namespace
