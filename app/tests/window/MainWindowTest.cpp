/*
 * Exercises a real main window over real profiles and checks what its tabs, tray, summary, status
 * bar, menus and stored sizes do as settings, messages and keys come in. The fixture starts a test
 * with no profiles and with the desktop's tray declared absent; profiles and the tray answer are
 * set up first, because the window is built from them. Effects arrive through the event loop, so
 * the tests run it for a while, or wait for a condition, before they check. Where the window is to
 * delete itself, the test gives up ownership first and watches it through a guarded pointer.
 */
#include "ClientApplicationIconBadge.h"
#include "MainWindow.h"
#include "MainWidgetsSummaryInfo.h"

#include "AboutDialog.h"
#include "CameraSnapshotMaker.h"
#include "CentralTabWidget.h"
#include "CoreActions.h"
#include "CoreActionsPopups.h"
#include "MeetingsView.h"
#include "OmbrixOptionsWidget.h"
#include "TaskBoardView.h"
#include "Engine.h"
#include "GlobalActionsImpl.h"
#include "IdleManager.h"
#include "MainWidget.h"
#include "Model.h"
#include "Network.h"
#include "NetworkFactory.h"
#include "Room.h"
#include "RoomEngine.h"
#include "SystemTrayIcon.h"
#include "SystemTrayIconDrawer.h"
#include "TestSuitePanel.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "ViewContext.h"
#include "MainWindowUiPrefsKeeper.h"
#include "ProfileManager.h"
#include "StatusBar.h"
#include "UpdateChecker.h"
#include "UpdateCheckerConfig.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/PaletteConfig.h"
#include "misc/DistributionChannel.h"
#include "dpi/DpiInfo.h"
#include "system_theme/SystemThemeWatcher.h"
#include "widgets/carousel/CarouselWidget.h"
#include "widgets/window/UiPrefs.h"

#include "testkit/ShellFixture.h"

#include <QApplication>
#include <QMenu>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QPointer>
#include <QSignalSpy>

#include <functional>

namespace {

// Owns the window under test. The helpers that look into the window use mainWindow without a null
// check, so createMainWindow() or a direct construction has to come before them.
class MainWindowTest : public testkit::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Fixes the answer whatever desktop runs the tests. It also decides what closing does:
        // with a tray the window hides by default, without one it deletes itself.
        MainWindow::overrideSystemTrayAvailable(false);
        // No test here waits an hour for an update check.
        ApplicationConfig::global()->registerCommonConfigSection(UpdateCheckerConfig());
        // Goes after the registration above, since store() reads the section back from the
        // configuration before it changes and saves it.
        store<UpdateCheckerConfig>([](UpdateCheckerConfig &c) { c.setAutoCheckForUpdatesEnabled(false); });
        // Profiles left in the configuration would get tabs of their own and disturb the sums and
        // lookups. The list is held in a local variable, so that the loop does not walk a list
        // which the deletions shorten.
        const ProfileList existing = ApplicationConfig::global()->profiles();
        for (Profile *profile : existing)
            ApplicationConfig::global()->deleteProfile(profile->profileName());
    }

    // Undoes the set-up in a fixed order: other windows, the main window, the global overrides and
    // at last the base fixture. The override and the popups are static state and would otherwise
    // reach the next test.
    void TearDown() override
    {
        // Dialogs and panels that a test opened are closed here. The main window is left out
        // because the unique pointer deletes it; a close without a tray would schedule a second
        // deletion. After a release() the pointer is null and excludes nothing.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget != mainWindow.get())
                widget->close();
        }
        // Destroyed while the tray override still stands, so the window sees the same answer to
        // its end as at its start.
        mainWindow.reset();
        MainWindow::overrideSystemTrayAvailable(std::nullopt);
        CoreActionsPopups::setRegistered(CoreActionsPopups());
        ShellFixture::TearDown();
    }

    // A profile whose database folder exists, so that its tab holds a main widget.
    Profile *createProfileWithDatabase(const QString &base, const QString &userName)
    {
        Profile *profile = createLoginProfile(base, userName, false);
        QWidget host;
        // The widget is built for what it leaves on disk and deleted at once. Its parent is a
        // local widget, so nothing of it reaches the window that the test makes later.
        delete MainWidget::createImpl(profile, NetworkFactory::createNetwork(profile, nullptr), appContext, &host);
        // Deletions that the widget put off are carried out now, before the real window opens the
        // same profile.
        flushDeferredDeletes();
        return profile;
    }

    // Shows the window explicitly, because with a tray the constructor leaves it hidden. Profiles
    // and the tray override belong before this call.
    void createMainWindow()
    {
        mainWindow = std::make_unique<MainWindow>();
        mainWindow->show();
        testkit::processEventsFor(20);
    }

    // Null when the profile's tab is a welcome tab or is gone, as the search covers main widgets
    // and nothing else. Tests use that null to see that a tab has closed.
    MainWidget *mainWidgetOf(Profile *profile) const
    {
        for (MainWidget *mainWidget : mainWindow->centralTabWidget()->mainWidgets()) {
            if (mainWidget->viewContext()->profile() == profile)
                return mainWidget;
        }
        return nullptr;
    }

    // Messages of another user in a room of the profile's own user, none of them read.
    static void receiveUnreadMessages(MainWidget *mainWidget, qint64 roomId, int count)
    {
        // Works on the engine directly, with no server involved. A call needs a roomId not yet
        // used for this main widget, since the room is created without a check, unlike the users.
        Model *model = mainWidget->viewContext()->model();
        Engine *engine = model->engine();
        const qint64 otherUserId = 424242;
        const auto storeUser = [engine](qint64 userId, const QString &userName) {
            // Lets the helper run more than once for the same main widget without creating a user
            // twice.
            if (engine->userEngine()->findUserByUserId(userId).isNull())
                engine->userEngine()->createUser(
                    User(userId, userName, QString(), UserStatus::Active, false, UserProperties(), 1000, 1000));
        };
        // Offline, the own user is the stored one of the profile's user name.
        storeUser(7, LoginConfig::getFrom(mainWidget->viewContext()->profile()).userName());
        storeUser(otherUserId, QStringLiteral("carol"));
        // Confirms that the user stored as 7 is taken for the own user; the room's relation and
        // the unread count rest on it. A failure leaves this helper but not the calling test,
        // whose wait for the count then fails.
        ASSERT_EQ(model->myUserId(), 7);
        engine->roomEngine()->createRoom(
            Room(roomId, RoomType::Public, QStringLiteral("room %1").arg(roomId), RoomProperties(), 1000, 1000),
            UserToRoomRelationSet(QList<UserToRoomRelation>{
                // The own user has to belong to the room, and the other user is the author of the
                // messages, so that they are unread for the own user.
                UserToRoomRelation(model->myUserId(), roomId, UserToRoomRelationProperties()),
                UserToRoomRelation(otherUserId, roomId, UserToRoomRelationProperties())}));
        for (int i = 0; i < count; ++i) {
            // Ids are spaced by room: room 10 with two messages gives 1000 and 1001, room 30 with
            // four gives 3000 to 3003. A count above 100 would run into the ids of the next room
            // number.
            const qint64 id = roomId * 100 + i;
            engine->textMessageEngine()->createTextMessage(
                TextMessage(id, otherUserId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QStringLiteral("text %1").arg(id), TextMessageProperties(), 1000, 1000));
        }
    }

    // Depth first: an action comes before the entries of its submenu, and actions that open a
    // submenu are in the list too.
    static QList<QAction *> actionsOfMenuBar(QMenuBar *menuBar)
    {
        QList<QAction *> found;
        // A std::function rather than auto, because the lambda calls itself by name and captures
        // itself by reference.
        const std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &actions) {
            for (QAction *action : actions) {
                found.append(action);
                if (action->menu())
                    collect(action->menu()->actions());
            }
        };
        collect(menuBar->actions());
        return found;
    }

    // Finds a visible widget of the type, whether it is a window itself or sits inside one. Hidden
    // ones do not count, so null means that none was found open. The caller does not own the
    // result.
    template <typename Widget>
    static Widget *openTopLevel()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = widget->findChild<Widget *>(); found && found->isVisible())
                return found;
            if (auto *found = qobject_cast<Widget *>(widget); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    // Reads the section, changes it and saves it whole, so that values the caller does not touch
    // keep what they had. Section has to be named at the call; Change is deduced.
    template <typename Section, typename Change>
    static void store(Change change)
    {
        Section section = Section::getFrom(ApplicationConfig::global());
        change(section);
        section.saveTo(ApplicationConfig::global());
        // The change is announced on a later turn.
        testkit::processEventsFor(50);
    }

    // Searches the children because QMainWindow::statusBar() would create a bar where there is
    // none and so spoil the check. Only direct children count, which keeps out a bar inside a tab.
    StatusBar *statusBarOfWindow() const
    {
        return qobject_cast<StatusBar *>(mainWindow->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly));
    }

    // Null until a test makes a window. A test whose window deletes itself on close has to
    // release() it first, or it would be deleted twice.
    std::unique_ptr<MainWindow> mainWindow;
};

TEST_F(MainWindowTest, theMenuBarCarriesTheWindowsOwnGlobalActions)
{
    // Saved without waiting for the announcement: no window exists yet, and the one made below
    // reads the stored value.
    GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
    general.m_isMainMenuVisible = true;
    general.saveTo(ApplicationConfig::global());
    createLoginProfile(QStringLiteral("welcome"), QStringLiteral("alice"), false);
    createMainWindow();

    // Compares addresses: the context has to hand out the window's own set, or menu entries and
    // shortcuts would act on different actions.
    ASSERT_EQ(mainWindow->appContext()->globalActions(), mainWindow->globalActions());
    // Asks for menuWidget() because QMainWindow::menuBar() would create an empty bar if the window
    // had none, and the check for null would mean nothing.
    QMenuBar *menuBar = mainWindow->menuWidget() ? qobject_cast<QMenuBar *>(mainWindow->menuWidget()) : nullptr;
    ASSERT_NE(menuBar, nullptr);
    const QList<QAction *> actions = actionsOfMenuBar(menuBar);
    // The very objects of the window's set, not copies.
    EXPECT_TRUE(actions.contains(mainWindow->globalActions()->quitAction()));
    EXPECT_TRUE(actions.contains(mainWindow->globalActions()->showApplicationProfilesAction()));
}

// Both answers of the desktop in turn, with a new window for each, as the tray icon is made or
// left out when the window is constructed.
TEST_F(MainWindowTest, theTrayIsMadeOnlyWhereTheDesktopHasOne)
{
    struct Case {
        const char *name;
        bool isTrayAvailable;
    };
    for (const Case &c : {Case{"no tray", false}, Case{"tray", true}}) {
        SCOPED_TRACE(c.name);
        MainWindow::overrideSystemTrayAvailable(c.isTrayAvailable);
        // Not createMainWindow(), which calls show() and would hide whether the constructor showed
        // the window by itself.
        mainWindow = std::make_unique<MainWindow>();
        testkit::processEventsFor(20);
        if (c.isTrayAvailable) {
            ASSERT_NE(mainWindow->trayIcon(), nullptr);
            EXPECT_EQ(mainWindow->trayIcon()->globalActions(), mainWindow->appContext()->globalActions());
            EXPECT_FALSE(mainWindow->isVisible()); // the application shows it
        } else {
            EXPECT_EQ(mainWindow->trayIcon(), nullptr);
            EXPECT_TRUE(mainWindow->isVisible()); // nothing else could bring it back
        }
        // The window goes, with its deferred deletions, before the next case changes the tray
        // answer.
        mainWindow.reset();
        flushDeferredDeletes();
    }
}

TEST_F(MainWindowTest, eachMainWidgetReportsIdlenessAndCameraSnapshots)
{
    Profile *profile = createProfileWithDatabase(QStringLiteral("presence"), QStringLiteral("alice"));
    createMainWindow();
    MainWidget *mainWidget = mainWidgetOf(profile);
    ASSERT_NE(mainWidget, nullptr);
    // Exactly one: none would mean that the profile's idleness goes unreported, two that it is
    // reported twice.
    EXPECT_EQ(mainWidget->findChildren<main_widget_impl::IdleManager *>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(mainWidget->findChildren<main_widget_impl::CameraSnapshotMaker *>(Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(MainWindowTest, theSummaryFollowsTheUnreadMessagesOfEveryProfile)
{
    Profile *first = createProfileWithDatabase(QStringLiteral("first"), QStringLiteral("alice"));
    Profile *second = createProfileWithDatabase(QStringLiteral("second"), QStringLiteral("bob"));
    // Set before the window is made, since the constructor decides on the tray icon.
    MainWindow::overrideSystemTrayAvailable(true);
    createMainWindow();
    ASSERT_NE(mainWindow->trayIcon(), nullptr);
    SystemTrayIconDrawer *drawer = mainWindow->trayIcon()->drawer();
    MainWidget *firstWidget = mainWidgetOf(first);
    MainWidget *secondWidget = mainWidgetOf(second);
    ASSERT_NE(firstWidget, nullptr);
    ASSERT_NE(secondWidget, nullptr);
    MainWidgetsSummaryInfo *summary = mainWindow->summaryInfo();
    EXPECT_EQ(summary->unreadTextMessagesCount(), 0);
    // Neither profile logs in on its own here.
    EXPECT_FALSE(summary->isOneOrMoreNetworksOnline());
    EXPECT_FALSE(summary->isAllNetworksOnline());
    EXPECT_FALSE(summary->isTalkToAnyRoomEnabled());

    // Attached once the starting zeros are checked, so that it records what the messages cause.
    QSignalSpy updated(summary, &TraySummary::updated);
    // Two messages here and three for the second profile: the sum goes from 0 to 2 and then to 5.
    receiveUnreadMessages(firstWidget, 10, 2);
    ASSERT_TRUE(testkit::waitUntil([&] { return summary->unreadTextMessagesCount() == 2; }));
    receiveUnreadMessages(secondWidget, 20, 3);
    ASSERT_TRUE(testkit::waitUntil([&] { return summary->unreadTextMessagesCount() == 5; }));
    ASSERT_TRUE(testkit::waitUntil([&] { return !updated.isEmpty(); }));
    // The tray and the application icon's badge show the sum over both profiles.
    EXPECT_EQ(drawer->currentState().unreadCount, 5);
    EXPECT_EQ(mainWindow->iconBadge()->number(), 5);
    EXPECT_FALSE(drawer->currentState().isOneOrMoreNetworksOnline);

    // Reading one profile's messages leaves the other's.
    Model *firstModel = firstWidget->viewContext()->model();
    // Takes the two messages of room 10 out of the five; the second profile's three in room 20
    // stay.
    firstModel->engine()->textMessageEngine()->markAsReadAllUnreadTextMessagesInRoom(10, firstModel->myUserId());
    ASSERT_TRUE(testkit::waitUntil([&] { return summary->unreadTextMessagesCount() == 3; }));
    EXPECT_TRUE(testkit::waitUntil([&] { return mainWindow->iconBadge()->number() == 3; }));
}

TEST_F(MainWindowTest, aClosingTabIsCountedOutOnTheNextTurn)
{
    Profile *first = createProfileWithDatabase(QStringLiteral("staying"), QStringLiteral("alice"));
    Profile *second = createProfileWithDatabase(QStringLiteral("leaving"), QStringLiteral("bob"));
    createMainWindow();
    ASSERT_NE(mainWidgetOf(first), nullptr);
    MainWidget *leaving = mainWidgetOf(second);
    ASSERT_NE(leaving, nullptr);
    receiveUnreadMessages(leaving, 30, 4);
    MainWidgetsSummaryInfo *summary = mainWindow->summaryInfo();
    ASSERT_TRUE(testkit::waitUntil([&] { return summary->unreadTextMessagesCount() == 4; }));

    // Created after the count has reached 4, to catch the update that follows the closing of the
    // tab.
    QSignalSpy updated(summary, &TraySummary::updated);
    second->setActive(false);
    // Waits for both, the tab being gone and the signal, because the summary reports the new sum a
    // turn later than the closing. The remaining profile has no messages, hence 0.
    ASSERT_TRUE(testkit::waitUntil([&] { return mainWidgetOf(second) == nullptr && !updated.isEmpty(); }));
    EXPECT_EQ(summary->unreadTextMessagesCount(), 0);
}

TEST_F(MainWindowTest, theCoreActionsOpenTheAboutDialogAndTheTestSuitePanel)
{
    Profile *profile = createProfileWithDatabase(QStringLiteral("popups"), QStringLiteral("alice"));
    createMainWindow();
    MainWidget *mainWidget = mainWidgetOf(profile);
    ASSERT_NE(mainWidget, nullptr);
    // Read once the window exists. This is a reference to the registered set, which TearDown
    // replaces with an empty one.
    const CoreActionsPopups &popups = CoreActionsPopups::registered();
    ASSERT_NE(popups.showAboutDialog, nullptr);
    ASSERT_NE(popups.showTestSuitePanel, nullptr);
    // These two are compared by address, without opening the views.
    EXPECT_EQ(popups.showMeetings, &MeetingsView::popup);
    EXPECT_EQ(popups.showTaskBoard, &TaskBoardView::popup);

    mainWidget->viewContext()->coreActions()->showAboutDialogAction()->trigger();
    EXPECT_TRUE(testkit::waitUntil([&] { return openTopLevel<AboutDialog>() != nullptr; }));

    popups.showTestSuitePanel(mainWidget->viewContext());
    EXPECT_TRUE(testkit::waitUntil([&] { return openTopLevel<TestSuitePanel>() != nullptr; }));
}

TEST_F(MainWindowTest, aProfilesRequestForItsOptionsOpensTheOptionsWindow)
{
    Profile *profile = createProfileWithDatabase(QStringLiteral("options"), QStringLiteral("alice"));
    createMainWindow();
    // Rules out an options window that is already open, so that the one found below comes from the
    // request.
    ASSERT_EQ(openTopLevel<OmbrixOptionsWidget>(), nullptr);
    profile->showOptionsWidget(QString());
    EXPECT_TRUE(testkit::waitUntil([&] { return openTopLevel<OmbrixOptionsWidget>() != nullptr; }));
}

} // namespace

namespace {

TEST_F(MainWindowTest, closingWithATrayOnlyHidesTheWindow)
{
    MainWindow::overrideSystemTrayAvailable(true);
    createMainWindow();
    ASSERT_TRUE(mainWindow->isVisible());
    // Turns null if the window is deleted, which tells a hidden window from a deleted one.
    QPointer<MainWindow> guard(mainWindow.get());
    // Hiding into the tray on close is on by default.
    EXPECT_FALSE(mainWindow->close());
    // Gives a mistaken deferred deletion the chance to happen; without these turns the guard would
    // hold even if the close had scheduled one.
    testkit::processEventsFor(20);
    flushDeferredDeletes();
    ASSERT_FALSE(guard.isNull());
    EXPECT_FALSE(mainWindow->isVisible());
    // The tray's show-or-hide entry brings it back.
    mainWindow->globalActions()->showHideMainWindowAction()->trigger();
    EXPECT_TRUE(testkit::waitUntil([&] { return mainWindow->isVisible(); }));
}

} // namespace

namespace {

TEST_F(MainWindowTest, theStatusBarFollowsItsSettingAndTheCurrentTab)
{
    Profile *welcome = createLoginProfile(QStringLiteral("status-welcome"), QStringLiteral("alice"), false);
    Profile *withDatabase = createProfileWithDatabase(QStringLiteral("status-main"), QStringLiteral("bob"));
    createMainWindow();
    ASSERT_NE(mainWidgetOf(withDatabase), nullptr);
    CentralTabWidget *tabs = mainWindow->centralTabWidget();
    QSignalSpy changed(mainWindow.get(), &MainWindow::currentMainWidgetChanged);

    struct Step {
        const char *name;
        bool isStatusBarVisible;
        Profile *currentProfile;
        bool expectStatusBar;
    };
    // The bar needs both the setting and a main widget in the current tab, and the steps break one
    // condition at a time. Steps two to five each switch the tab, which makes the four
    // announcements expected at the end; the first may add one, depending on the tab the window
    // starts with.
    const Step steps[] = {
        {"off, main widget current", false, withDatabase, false},
        {"on, welcome current", true, welcome, false},
        {"on, main widget becomes current", true, withDatabase, true},
        {"on, back to the welcome tab", true, welcome, false},
        {"on, main widget again", true, withDatabase, true},
        {"switched off while a main widget is current", false, withDatabase, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // The setting goes in before the tab changes, so in a step that alters both, the window
        // handles them one after the other.
        store<GeneralConfig>([&](GeneralConfig &c) { c.m_isStatusBarVisible = step.isStatusBarVisible; });
        tabs->setCurrentTabByProfile(step.currentProfile);
        testkit::processEventsFor(20);
        EXPECT_EQ(statusBarOfWindow() != nullptr, step.expectStatusBar);
    }
    // Every change of the current tab was announced.
    EXPECT_GE(changed.size(), 4);
}

TEST_F(MainWindowTest, theProfileManagerAnswersTheContext)
{
    createMainWindow();
    ASSERT_NE(mainWindow->profileManager(), nullptr);
    // The context has to lead to the window's own manager, not to a second one.
    EXPECT_EQ(mainWindow->appContext()->profileManager(), mainWindow->profileManager());
}

TEST_F(MainWindowTest, theHourlyUpdateCheckStartsOnlyWhenSwitchedOn)
{
    for (const bool isEnabled : {false, true}) {
        SCOPED_TRACE(isEnabled ? "on" : "off");
        // Stored before the window is made, because the check is started, or not, while the window
        // is set up.
        store<UpdateCheckerConfig>([&](UpdateCheckerConfig &c) {
            c.setAutoCheckForUpdatesEnabled(isEnabled);
            // Nothing leaves the machine should a check run after all.
            c.setVersionUrl(QStringLiteral("https://127.0.0.1:9/version"));
        });
        mainWindow = std::make_unique<MainWindow>();
        // Only the published channel checks at all.
        EXPECT_EQ(UpdateChecker::instance(mainWindow->appContext())->isBackgroundCheckActive(),
                  isEnabled && DistributionChannel::isWeb());
        mainWindow.reset();
        // Lets the first window's remains go before the second one asks for its own checker.
        flushDeferredDeletes();
    }
}

TEST_F(MainWindowTest, eachViewModeKeepsItsOwnGeometry)
{
    store<GeneralConfig>([](GeneralConfig &c) { c.m_viewMode = ViewMode::Single; });
    createMainWindow();
    MainWindowUiPrefsKeeper *keeper = mainWindow->uiPrefsKeeper();
    ASSERT_NE(keeper, nullptr);
    // The key carries the view mode's name, and that is what keeps the stored sizes apart.
    EXPECT_EQ(keeper->subKey(), QStringLiteral("MainWindow_Single"));
    const QSize singleSize(640, 480);
    mainWindow->resize(singleSize);
    // Lets the resize be handled before the mode switch stores the geometry.
    testkit::processEventsFor(20);

    store<GeneralConfig>([](GeneralConfig &c) { c.m_viewMode = ViewMode::Split; });
    EXPECT_EQ(keeper->subKey(), QStringLiteral("MainWindow_Split"));
    // The single mode's geometry was stored before the switch.
    EXPECT_EQ(UiPrefs(QString(), QStringLiteral("MainWindow_Single"))
                  .getValue(QString::fromLatin1(UiPrefs::geometrySubKey))
                  .toRect()
                  .size(),
              singleSize);
    // Nothing stored for the split mode yet: its default size.
    EXPECT_EQ(mainWindow->size(), DpiInfo(mainWindow.get()).dipToLogical(QSize(250, 600)).expandedTo(mainWindow->minimumSize()));
    // A size unlike both the split default and the single one, so that the last check cannot pass
    // by accident.
    mainWindow->resize(QSize(300, 500));
    testkit::processEventsFor(20);

    // There and back again: single returns to 640 by 480 and split to 300 by 500, so neither
    // switch has overwritten the other mode's size.
    store<GeneralConfig>([](GeneralConfig &c) { c.m_viewMode = ViewMode::Single; });
    EXPECT_EQ(mainWindow->size(), singleSize);
    store<GeneralConfig>([](GeneralConfig &c) { c.m_viewMode = ViewMode::Split; });
    EXPECT_EQ(mainWindow->size(), QSize(300, 500));
}

TEST_F(MainWindowTest, aSystemThemeChangeLeavesAPaletteThatDoesNotFollowTheSystem)
{
    // This desktop cannot watch the theme: the palette never follows it.
    store<PaletteConfig>([](PaletteConfig &p) {
        p.setUseSystemMode(true);
        p.m_isDarkMode = false;
    });
    // System mode was asked for above but reads back as off. The test depends on this, for a
    // palette that followed the system would be allowed to change.
    ASSERT_FALSE(PaletteConfig::getFrom(ApplicationConfig::global()).m_useSystemMode);
    createMainWindow();
    // Attached after the store above, whose own announcement would otherwise be counted.
    QSignalSpy updated(ApplicationConfig::global(), &ApplicationConfig::configUpdated);
    // Emits the watcher's signal by hand in place of a real theme change. It reports dark while
    // the stored palette is light, so a window that wrongly followed it would show in both checks
    // below.
    SystemThemeWatcher::globalInstance()->emitDarkThemeChanged(true);
    testkit::processEventsFor(50);
    EXPECT_FALSE(PaletteConfig::getFrom(ApplicationConfig::global()).m_isDarkMode);
    EXPECT_TRUE(updated.isEmpty());
}

TEST_F(MainWindowTest, withoutATrayClosingTheWindowDeletesIt)
{
    createMainWindow();
    // Ownership is given up because the window deletes itself after the close.
    QPointer<MainWindow> guard(mainWindow.release());
    EXPECT_TRUE(guard->close());
    // The deletion is deferred, so the window still exists when close() returns.
    flushDeferredDeletes();
    EXPECT_TRUE(guard.isNull());
}

} // namespace

namespace {

TEST_F(MainWindowTest, theBackKeyGoesBackInACarouselBeforeItClosesTheWindow)
{
    createMainWindow();
    // A carousel of two pages over the whole window, on its second page.
    auto *carousel = new CarouselWidget(mainWindow->centralTabWidget());
    carousel->addWidget(new QWidget);
    carousel->addWidget(new QWidget);
    // The second page, so that there is one step to go back: index 1 becomes 0.
    carousel->setCurrentWidget(carousel->widgetAt(1));
    carousel->setGeometry(mainWindow->centralTabWidget()->rect());
    carousel->show();
    carousel->raise();
    // Released before the keys are sent, as the second one makes the window delete itself.
    QPointer<MainWindow> guard(mainWindow.release());

    QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QApplication::sendEvent(guard, &back);
    EXPECT_EQ(carousel->currentIndex(), 0) << "the carousel went back";
    // Carries out any deletion the first key may have scheduled, so that the guard proves the
    // window was not closed as well.
    flushDeferredDeletes();
    ASSERT_FALSE(guard.isNull());

    // Nothing left to go back to: the window closes (and goes, without a tray).
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QApplication::sendEvent(guard, &again);
    flushDeferredDeletes();
    EXPECT_TRUE(guard.isNull());

    // Any other key is left to others.
    createMainWindow();
    // A new event starts out as accepted, so finding it not accepted shows that the window passed
    // it on.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(mainWindow.get(), &other);
    EXPECT_FALSE(other.isAccepted());
}

} // namespace
