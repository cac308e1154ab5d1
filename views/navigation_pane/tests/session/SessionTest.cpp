/*
 * Runs real client sessions against a test server and checks the widgets that report on them: the
 * synchronisation dialog and spinner, the presence button and its menu. Widgets are created before
 * the login or logout they should follow, and the tests then wait for a condition, since results
 * arrive through the event loop. One server serves the whole suite, while clients are made anew
 * for each test. The progress bar markup is checked separately, without server or client.
 */
#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "SyncProgressInfo.h"
#include "UserEngine.h"
#include "UserPool.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "impl/MyPresenceStatusButton.h"
#include "impl/MyPresenceStatusContextMenu.h"
#include "impl/MyUserPaneButtonsBar.h"
#include "impl/NavigationPaneConfig.h"
#include "impl/SyncProgressDialog.h"
#include "impl/SyncProgressSpinner.h"
#include "widgets/label/MLabel.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/StandInActions.h"
#include "testkit/ViewClientProfile.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

using namespace navigation_pane_impl;

namespace {

// Values outside 0 to 1 are clamped and NaN counts as 0. At either end there is a single cell of
// 100 percent, with no empty cell beside it, and the finished bar has a colour of its own.
TEST(SyncProgressBarTest, BarsAreClampedAndRoundedPerCell)
{
    const QString start =
        QStringLiteral("<table style=\"font-size: 5px;\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>");
    const QString end = QStringLiteral("</tr></table>");
    const auto done = [](int percent, const char *color) {
        return QStringLiteral("<td width=\"%1%\" style=\"background: %2;\"/>").arg(percent).arg(QLatin1String(color));
    };
    const auto rest = [](int percent) {
        return QStringLiteral("<td width=\"%1%\" style=\"background: white;\"/>").arg(percent);
    };
    // The two cells are rounded independently, so their sum may exceed 100: 0.375 gives 37.5 and
    // 62.5, which become 38 and 63. Both 0.375 and 0.125 are exact in binary, so they really test
    // the rounding of halves.
    const std::pair<double, QString> cases[] = {
        {0.0, rest(100)},
        {-3.0, rest(100)},
        {std::numeric_limits<double>::quiet_NaN(), rest(100)},
        {0.375, done(38, "#ff40a040") + rest(63)},
        {0.125, done(13, "#ff40a040") + rest(88)},
        {1.0, done(100, "#6040a040")},
        {7.0, done(100, "#6040a040")},
    };
    for (const auto &[value, cells] : cases)
        EXPECT_EQ(SyncProgressDialog::createProgressBarHtml(value), start + cells + end) << value;
}

// Alice logs in to the suite's server with her view context; bob watches from a client
// of his own.
class SessionTest : public testkit::ConfigFixture
{
protected:
    // Runs once before the first test of the suite, so the tests share the server and what earlier
    // ones left on it.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        // A fatal failure here skips the test body but not TearDown, which copes because resetting
        // an empty pointer does nothing.
        ASSERT_TRUE(s_server->isRunning());
        ApplicationConfig::global()->registerProfileConfigSection(NavigationPaneConfig());
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        coreActions = new testkit::StandInCoreActions(alice->viewContext());
        alice->viewContext()->init(coreActions, nullptr);
    }

    // The clients go first, then the pool is drained, so that background tasks they started have
    // ended before the base class takes the configuration down.
    void TearDown() override
    {
        bob.reset();
        alice.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    ViewContext *context() const { return alice->viewContext(); }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ClientProfile> bob;
    testkit::StandInCoreActions *coreActions = nullptr;
};

testkit::ServerFixture *SessionTest::s_server = nullptr;

TEST_F(SessionTest, TheDialogFollowsARealFirstSynchronisation)
{
    SyncProgressDialog dialog(context());
    // Nothing ran yet: the statistics alone, without a leading break.
    EXPECT_TRUE(dialog.label()->text().startsWith(QStringLiteral("<table border=\"0\"")));
    EXPECT_TRUE(dialog.label()->text().contains(QStringLiteral("<td>Users:</td><td>0</td>")));

    MyUserPaneButtonsBar bar(context(), nullptr);
    // The spinner may be hidden again by the time the login call returns, so its state is sampled
    // at each progress signal and remembered. The bar itself is not shown here, which would make
    // isVisible() false throughout; isHidden() still tells the spinner's own state.
    bool spinnerShown = false;
    QObject::connect(alice->controller(), &Controller::syncProgressInfoChanged, &bar,
                     [&] { spinnerShown = spinnerShown || !bar.syncProgressSpinner()->isHidden(); });
    ASSERT_TRUE(alice->loginAndWaitForFirstSync());
    EXPECT_TRUE(spinnerShown);
    EXPECT_TRUE(testkit::waitUntil([&] { return bar.syncProgressSpinner()->isHidden(); }));

    Engine *engine = alice->engine();
    const qint64 users = engine->userEngine()->allUsers().size();
    // More than one user means that others than Alice have arrived, and the count differs clearly
    // from the 0 shown before the login.
    ASSERT_GT(users, 1);
    // The three parts must be present in the same text. A caption directly followed by a table is
    // one that has its progress bar.
    EXPECT_TRUE(testkit::waitUntil([&] {
        const QString text = dialog.label()->text();
        return text.contains(QStringLiteral("<td>Users:</td><td>%1</td>").arg(users))
            && text.contains(QStringLiteral("Synchronizing Users and Rooms<table"))
            && text.contains(QStringLiteral("Synchronizing Text Messages<table"));
    })) << dialog.label()->text().toStdString();
    // Once over the bars stay: an empty progress keeps the last one shown.
    EXPECT_TRUE(dialog.label()->text().contains(QStringLiteral("<br/><br/>")));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Synchronization with the Server"));
}

TEST_F(SessionTest, APresenceChosenInTheMenuReachesTheOtherClient)
{
    MyPresenceStatusButton button(context(), nullptr);
    EXPECT_EQ(button.label()->text(), QStringLiteral("Offline"));
    ASSERT_TRUE(alice->loginAndWaitForFirstSync());
    const qint64 aliceId = alice->model()->myUserId();
    // Both texts are accepted because the login may return before the first presence is settled.
    // The appended character is an ellipsis.
    EXPECT_TRUE(testkit::waitUntil([&] {
        return button.label()->text() == QStringLiteral("Available")
            || button.label()->text() == QStringLiteral("Initializing") + QChar(0x2026);
    })) << button.label()->text().toStdString();

    // Bob's client has the server alone in common with Alice's, so a status he sees has really
    // travelled through it.
    bob = std::make_unique<testkit::ClientProfile>(*s_server, QStringLiteral("bob"));
    ASSERT_TRUE(bob->loginAndWaitForFirstSync());

    // The menu deletes itself after use, so the test holds it weakly and does not delete it.
    QPointer<MyPresenceStatusContextMenu> menu = new MyPresenceStatusContextMenu(context(), alice->mainWidget());
    QStringList entries;
    QAction *away = nullptr;
    for (QAction *action : menu->actions()) {
        entries << action->text();
        if (action->property("status").toInt() == PresenceStatus::Away)
            away = action;
    }
    EXPECT_EQ(entries, QStringList({"Available", "Away", "Busy Working", "Sleeping", "Busy Meeting",
                                    "userLoginLogoutAction"}));
    ASSERT_NE(away, nullptr);
    // Triggering the action stands for a click, so the menu need not be opened.
    away->trigger();

    EXPECT_TRUE(testkit::waitUntil([&] {
        return bob->model()->userPool()->getOrCreateCUser(aliceId)->presenceStatus() == PresenceStatus::Away;
    }));
    EXPECT_TRUE(testkit::waitUntil([&] { return button.label()->text() == QStringLiteral("Away"); }));
    // The menu goes once one of its entries fired.
    EXPECT_TRUE(testkit::waitUntil([&] { return menu.isNull(); }));

    // Logged in, a click offers the statuses; a menu made offline is empty.
    alice->network()->logout();
    // The menu takes its entries when it is constructed, so the logout has to be complete before
    // the next one is built.
    ASSERT_TRUE(testkit::waitUntil([&] { return !alice->network()->isLoggedIn(); }));
    // This menu lives on the stack and leaves its parent when the test body ends, before TearDown
    // destroys the main widget; it is therefore not deleted twice.
    MyPresenceStatusContextMenu offlineMenu(context(), alice->mainWidget());
    EXPECT_TRUE(offlineMenu.actions().isEmpty());
}

TEST_F(SessionTest, AClickWhileConnectingAbandonsTheAttempt)
{
    MyPresenceStatusButton button(context(), nullptr);
    QSignalSpy loginRequests(context(), &ViewContext::showLoginDialogRequested);
    alice->network()->login();
    // Read without returning to the event loop, so the attempt is still under way. Which of the
    // two states it has reached is left open.
    const NetworkState state = alice->network()->networkState();
    ASSERT_TRUE(state == NetworkState::Connecting || state == NetworkState::Authenticating) << state.value();
    EXPECT_EQ(button.label()->text(), state.displayName());
    button.onClicked();
    const NetworkState after = alice->network()->networkState();
    EXPECT_TRUE(after == NetworkState::LoggingOut || after == NetworkState::Offline) << after.value();
    // While connecting, a click cancels; it must not ask for the login dialog as well.
    EXPECT_EQ(loginRequests.count(), 0);
    EXPECT_TRUE(testkit::waitUntil([&] { return alice->network()->networkState() == NetworkState::Offline; }));
    // The extra 200 ms give a late answer to the abandoned attempt time to arrive, which must not
    // log Alice in after all.
    testkit::processEventsFor(200);
    EXPECT_FALSE(alice->network()->isLoggedIn());
    EXPECT_EQ(button.label()->text(), QStringLiteral("Offline"));
}

} // namespace
