/*
 * Exercises the core actions on the profiles of the fixture: their texts, permissions, popups and
 * server requests, and the two toggles backed by configuration. actionsOf() supplies the actions
 * of a user, and setGlobalPermission() stores permissions directly in the profile's engine.
 * Effects that need the event loop are polled with eventually() or waitUntil(), while those
 * complete when trigger() returns are checked at once.
 */
#include "CoreActionsImpl.h"
#include "CoreActionsPopups.h"

#include "Controller.h"
#include "Model.h"
#include "Network.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "config_sections/PaletteConfig.h"
#include "Engine.h"
#include "GlobalPermissions.h"
#include "ServerPropertyEngine.h"
#include "core/NetworkMessageType.h"
#include "widgets/button/MAction.h"

#include "testkit/LogCapture.h"
#include "testkit/ViewProfilesFixture.h"

#include <QApplication>

namespace {

// Keeps one set of actions per user, so that repeated calls within a test give the same objects
// and their state carries on between steps.
class CoreActionsTest : public testkit::ViewProfilesFixture
{
protected:
    CoreActionsImpl *actionsOf(const QString &userName)
    {
        // For a new user, operator[] inserts a null pointer. Because this is a reference, the
        // assignment below fills the map entry itself.
        auto &actions = m_actions[userName];
        if (!actions) {
            ViewContext *viewContext = context(userName);
            actions = new CoreActionsImpl(viewContext, viewContext);
            // The deferred first evaluation of the permissions hides the test suite.
            EXPECT_TRUE(testkit::waitUntil([&] { return !actions->showTestSuitePanelAction()->isVisible(); }));
        }
        return actions;
    }

    // As a synchronisation stores it (the server grants every global permission).
    void setGlobalPermission(const QString &userName, GlobalPermissionKey key, PermissionState state)
    {
        // Starts from everything granted and alters one key, so each call also undoes what an
        // earlier call denied: denying the meeting board and then the task board leaves the
        // meeting board granted.
        GlobalPermissions permissions = GlobalPermissions::allGranted();
        permissions.setState(key, state);
        profile(userName)->engine()->serverPropertyEngine()->setBasicGlobalPermissions(permissions);
    }

    // Plain pointers which the map does not delete. GoogleTest builds a new fixture object for
    // each test, so no entry passes from one test to the next.
    std::map<QString, CoreActionsImpl *> m_actions;
};

TEST_F(CoreActionsTest, everyGetterGivesItsOwnActionWithItsText)
{
    CoreActionsImpl *actions = actionsOf(QStringLiteral("bob"));
    // Holds the actions whose text is fixed; the open menu action has none, hence the empty
    // string.
    const QList<std::pair<QAction *, QString>> cases = {
        {actions->synchronizeAction(), QStringLiteral("Synchronize")},
        {actions->showMeetingsAction(), QStringLiteral("Meetings")},
        {actions->showTaskBoardAction(), QStringLiteral("Task Board")},
        {actions->toggleCameraShotsAction(), QStringLiteral("Camera Shots")},
        {actions->openMainMenuAction(), QString()},
        {actions->showMyUserSessionsAction(), QStringLiteral("My Sessions on the Server")},
        {actions->showAboutDialogAction(), QStringLiteral("About Ombrix Messenger")},
        {actions->showTestSuitePanelAction(), QStringLiteral("Test Suite")},
    };
    QSet<QAction *> distinct;
    for (const auto &[action, text] : cases) {
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), text);
        EXPECT_EQ(action->parent(), actions);
        EXPECT_TRUE(action->shortcut().isEmpty()) << text.toStdString();
        // The comparison gives the expected value: true for the camera shots action, false for the
        // rest of the table.
        EXPECT_EQ(action->isCheckable(), action == actions->toggleCameraShotsAction()) << text.toStdString();
        EXPECT_FALSE(MAction::svgIcon(action).isNull()) << text.toStdString();
        distinct.insert(action);
    }
    distinct.insert(actions->optionsAction());
    distinct.insert(actions->userLoginLogoutAction());
    distinct.insert(actions->toggleDarkModeAction());
    // Eight cases and the three actions inserted above make 11. A getter that returned another
    // getter's action would leave the set smaller.
    EXPECT_EQ(distinct.size(), cases.size() + 3);
}

TEST_F(CoreActionsTest, loginLogoutActionFollowsTheNetwork)
{
    CoreActionsImpl *actions = actionsOf(QStringLiteral("bob"));
    Network *network = profile(QStringLiteral("bob"))->network();
    QAction *action = actions->userLoginLogoutAction();
    // Presupposes that the fixture has logged bob in already.
    EXPECT_EQ(action->text(), QStringLiteral("Log out"));

    action->trigger();
    // The logout may still be in progress when trigger() returns, so the text is read once Offline
    // is reached.
    ASSERT_TRUE(eventually([&] { return network->networkState() == NetworkState::Offline; }));
    EXPECT_EQ(action->text(), QStringLiteral("Login"));

    // A login attempt reads "Cancel Login"; triggering it ends the attempt.
    network->login();
    // No events are processed explicitly between login() and this check, so the attempt should
    // still be in one of its two phases, which share one text.
    ASSERT_TRUE(network->networkState() == NetworkState::Connecting
                || network->networkState() == NetworkState::Authenticating)
        << network->networkState().name().toStdString();
    EXPECT_EQ(action->text(), QStringLiteral("Cancel Login"));
    action->trigger();
    // Cancelling may finish at once or pass through LoggingOut first, so both states are accepted
    // here and the final one is awaited below.
    EXPECT_TRUE(network->networkState() == NetworkState::LoggingOut
                || network->networkState() == NetworkState::Offline);
    ASSERT_TRUE(eventually([&] { return network->networkState() == NetworkState::Offline; }));
    EXPECT_EQ(action->text(), QStringLiteral("Login"));

    // Offline, a trigger opens the login dialog.
    driver(QStringLiteral("bob")).activate();
    action->trigger();
    EXPECT_TRUE(eventually([&] {
        // The action gives no access to the dialog it opened, so the windows of the whole
        // application are searched. A visible ToolWidget of whatever kind is enough.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            for (ToolWidget *tool : w->findChildren<ToolWidget *>()) {
                if (tool->isVisible())
                    return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(network->networkState(), NetworkState::Offline) << "opening the dialog logs nobody in";
}

TEST_F(CoreActionsTest, meetingAndTaskBoardActionsFollowTheGlobalPermissions)
{
    CoreActionsImpl *actions = actionsOf(QStringLiteral("bob"));
    const QList<std::pair<QAction *, GlobalPermissionKey>> cases = {
        {actions->showMeetingsAction(), GlobalPermissionKey::UiCanSeeMeetingBoard},
        {actions->showTaskBoardAction(), GlobalPermissionKey::UiCanSeeTaskBoard},
    };
    // Denied comes first, so that the wait for Granted has to see a real change and cannot pass on
    // the initial state.
    for (const auto &[action, key] : cases) {
        setGlobalPermission(QStringLiteral("bob"), key, PermissionState::Denied);
        EXPECT_TRUE(eventually([&] { return !action->isVisible() && !action->isEnabled(); }))
            << action->text().toStdString();
        setGlobalPermission(QStringLiteral("bob"), key, PermissionState::Granted);
        EXPECT_TRUE(eventually([&] { return action->isVisible() && action->isEnabled(); }))
            << action->text().toStdString();
    }
    // Granted for everything: the test suite stays out of reach.
    EXPECT_FALSE(actions->showTestSuitePanelAction()->isVisible());
    EXPECT_FALSE(actions->showTestSuitePanelAction()->isEnabled());
    // The refusal does not depend on the account: admin is checked as well as bob.
    EXPECT_FALSE(actionsOf(QStringLiteral("admin"))->showTestSuitePanelAction()->isVisible());
    // These three actions set no permission watcher and must stay available through the changes
    // above.
    EXPECT_TRUE(actions->synchronizeAction()->isEnabled());
    EXPECT_TRUE(actions->showMyUserSessionsAction()->isVisible());
    EXPECT_TRUE(actions->showAboutDialogAction()->isVisible());
}

TEST_F(CoreActionsTest, registeredPopupsOpenWithTheProfilesContext)
{
    // Static because the lambdas below capture nothing and could not reach a local variable
    // otherwise. It outlives the test body, so it is cleared in case the test is repeated in one
    // process.
    static QList<std::pair<QString, ViewContext *>> opened;
    opened.clear();
    CoreActionsPopups popups;
    popups.showMeetings = [](ViewContext *c) { opened.append({QStringLiteral("meetings"), c}); };
    popups.showTaskBoard = [](ViewContext *c) { opened.append({QStringLiteral("taskBoard"), c}); };
    popups.showAboutDialog = [](ViewContext *c) { opened.append({QStringLiteral("about"), c}); };
    CoreActionsPopups::setRegistered(popups);

    CoreActionsImpl *actions = actionsOf(QStringLiteral("admin"));
    // Each call resets the other key to granted, which does no harm as both are wanted.
    for (GlobalPermissionKey key : {GlobalPermissionKey::UiCanSeeMeetingBoard, GlobalPermissionKey::UiCanSeeTaskBoard})
        setGlobalPermission(QStringLiteral("admin"), key, PermissionState::Granted);
    // QAction ignores trigger() while disabled, so the test must wait for both permissions to take
    // effect before it triggers anything.
    ASSERT_TRUE(eventually([&] {
        return actions->showMeetingsAction()->isEnabled() && actions->showTaskBoardAction()->isEnabled();
    }));
    actions->showMeetingsAction()->trigger();
    actions->showTaskBoardAction()->trigger();
    actions->showAboutDialogAction()->trigger();
    actions->showTestSuitePanelAction()->trigger(); // disabled: nothing
    // Registering an empty set takes the popups away again, which the last step of this test
    // relies on.
    CoreActionsPopups::setRegistered(CoreActionsPopups());
    const QList<std::pair<QString, ViewContext *>> expected = {{QStringLiteral("meetings"), context(QStringLiteral("admin"))},
                                                              {QStringLiteral("taskBoard"), context(QStringLiteral("admin"))},
                                                              {QStringLiteral("about"), context(QStringLiteral("admin"))}};
    // Comparing whole lists checks the order, the context passed and the absence of an entry from
    // the test suite action.
    EXPECT_EQ(opened, expected);
    // Unset popups leave their actions without effect.
    actions->showAboutDialogAction()->trigger();
    // The count stays at 3 because the about action, though enabled, finds no popup to run.
    EXPECT_EQ(opened.size(), 3);
}

TEST_F(CoreActionsTest, synchronizeStartsOneCyclePerTrigger)
{
    CoreActionsImpl *actions = actionsOf(QStringLiteral("bob"));
    // Each cycle opens with the chart of users in rooms.
    const auto cycles = [&] {
        // Counting at the server shows what was really sent, not just what the client meant to do.
        return server->receivedMessageCount(client_server_protocol::NetworkMessageType::UsersToRoomsChartRequest);
    };
    // Gives requests still under way time to arrive, so that they count towards the baseline and
    // not towards the trigger.
    testkit::processEventsFor(200);
    const int before = cycles();
    actions->synchronizeAction()->trigger();
    EXPECT_TRUE(eventually([&] { return cycles() >= before + 1; }));
    // The check above would also accept two cycles. With a count of 4 before, 5 ends the wait, and
    // a surplus cycle arriving during this pause would make it 6 and fail the test.
    testkit::processEventsFor(300);
    EXPECT_EQ(cycles(), before + 1);
}

TEST_F(CoreActionsTest, cameraShotsActionFlipsTheStoredFlagAndFollowsIt)
{
    CoreActionsImpl *actions = actionsOf(QStringLiteral("bob"));
    Profile *profile = context(QStringLiteral("bob"))->profile();
    QAction *action = actions->toggleCameraShotsAction();
    // Reads the configuration anew at each call, so the checks compare with what is stored and not
    // with an old copy.
    const auto stored = [&] { return MyPresenceStatusConfig::getFrom(profile).isUsePeriodicCameraShotsForMyUserPicture(); };
    // The starting value is not assumed; everything below is stated relative to it.
    const bool first = stored();
    EXPECT_EQ(action->isChecked(), first);

    action->trigger();
    // Needs no waiting, since onTriggered() saves and then sets the mark before trigger() returns.
    EXPECT_EQ(stored(), !first);
    EXPECT_EQ(action->isChecked(), !first);
    action->trigger();
    EXPECT_EQ(stored(), first);
    EXPECT_EQ(action->isChecked(), first);

    // A change from elsewhere (the options dialog) moves the mark.
    MyPresenceStatusConfig config = MyPresenceStatusConfig::getFrom(profile);
    // Two triggers have brought the flag back to its first value, so this is a real change; saving
    // an equal value would leave onProfileUpdated() nothing to do.
    config.setUsePeriodicCameraShotsForMyUserPicture(!first);
    ASSERT_TRUE(config.saveTo(profile));
    EXPECT_TRUE(testkit::waitUntil([&] { return action->isChecked() == !first; }));
}

TEST_F(CoreActionsTest, darkModeActionsOfTwoProfilesShareTheCommonPalette)
{
    // The palette is global, so the start is set explicitly. System mode on and dark mode off mean
    // that a single trigger has to change both values.
    PaletteConfig palette = PaletteConfig::getFrom(ApplicationConfig::global());
    palette.setUseSystemMode(true);
    palette.m_isDarkMode = false;
    ASSERT_TRUE(palette.saveTo(ApplicationConfig::global()));

    QAction *bobs = actionsOf(QStringLiteral("bob"))->toggleDarkModeAction();
    QAction *alices = actionsOf(QStringLiteral("alice"))->toggleDarkModeAction();
    EXPECT_EQ(bobs->text(), QStringLiteral("Dark Mode"));
    EXPECT_EQ(alices->text(), QStringLiteral("Dark Mode"));

    bobs->trigger();
    const PaletteConfig &stored = PaletteConfig::getFrom(ApplicationConfig::global());
    EXPECT_FALSE(stored.m_useSystemMode);
    EXPECT_TRUE(stored.m_isDarkMode);
    EXPECT_TRUE(testkit::waitUntil([&] { return bobs->text() == QStringLiteral("Light Mode"); }));
    // The two actions do not know each other, so the new text can reach alice's action just
    // through the update of the global configuration.
    EXPECT_TRUE(testkit::waitUntil([&] { return alices->text() == QStringLiteral("Light Mode"); }));

    // Starts from the dark mode that bob's trigger stored, so the flip gives light again and both
    // actions have worked on one value.
    alices->trigger();
    EXPECT_FALSE(PaletteConfig::getFrom(ApplicationConfig::global()).m_isDarkMode);
    EXPECT_TRUE(testkit::waitUntil([&] { return bobs->text() == QStringLiteral("Dark Mode"); }));
}

} // namespace
