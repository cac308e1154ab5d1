/*
 * Takes a profile's main widget through its life on a test fixture: creation over a locked
 * database folder, login, choice of layout scheme, banner, storage failure notice and teardown. A
 * typical test makes a profile, has the fixture build a main widget for it under a shared host
 * widget, then reads the state through the view context. Time passes in two ways: processing real
 * events brings network answers and queued calls, while advancing the fixture's clock expires
 * debounces and pauses. A step that depends on both needs the events first and the clock second.
 * Widgets left under the host are deleted before the base fixture is torn down.
 */
#include "MainWidget.h"
#include "NetworkFactory.h"
#include "WelcomeWidget.h"
#include "impl/MainWidgetImpl.h"
#include "impl/StorageFailureNoticeWidget.h"
#include "impl/cache_folder/CacheFolder.h"
#include "impl/cache_folder/DatabaseFileLocker.h"
#include "impl/cache_folder/DatabaseKey.h"

#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "UiSchemeWidget.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "config_sections/GeneralConfig.h"
#include "core/NetworkMessageType.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "Controller.h"
#include "testkit/FileSizeLimit.h"
#include "testkit/LogCapture.h"
#include "testkit/ShellFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLockFile>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace main_widget_impl;

namespace {

class MainWidgetTest : public testkit::ShellFixture
{
protected:
    // Returns null when no main widget could be made, so callers assert on the result before using
    // it. The network is created without a parent: on failure it is deleted here, on success it
    // goes down together with the widget's view context.
    MainWidgetImpl *createMainWidget(Profile *profile)
    {
        Network *network = NetworkFactory::createNetwork(profile, nullptr);
        auto *mainWidget = qobject_cast<MainWidgetImpl *>(MainWidget::createImpl(profile, network, appContext, &host));
        if (!mainWidget)
            delete network;
        else
            mainWidget->show();
        return mainWidget;
    }

    // The lock file lies beside the database: for "x/1/database_v9.db" the result is
    // "x/1/database_v9.lock".
    static QString lockFileOf(const QString &databaseFile)
    {
        return QFileInfo(databaseFile).path() + QStringLiteral("/database_v9.lock");
    }

    // Past the debounce of the scheme choice.
    void letTheSchemeSettle()
    {
        // Events come before the clock: a debounce that starts with the announced change would
        // still be pending if the clock had been advanced first.
        testkit::processEventsFor(20); // configuration changes are announced on a later turn
        clocks->advance(600);
    }

    void SetUp() override
    {
        // The base fixture goes first, because the tests use what it provides, such as the
        // application context, to build widgets under the host.
        ShellFixture::SetUp();
        host.resize(1000, 700);
        host.show(); // resizes reach shown widgets at once
    }

    void TearDown() override
    {
        // Main widgets work with the fixture's application context and must go before the base
        // class takes it down; the host itself, being a member, lives longer than this method.
        // Direct children suffice, as each deletes its own descendants; a recursive list would
        // hold pointers already deleted by an earlier turn of the loop.
        for (QWidget *child : host.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            delete child;
        ShellFixture::TearDown();
    }

    QWidget host;
};

TEST_F(MainWidgetTest, composesTheProfileOverItsLockedDatabaseAndLogsIn)
{
    Profile *profile = createLoginProfile(QStringLiteral("work"), QStringLiteral("alice"));
    // False here because the folder does not exist yet. Once the widget is up the same answer
    // means that the folder is locked.
    EXPECT_FALSE(MainWidget::isDatabaseDirExistsAndUnlocked(profile));
    QList<ViewContext *> initialized;
    // Connected before the widget is created, so that an early announcement would be counted too.
    QObject::connect(appContext, &AppContext::mainWidgetInitialized, appContext,
                     [&](ViewContext *viewContext) { initialized.append(viewContext); });

    MainWidgetImpl *mainWidget = createMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    EXPECT_TRUE(MainWidget::isMainWidget(mainWidget));
    // The first holder of a key gets the folder with index 1.
    const QString expectedDir = CacheFolder::composeDatabaseDirPath(DatabaseKey::fromProfile(profile), 1);
    EXPECT_EQ(mainWidget->databaseFilePathName(), expectedDir + QStringLiteral("/database_v9.db"));
    EXPECT_TRUE(QFileInfo(lockFileOf(mainWidget->databaseFilePathName())).isFile());
    EXPECT_EQ(MainWidget::cacheFolderPath(), CacheFolder::composeCacheRootDirPath());
    ViewContext *viewContext = mainWidget->viewContext();
    ASSERT_NE(viewContext, nullptr);
    EXPECT_EQ(viewContext->profile(), profile);
    EXPECT_NE(viewContext->coreActions(), nullptr);
    EXPECT_NE(viewContext->menuMaker(), nullptr);
    EXPECT_FALSE(viewContext->isMainWidgetInitialized());
    EXPECT_EQ(mainWidget->uiSchemeWidget(), nullptr) << "the scheme waits for the debounce";

    // Auto-login on a later turn.
    EXPECT_FALSE(viewContext->network()->isLoggedIn());
    EXPECT_TRUE(testkit::waitUntil([&] { return viewContext->network()->isLoggedIn(); }, 20000));

    letTheSchemeSettle();
    ASSERT_NE(mainWidget->uiSchemeWidget(), nullptr);
    EXPECT_EQ(mainWidget->uiSchemeWidget()->uiSchemeType(), UiSchemeType::Single);
    EXPECT_TRUE(viewContext->isMainWidgetInitialized());
    ASSERT_TRUE(testkit::waitUntil([&] { return initialized.size() == 1; }));
    EXPECT_EQ(initialized.at(0), viewContext);
    EXPECT_NE(mainWidget->uiSchemeWidget()->findChild<QStackedWidget *>(), nullptr) << "the place of the rooms";
    EXPECT_EQ(viewContext->uiSchemeType(), UiSchemeType::Single) << "the scheme answers the view context";
    EXPECT_EQ(viewContext->findRoomWidget(1), nullptr);

    // Once more: the scheme is kept, and initialisation is announced once.
    mainWidget->resize(900, 600);
    letTheSchemeSettle();
    // Gives a repeated announcement the chance to arrive; without it the count of 1 would prove
    // little.
    testkit::processEventsFor(20);
    EXPECT_EQ(initialized.size(), 1);
}

// Login comes before the main widget here, the reverse of the other tests. The network knows its
// user by the time the database is opened, so creation itself has to store that user.
TEST_F(MainWidgetTest, theOwnUserIsStoredOnceWhenTheNetworkKnowsIt)
{
    Profile *profile = createLoginProfile(QStringLiteral("own"), QStringLiteral("bob"));
    Network *network = NetworkFactory::createNetwork(profile, nullptr);
    network->login();
    ASSERT_TRUE(testkit::waitUntil([&] { return network->isLoggedIn(); }, 20000));
    const qint64 myUserId = network->myUserId();
    // -1 stands for no known user; the lookup below needs a real id.
    ASSERT_NE(myUserId, -1);

    MainWidget *mainWidget = MainWidget::createImpl(profile, network, appContext, &host);
    ASSERT_NE(mainWidget, nullptr);
    // No events are processed between creation and this lookup, so the user has to be stored when
    // createImpl returns.
    const User user = mainWidget->viewContext()->model()->engine()->userEngine()->findUserByUserId(myUserId);
    ASSERT_FALSE(user.isNull());
    EXPECT_EQ(user.userName(), QStringLiteral("bob"));
    EXPECT_EQ(user.status(), UserStatus::Active);
    EXPECT_FALSE(user.isAdmin());
}

// Folders are handed out by index per key: while folder 1 is locked the next holder gets folder 2,
// and once it is released a new widget gets folder 1 and its database file back.
TEST_F(MainWidgetTest, aSecondHolderOfTheKeyGetsTheNextFolderAndTeardownReleasesTheLock)
{
    Profile *profile = createLoginProfile(QStringLiteral("twice"), QStringLiteral("bob"), false);
    QPointer<MainWidgetImpl> first = createMainWidget(profile);
    ASSERT_FALSE(first.isNull());
    const QString firstFile = first->databaseFilePathName();
    EXPECT_FALSE(MainWidget::isDatabaseDirExistsAndUnlocked(profile)) << "folder 1 is held";

    MainWidgetImpl *second = createMainWidget(profile);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(QFileInfo(second->databaseFilePathName()).path(),
              CacheFolder::composeDatabaseDirPath(DatabaseKey::fromProfile(profile), 2));
    // Frees folder 2 only; the first widget still holds folder 1 for the steps below.
    delete second;

    QPointer<QObject> network = first->viewContext()->network();
    // The lock goes only once the database is closed (no write-ahead log left).
    bool isClosedWhenUnlocked = false;
    auto *locker = first->findChild<DatabaseFileLocker *>();
    ASSERT_NE(locker, nullptr);
    // The lambda samples the state at the moment the locker is destroyed, which checks the order
    // of teardown and not just its outcome: database closed and network gone first, lock last. The
    // flag starts as false, so the test also fails if the locker outlives the widget.
    QObject::connect(locker, &QObject::destroyed, [&] {
        isClosedWhenUnlocked = !QFileInfo::exists(firstFile + QStringLiteral("-wal")) && network.isNull();
    });
    delete first.data();
    EXPECT_TRUE(isClosedWhenUnlocked);
    // Objects handed to deleteLater go now, so the checks below see the final state.
    flushDeferredDeletes();
    EXPECT_TRUE(network.isNull()) << "the view context took the network with it";
    EXPECT_FALSE(QFileInfo::exists(lockFileOf(firstFile)));
    EXPECT_FALSE(QFileInfo::exists(firstFile + QStringLiteral("-wal"))) << "the database was closed";
    EXPECT_TRUE(MainWidget::isDatabaseDirExistsAndUnlocked(profile));

    MainWidgetImpl *again = createMainWidget(profile);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->databaseFilePathName(), firstFile);
}

// Exercises the query on its own, without a main widget: the same existing folder answers false
// while a lock is held and true after its release, so the lock alone makes the difference.
TEST_F(MainWidgetTest, aFolderHeldByAnotherLockLeavesOnlyAWelcome)
{
    Profile *profile = createLoginProfile(QStringLiteral("held"), QStringLiteral("bob"), false);
    const QString dir1 = CacheFolder::createDatabaseDir(DatabaseKey::fromProfile(profile), 1);
    QLockFile other(dir1 + QStringLiteral("/database_v9.lock"));
    // A timeout of 0 means one attempt without waiting; success shows that nobody else held the
    // folder.
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_FALSE(MainWidget::isDatabaseDirExistsAndUnlocked(profile));
    other.unlock();
    EXPECT_TRUE(MainWidget::isDatabaseDirExistsAndUnlocked(profile));
}

// Cleanup has two stages: the call only emits the request for a welcome widget, and the folder is
// removed when the main widget is deleted, since its database is in use until then.
TEST_F(MainWidgetTest, cleanupOfTheLocalStorageAsksForAWelcomeAndRemovesTheFolder)
{
    Profile *profile = createLoginProfile(QStringLiteral("cleanup"), QStringLiteral("bob"), false);
    MainWidgetImpl *mainWidget = createMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    const QString dir = QFileInfo(mainWidget->databaseFilePathName()).path();
    QSignalSpy replace(mainWidget, &MainWidget::replaceWithWelcomeWidgetRequested);

    mainWidget->closeAndCleanupLocalStorage();
    ASSERT_EQ(replace.size(), 1);
    EXPECT_TRUE(QFileInfo(dir).isDir()) << "removed only when the main widget goes";
    delete mainWidget;
    flushDeferredDeletes();
    // Polled, because the removal may finish some time after the deletion.
    EXPECT_TRUE(testkit::waitUntil([&] { return !QFileInfo::exists(dir); }));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(dir).path() + QStringLiteral("/database_v9.lock")));
    // False because the folder is gone, not because it is locked.
    EXPECT_FALSE(MainWidget::isDatabaseDirExistsAndUnlocked(profile));
}

TEST_F(MainWidgetTest, loginRequestsOfTheApplicationReachOnlyTheirProfile)
{
    Profile *profile = createLoginProfile(QStringLiteral("asked"), QStringLiteral("bob"), false);
    MainWidgetImpl *mainWidget = createMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    Network *network = mainWidget->viewContext()->network();
    // A wait with nothing to wait for: an automatic login would have left the Offline state within
    // it.
    testkit::processEventsFor(50);
    EXPECT_EQ(network->networkState(), NetworkState::Offline) << "no automatic login";

    // The request is addressed by profile name, so a foreign name must leave this network
    // untouched even after its events have run.
    appContext->login(QStringLiteral("someone-else"));
    testkit::processEventsFor(50);
    EXPECT_EQ(network->networkState(), NetworkState::Offline);

    appContext->login(profile->profileName());
    EXPECT_EQ(network->networkState(), NetworkState::Offline) << "queued: a later turn";
    EXPECT_TRUE(testkit::waitUntil([&] { return network->isLoggedIn(); }, 20000));
}

TEST_F(MainWidgetTest, aLoginAskedForWhileTheAutomaticOneRunsOrIsDoneIsNotASecondLogin)
{
    // As a login URL command at start does, with the stored settings: once while the
    // automatic login is under way, once after it is done.
    Profile *profile = createLoginProfile(QStringLiteral("once"), QStringLiteral("alice"));
    MainWidgetImpl *mainWidget = createMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    Network *network = mainWidget->viewContext()->network();
    // Leaving Offline marks the login as under way, which is the moment the first extra request
    // has to hit.
    ASSERT_TRUE(testkit::waitUntil([&] { return network->networkState() != NetworkState::Offline; }));
    appContext->login(profile->profileName());
    ASSERT_TRUE(testkit::waitUntil([&] { return network->isLoggedIn(); }, 20000));
    // A second login would bring a new session, so an unchanged id shows that the later request
    // was ignored.
    const QByteArray sessionId = network->userSessionId();
    appContext->login(profile->profileName());
    testkit::processEventsFor(50);
    EXPECT_TRUE(network->isLoggedIn());
    EXPECT_EQ(network->userSessionId(), sessionId);
    // Three triggers, the automatic login and two requests, must add up to one handshake and one
    // login message at the server.
    EXPECT_EQ(server->receivedMessageCount(client_server_protocol::NetworkMessageType::HandshakeRequest), 1);
    EXPECT_EQ(server->receivedMessageCount(client_server_protocol::NetworkMessageType::LoginRequest), 1);
}

TEST_F(MainWidgetTest, aWelcomeWidgetThatStaysShowsItsLoginFormAgain)
{
    Profile *profile = createLoginProfile(QStringLiteral("stays"), QStringLiteral("alice"), false);
    auto *welcome = new WelcomeWidget(profile, appContext, &host);
    welcome->show();
    // Searches anew on each call, since the dialog is replaced during the test and a stored
    // pointer would dangle.
    auto dialogs = [welcome] { return welcome->findChildren<ToolWidget *>(); };
    ASSERT_EQ(dialogs().size(), 1);
    // However its dialog goes while no main widget took the network over.
    delete dialogs().first();
    // The replacement is made on a later turn, not inside the deletion.
    ASSERT_TRUE(testkit::waitUntil([&] { return dialogs().size() == 1; }));
    // Qt answers true only within one window, so this also shows that the form is embedded and not
    // a window of its own.
    EXPECT_TRUE(welcome->isAncestorOf(dialogs().first()));
    EXPECT_EQ(welcome->network()->networkState(), NetworkState::Offline);
}

TEST_F(MainWidgetTest, bannerAboveTheScheme)
{
    Profile *profile = createLoginProfile(QStringLiteral("banner"), QStringLiteral("bob"), false);
    MainWidgetImpl *mainWidget = createMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    letTheSchemeSettle();
    ViewContext *viewContext = mainWidget->viewContext();

    QPointer<QWidget> first = new QWidget;
    // The main widget takes the banner over as its parent and deletes it when another one, or
    // null, is set.
    viewContext->setBannerWidget(first);
    EXPECT_EQ(mainWidget->bannerWidget(), first.data());
    EXPECT_EQ(first->parentWidget(), mainWidget);
    // Setting the current banner again must be recognised; treating it as a replacement would
    // delete the very widget being set.
    viewContext->setBannerWidget(first); // the same: kept
    EXPECT_FALSE(first.isNull());

    QPointer<QWidget> second = new QWidget;
    viewContext->setBannerWidget(second);
    // The old banner is gone right after the call, with no events processed in between.
    EXPECT_TRUE(first.isNull());
    viewContext->setBannerWidget(nullptr);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(mainWidget->bannerWidget(), nullptr);
    EXPECT_EQ(mainWidget->layout()->count(), 2) << "only the storage notice (hidden) and the scheme";
    EXPECT_TRUE(mainWidget->storageFailureNotice()->isHidden());
}

// The local database cannot store what arrives: a notice across the top of the profile
// says so, without blocking anything, and goes once the synchronisation has got back
// what was lost.
TEST_F(MainWidgetTest, aNoticeShowsWhileTheDiskIsTooFullToStoreWhatArrives)
{
    Profile *profile = createLoginProfile(QStringLiteral("full"), QStringLiteral("bob"));
    MainWidgetImpl *mainWidget = createMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    ViewContext *viewContext = mainWidget->viewContext();
    Controller *controller = viewContext->controller();
    ASSERT_TRUE(testkit::waitUntil([&] { return viewContext->network()->isLoggedIn(); }, 20000));
    letTheSchemeSettle();
    // The first synchronisation must be finished, so that the failed write below is the one cause
    // of the notice.
    ASSERT_TRUE(testkit::waitUntil([&] { return !controller->syncProgressInfo().isInProgress(); }, 60000));
    StorageFailureNoticeWidget *notice = mainWidget->storageFailureNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isHidden());

    {
        testkit::LogCapture log;
        // The limit holds for this block only. The write and the events that follow it must stay
        // inside, and leaving the block gives the space back.
        testkit::FileSizeLimit full(0);
        ASSERT_TRUE(full.isActive());
        viewContext->model()->engine()->userEngine()->createUser(
            User(900, QStringLiteral("arrived"), QString(), UserStatus::Active, false, UserProperties(), 1, 1));
        testkit::processEventsFor(50);
    }
    // Asked relative to the main widget, so the answer does not depend on whether the windows
    // above it are shown.
    ASSERT_TRUE(notice->isVisibleTo(mainWidget));
    EXPECT_EQ(notice->text(), QStringLiteral("The disk is full: new messages cannot be saved on this computer. Free "
                                             "some disk space; the missing messages are then fetched from the "
                                             "server again."));
    EXPECT_EQ(notice->toolTip(), QFileInfo(mainWidget->databaseFilePathName()).absolutePath());
    EXPECT_FALSE(notice->isWindow());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Lets the layout place the notice before positions are read.
    testkit::processEventsFor(20);
    EXPECT_EQ(notice->y(), 0);
    // With a notice 30 pixels high, the scheme has to start at 30 or below.
    EXPECT_GE(mainWidget->uiSchemeWidget()->y(), notice->height()) << "above the rooms, not over them";

    // Space is back: the recovery's cycle runs after its pause and the notice goes.
    bool gone = false;
    // Up to 60 steps of one simulated second, each with up to 200 ms of real time. Small steps let
    // the server's answers arrive between the timers, which one big jump of the clock would not;
    // the loop ends as soon as the notice is hidden.
    for (int second = 0; second < 60 && !gone; ++second) {
        clocks->advance(1000);
        gone = testkit::waitUntil([&] { return notice->isHidden(); }, 200);
    }
    EXPECT_TRUE(gone);
    EXPECT_FALSE(viewContext->model()->isLocalCopyIncomplete());
}

TEST_F(MainWidgetTest, theViewModeChoosesTheScheme)
{
    Profile *profile = createLoginProfile(QStringLiteral("modes"), QStringLiteral("bob"), false);
    // Loads the whole section, changes one field and saves it, so the other general settings keep
    // their values.
    const auto setViewMode = [](ViewMode mode) {
        GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
        general.m_viewMode = mode;
        ASSERT_TRUE(general.saveTo(ApplicationConfig::global()));
    };
    setViewMode(ViewMode::Mobile);
    MainWidgetImpl *mainWidget = createMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);

    // The offscreen screen has 96 dpi: a dip is a pixel.
    struct Case
    {
        ViewMode mode;
        int width;
        UiSchemeType expected;
    };
    // In Mobile mode the width decides, with the border at 800: 799 gives Carousel, 800 gives
    // Single. In the other two rows the scheme follows the mode: Split at 800, and Single even at
    // 500.
    const QList<Case> cases = {
        {ViewMode::Mobile, 799, UiSchemeType::Carousel},
        {ViewMode::Mobile, 800, UiSchemeType::Single},
        {ViewMode::Split, 800, UiSchemeType::Split},
        {ViewMode::Single, 500, UiSchemeType::Single},
    };
    for (const Case &c : cases) {
        setViewMode(c.mode);
        mainWidget->resize(c.width, 600);
        // The suitable type answers at once, before the debounce; the widget in place follows
        // after it, which is why the scheme itself is checked after settling.
        EXPECT_EQ(mainWidget->suitableUiSchemeType(), c.expected) << c.width;
        letTheSchemeSettle();
        ASSERT_NE(mainWidget->uiSchemeWidget(), nullptr);
        EXPECT_EQ(mainWidget->uiSchemeWidget()->uiSchemeType(), c.expected) << c.width;
    }

    // A change that maps to the type in place keeps the widget.
    QPointer<UiSchemeWidget> kept = mainWidget->uiSchemeWidget();
    setViewMode(ViewMode::Mobile);
    mainWidget->resize(1000, 600);
    letTheSchemeSettle();
    EXPECT_EQ(mainWidget->uiSchemeWidget(), kept.data());
}

} // namespace
