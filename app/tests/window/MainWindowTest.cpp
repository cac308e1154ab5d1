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
#include "config_sections/GeneralConfig.h"

#include "testkit/ShellFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>

#include <functional>

namespace {

class MainWindowTest : public testkit::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        MainWindow::overrideSystemTrayAvailable(false);
        const ProfileList existing = ApplicationConfig::global()->profiles();
        for (Profile *profile : existing)
            ApplicationConfig::global()->deleteProfile(profile->profileName());
    }

    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget != mainWindow.get())
                widget->close();
        }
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
        delete MainWidget::createImpl(profile, NetworkFactory::createNetwork(profile, nullptr), appContext, &host);
        flushDeferredDeletes();
        return profile;
    }

    void createMainWindow()
    {
        mainWindow = std::make_unique<MainWindow>();
        mainWindow->show();
        testkit::processEventsFor(20);
    }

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
        Model *model = mainWidget->viewContext()->model();
        Engine *engine = model->engine();
        const qint64 otherUserId = 424242;
        const auto storeUser = [engine](qint64 userId, const QString &userName) {
            if (engine->userEngine()->findUserByUserId(userId).isNull())
                engine->userEngine()->createUser(
                    User(userId, userName, QString(), UserStatus::Active, false, UserProperties(), 1000, 1000));
        };
        // Offline, the own user is the stored one of the profile's user name.
        storeUser(7, LoginConfig::getFrom(mainWidget->viewContext()->profile()).userName());
        storeUser(otherUserId, QStringLiteral("carol"));
        ASSERT_EQ(model->myUserId(), 7);
        engine->roomEngine()->createRoom(
            Room(roomId, RoomType::Public, QStringLiteral("room %1").arg(roomId), RoomProperties(), 1000, 1000),
            UserToRoomRelationSet(QList<UserToRoomRelation>{
                UserToRoomRelation(model->myUserId(), roomId, UserToRoomRelationProperties()),
                UserToRoomRelation(otherUserId, roomId, UserToRoomRelationProperties())}));
        for (int i = 0; i < count; ++i) {
            const qint64 id = roomId * 100 + i;
            engine->textMessageEngine()->createTextMessage(
                TextMessage(id, otherUserId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QStringLiteral("text %1").arg(id), TextMessageProperties(), 1000, 1000));
        }
    }

    static QList<QAction *> actionsOfMenuBar(QMenuBar *menuBar)
    {
        QList<QAction *> found;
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

    std::unique_ptr<MainWindow> mainWindow;
};

TEST_F(MainWindowTest, theMenuBarCarriesTheWindowsOwnGlobalActions)
{
    GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
    general.m_isMainMenuVisible = true;
    general.saveTo(ApplicationConfig::global());
    createLoginProfile(QStringLiteral("welcome"), QStringLiteral("alice"), false);
    createMainWindow();

    ASSERT_EQ(mainWindow->appContext()->globalActions(), mainWindow->globalActions());
    QMenuBar *menuBar = mainWindow->menuWidget() ? qobject_cast<QMenuBar *>(mainWindow->menuWidget()) : nullptr;
    ASSERT_NE(menuBar, nullptr);
    const QList<QAction *> actions = actionsOfMenuBar(menuBar);
    // The very objects of the window's set, not copies.
    EXPECT_TRUE(actions.contains(mainWindow->globalActions()->quitAction()));
    EXPECT_TRUE(actions.contains(mainWindow->globalActions()->showApplicationProfilesAction()));
}

TEST_F(MainWindowTest, theTrayIsMadeOnlyWhereTheDesktopHasOne)
{
    struct Case {
        const char *name;
        bool isTrayAvailable;
    };
    for (const Case &c : {Case{"no tray", false}, Case{"tray", true}}) {
        SCOPED_TRACE(c.name);
        MainWindow::overrideSystemTrayAvailable(c.isTrayAvailable);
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
    EXPECT_EQ(mainWidget->findChildren<main_widget_impl::IdleManager *>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(mainWidget->findChildren<main_widget_impl::CameraSnapshotMaker *>(Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(MainWindowTest, theSummaryFollowsTheUnreadMessagesOfEveryProfile)
{
    Profile *first = createProfileWithDatabase(QStringLiteral("first"), QStringLiteral("alice"));
    Profile *second = createProfileWithDatabase(QStringLiteral("second"), QStringLiteral("bob"));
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

    QSignalSpy updated(summary, &TraySummary::updated);
    receiveUnreadMessages(firstWidget, 10, 2);
    ASSERT_TRUE(testkit::waitUntil([&] { return summary->unreadTextMessagesCount() == 2; }));
    receiveUnreadMessages(secondWidget, 20, 3);
    ASSERT_TRUE(testkit::waitUntil([&] { return summary->unreadTextMessagesCount() == 5; }));
    ASSERT_TRUE(testkit::waitUntil([&] { return !updated.isEmpty(); }));
    // The tray draws the sum over both profiles.
    EXPECT_EQ(drawer->currentState().unreadCount, 5);
    EXPECT_FALSE(drawer->currentState().isOneOrMoreNetworksOnline);

    // Reading one profile's messages leaves the other's.
    Model *firstModel = firstWidget->viewContext()->model();
    firstModel->engine()->textMessageEngine()->markAsReadAllUnreadTextMessagesInRoom(10, firstModel->myUserId());
    ASSERT_TRUE(testkit::waitUntil([&] { return summary->unreadTextMessagesCount() == 3; }));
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

    QSignalSpy updated(summary, &TraySummary::updated);
    second->setActive(false);
    ASSERT_TRUE(testkit::waitUntil([&] { return mainWidgetOf(second) == nullptr && !updated.isEmpty(); }));
    EXPECT_EQ(summary->unreadTextMessagesCount(), 0);
}

TEST_F(MainWindowTest, theCoreActionsOpenTheAboutDialogAndTheTestSuitePanel)
{
    Profile *profile = createProfileWithDatabase(QStringLiteral("popups"), QStringLiteral("alice"));
    createMainWindow();
    MainWidget *mainWidget = mainWidgetOf(profile);
    ASSERT_NE(mainWidget, nullptr);
    const CoreActionsPopups &popups = CoreActionsPopups::registered();
    ASSERT_NE(popups.showAboutDialog, nullptr);
    ASSERT_NE(popups.showTestSuitePanel, nullptr);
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
    QPointer<MainWindow> guard(mainWindow.get());
    // Hiding into the tray on close is on by default.
    EXPECT_FALSE(mainWindow->close());
    testkit::processEventsFor(20);
    flushDeferredDeletes();
    ASSERT_FALSE(guard.isNull());
    EXPECT_FALSE(mainWindow->isVisible());
    // The tray's show-or-hide entry brings it back.
    mainWindow->globalActions()->showHideMainWindowAction()->trigger();
    EXPECT_TRUE(testkit::waitUntil([&] { return mainWindow->isVisible(); }));
}

} // namespace
