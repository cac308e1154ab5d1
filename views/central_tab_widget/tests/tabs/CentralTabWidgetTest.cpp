#include "CentralTabWidget.h"
#include "MainWidget.h"
#include "NetworkFactory.h"
#include "WelcomeWidget.h"

#include "Engine.h"
#include "Model.h"
#include "NativeCallServiceNeeds.h"
#include "Network.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPicturePlaceholderDrawer.h"
#include "ViewContext.h"
#include "config_sections/MainWindowUiConfig.h"
#include "core/NetworkMessageType.h"

#include "testkit/LogCapture.h"
#include "testkit/ShellFixture.h"

#include <QDateTime>

#include <QDir>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTabBar>

namespace {

class CentralTabWidgetTest : public testkit::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Only the profiles of the test.
        const ProfileList existing = ApplicationConfig::global()->profiles();
        for (Profile *profile : existing)
            ApplicationConfig::global()->deleteProfile(profile->profileName());
    }

    CentralTabWidget *createTabWidget()
    {
        tabs = CentralTabWidget::createImpl(appContext, window.get());
        window->setCentralWidget(tabs);
        window->show();
        return tabs;
    }

    QStringList tabTitles() const
    {
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles.append(tabs->tabText(i));
        return titles;
    }

    static void storeTabOrder(const QStringList &order, const QString &current = QString())
    {
        MainWindowUiConfig ui = MainWindowUiConfig::getFrom(ApplicationConfig::global());
        ui.m_profileTabOrder = order;
        ui.m_currentProfileTab = current;
        ASSERT_TRUE(ui.saveTo(ApplicationConfig::global()));
    }

    // A profile whose database folder exists, free: its tab is a main widget.
    Profile *createProfileWithDatabase(const QString &base, const QString &userName)
    {
        Profile *profile = createLoginProfile(base, userName, false);
        QWidget host;
        MainWidget *mainWidget =
            MainWidget::createImpl(profile, NetworkFactory::createNetwork(profile, nullptr), appContext, &host);
        EXPECT_NE(mainWidget, nullptr);
        delete mainWidget;
        flushDeferredDeletes();
        EXPECT_TRUE(MainWidget::isDatabaseDirExistsAndUnlocked(profile));
        return profile;
    }

    static bool isWelcome(QWidget *page) { return WelcomeWidget::isWelcomeWidget(page); }

    CentralTabWidget *tabs = nullptr;
};

TEST_F(CentralTabWidgetTest, noProfilesGiveNoTabs)
{
    createTabWidget();
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_TRUE(ApplicationConfig::global()->profiles().isEmpty());
}

TEST_F(CentralTabWidgetTest, withNoActiveProfileTheFirstInOrderIsActivated)
{
    Profile *a = createLoginProfile(QStringLiteral("a"), QStringLiteral("alice"), false);
    Profile *b = createLoginProfile(QStringLiteral("b"), QStringLiteral("bob"), false);
    a->setActive(false);
    b->setActive(false);
    storeTabOrder({b->profileName()});
    createTabWidget();
    EXPECT_TRUE(b->isActive());
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(tabTitles(), QStringList{b->profileName()});

    // Closing the only tab brings the first profile back at once.
    b->setActive(false);
    EXPECT_TRUE(b->isActive());
    EXPECT_EQ(tabs->count(), 1);
}

TEST_F(CentralTabWidgetTest, tabsFollowTheStoredOrderAndMovesAreStored)
{
    Profile *a = createLoginProfile(QStringLiteral("a"), QStringLiteral("alice"), false);
    Profile *b = createLoginProfile(QStringLiteral("b"), QStringLiteral("bob"), false);
    Profile *c = createLoginProfile(QStringLiteral("c"), QStringLiteral("admin"), false);
    storeTabOrder({b->profileName(), QStringLiteral("gone"), a->profileName()}, a->profileName());
    createTabWidget();
    EXPECT_EQ(tabTitles(), (QStringList{b->profileName(), a->profileName(), c->profileName()}));
    EXPECT_EQ(tabs->currentIndex(), 1) << "the stored current tab";
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_TRUE(isWelcome(tabs->widget(i))) << "no database yet";

    tabs->tabBar()->moveTab(2, 0);
    tabs->setCurrentIndex(0);
    ASSERT_TRUE(testkit::waitUntil([&] {
        return MainWindowUiConfig::getFrom(ApplicationConfig::global()).m_currentProfileTab == c->profileName();
    }));
    EXPECT_EQ(MainWindowUiConfig::getFrom(ApplicationConfig::global()).m_profileTabOrder,
              (QStringList{c->profileName(), b->profileName(), a->profileName()}));

    // Two neighbours made inactive both go; a new profile gets its tab and is current.
    a->setActive(false);
    b->setActive(false);
    EXPECT_EQ(tabTitles(), QStringList{c->profileName()});
    Profile *d = createLoginProfile(QStringLiteral("d"), QStringLiteral("bob"), false);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), d->profileName());
}

TEST_F(CentralTabWidgetTest, aFreeDatabaseGivesAMainWidgetAndAHeldOneAWelcome)
{
    Profile *free = createProfileWithDatabase(QStringLiteral("free"), QStringLiteral("alice"));
    Profile *held = createProfileWithDatabase(QStringLiteral("held"), QStringLiteral("bob"));
    const QString heldDir = QDir(MainWidget::cacheFolderPath()).filePath(
        QDir(MainWidget::cacheFolderPath()).entryList({held->profileName() + QStringLiteral("*")}, QDir::Dirs).value(0));
    QLockFile otherProcess(heldDir + QStringLiteral("/database_v9.lock"));
    ASSERT_TRUE(otherProcess.tryLock(0));
    QList<MainWidget *> created;
    createTabWidget();

    EXPECT_EQ(tabs->mainWidgets().size(), 1);
    ASSERT_FALSE(tabs->mainWidgets().isEmpty());
    EXPECT_EQ(tabs->mainWidgets().first()->viewContext()->profile(), free);
    EXPECT_EQ(appContext->findViewContextByProfile(free), tabs->mainWidgets().first()->viewContext());
    EXPECT_EQ(appContext->findViewContextByProfile(held), nullptr) << "a welcome widget has none";
    EXPECT_EQ(appContext->viewContexts(), QList<ViewContext *>{tabs->mainWidgets().first()->viewContext()});

    appContext->setCurrentProfile(held->profileName());
    EXPECT_TRUE(isWelcome(tabs->currentWidget()));
    appContext->setCurrentProfile(QStringLiteral("nobody"));
    EXPECT_TRUE(isWelcome(tabs->currentWidget()));
}

TEST_F(CentralTabWidgetTest, aWelcomeBecomesAMainWidgetOnLoginAndBackWhenTheStorageIsCleared)
{
    Profile *profile = createLoginProfile(QStringLiteral("new"), QStringLiteral("bob"), false);
    createTabWidget();
    QList<MainWidget *> created;
    QObject::connect(tabs, &CentralTabWidget::mainWidgetCreated, tabs,
                     [&](MainWidget *mainWidget) { created.append(mainWidget); });
    auto *welcome = qobject_cast<WelcomeWidget *>(tabs->currentWidget());
    ASSERT_NE(welcome, nullptr);
    QPointer<Network> network = welcome->network();

    network->login();
    ASSERT_TRUE(testkit::waitUntil([&] { return tabs->mainWidgets().size() == 1; }, 20000));
    MainWidget *mainWidget = tabs->mainWidgets().first();
    EXPECT_EQ(tabs->currentWidget(), mainWidget);
    EXPECT_EQ(tabs->tabText(0), profile->profileName());
    EXPECT_EQ(created, QList<MainWidget *>{mainWidget});
    EXPECT_EQ(mainWidget->viewContext()->network(), network.data()) << "the welcome widget's network goes on";
    EXPECT_TRUE(network->isLoggedIn());
    flushDeferredDeletes();
    EXPECT_FALSE(network.isNull());
    EXPECT_EQ(server->loggedInConnectionCount(), 1) << "no second login";

    const QString dir = QDir(MainWidget::cacheFolderPath())
                            .filePath(QDir(MainWidget::cacheFolderPath())
                                          .entryList({profile->profileName() + QStringLiteral("*")}, QDir::Dirs)
                                          .value(0));
    ASSERT_TRUE(QFileInfo(dir).isDir());
    mainWidget->closeAndCleanupLocalStorage();
    EXPECT_TRUE(isWelcome(tabs->currentWidget()));
    EXPECT_EQ(tabs->count(), 1);
    flushDeferredDeletes();
    EXPECT_TRUE(testkit::waitUntil([&] {
        clocks->advance(100);
        return !QFileInfo::exists(dir);
    }));
}

TEST_F(CentralTabWidgetTest, theLoginOfAWelcomeIsTheOnlyLoginOfItsStart)
{
    // Automatic login on, as after a login from the form.
    createLoginProfile(QStringLiteral("first"), QStringLiteral("alice"), true);
    createTabWidget();
    auto *welcome = qobject_cast<WelcomeWidget *>(tabs->currentWidget());
    ASSERT_NE(welcome, nullptr);
    QPointer<Network> network = welcome->network();
    network->login();
    ASSERT_TRUE(testkit::waitUntil([&] { return tabs->mainWidgets().size() == 1; }, 20000));
    const QByteArray sessionId = network->userSessionId();
    ASSERT_FALSE(sessionId.isEmpty());
    // Past the turn on which the new main widget's automatic login runs.
    flushDeferredDeletes();
    testkit::processEventsFor(50);
    ASSERT_FALSE(network.isNull());
    EXPECT_TRUE(network->isLoggedIn());
    EXPECT_EQ(network->userSessionId(), sessionId);
    ASSERT_TRUE(testkit::waitUntil([&] { return network->isLoggedIn(); }, 20000));
    EXPECT_EQ(server->receivedMessageCount(client_server_protocol::NetworkMessageType::LoginRequest), 1);
    EXPECT_EQ(server->loggedInConnectionCount(), 1);
}

TEST_F(CentralTabWidgetTest, aRenamedProfileKeepsItsPlaceAndStaysCurrent)
{
    Profile *a = createLoginProfile(QStringLiteral("a"), QStringLiteral("alice"), false);
    Profile *b = createLoginProfile(QStringLiteral("b"), QStringLiteral("bob"), false);
    Profile *c = createLoginProfile(QStringLiteral("c"), QStringLiteral("admin"), false);
    createTabWidget();
    tabs->setCurrentIndex(1);
    testkit::processEventsFor(20);

    const QString newName = uniqueName(QStringLiteral("renamed"));
    Profile *renamed = ApplicationConfig::global()->renameProfile(b->profileName(), newName);
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(tabTitles(), (QStringList{a->profileName(), newName, c->profileName()}));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(MainWindowUiConfig::getFrom(ApplicationConfig::global()).m_profileTabOrder.contains(newName));
}

TEST_F(CentralTabWidgetTest, aNewLoginKeyRebuildsThePageWithoutTakingTheCurrentTab)
{
    Profile *current = createProfileWithDatabase(QStringLiteral("current"), QStringLiteral("alice"));
    Profile *other = createProfileWithDatabase(QStringLiteral("other"), QStringLiteral("bob"));
    createTabWidget();
    ASSERT_EQ(tabs->mainWidgets().size(), 2);
    tabs->setCurrentWidget(tabs->mainWidgets().first());
    ASSERT_EQ(tabs->mainWidgets().first()->viewContext()->profile(), current);

    // Another user name: a key without a folder, so a welcome widget, at the same place.
    LoginConfig login = LoginConfig::getFrom(other);
    login.setUserName(QStringLiteral("admin"));
    ASSERT_TRUE(login.saveTo(other));
    ASSERT_TRUE(testkit::waitUntil([&] { return tabs->mainWidgets().size() == 1; }));
    EXPECT_EQ(tabs->mainWidgets().first()->viewContext()->profile(), current);
    EXPECT_EQ(tabTitles(), (QStringList{current->profileName(), other->profileName()}));
    EXPECT_TRUE(isWelcome(tabs->widget(1)));
    EXPECT_EQ(tabs->currentIndex(), 0);
    flushDeferredDeletes();
    EXPECT_EQ(tabs->count(), 2);
}

TEST_F(CentralTabWidgetTest, aRefusedUnknownUserTurnsTheTabIntoAWelcomeAndRemovesTheFolder)
{
    Profile *profile = createProfileWithDatabase(QStringLiteral("unknown"), QStringLiteral("nobody"));
    const QDir cache(MainWidget::cacheFolderPath());
    const QString dir = cache.filePath(cache.entryList({profile->profileName() + QStringLiteral("*")}, QDir::Dirs).value(0));
    createTabWidget();
    ASSERT_EQ(tabs->mainWidgets().size(), 1);

    appContext->login(profile->profileName());
    ASSERT_TRUE(testkit::waitUntil([&] { return tabs->mainWidgets().isEmpty(); }, 20000));
    EXPECT_TRUE(isWelcome(tabs->currentWidget()));
    flushDeferredDeletes();
    EXPECT_TRUE(testkit::waitUntil([&] { return !QFileInfo::exists(dir); }));
}

TEST_F(CentralTabWidgetTest, theCallServiceLearnsNamesAndPicturesOfOpenProfiles)
{
    createProfileWithDatabase(QStringLiteral("calls"), QStringLiteral("alice"));
    createTabWidget();
    ASSERT_EQ(tabs->mainWidgets().size(), 1);
    Engine *engine = tabs->mainWidgets().first()->viewContext()->model()->engine();
    const QByteArray serverId = QByteArray::fromHex("0a0b0c");
    engine->serverPropertyEngine()->setServerId(serverId); // as a synchronisation stores it
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    engine->userEngine()->createUser(User(77, QStringLiteral("carol"), QString(), UserStatus::Active, false,
                                          UserProperties(), now, now));
    NativeCallServiceNeeds *needs = nullptr;
    for (auto *candidate : tabs->findChildren<NativeCallServiceNeeds *>())
        needs = candidate;
    ASSERT_NE(needs, nullptr);

    const QString carolsName = engine->userEngine()->findUserByUserId(77).displayName();
    EXPECT_EQ(needs->userDisplayName(serverId, 77), carolsName);
    const QImage picture = needs->userPicture(serverId, 77);
    EXPECT_EQ(picture.size(), QSize(200, 200));
    EXPECT_EQ(picture, UserPicturePlaceholderDrawer::draw(carolsName, QSize(200, 200)));
    EXPECT_EQ(needs->userPicture(serverId, 78), UserPicturePlaceholderDrawer::draw(QStringLiteral("User"), QSize(200, 200)));

    testkit::LogCapture log;
    EXPECT_TRUE(needs->userDisplayName(serverId, 78).isNull());
    EXPECT_TRUE(needs->userDisplayName(QByteArray("other"), 77).isNull());
    EXPECT_TRUE(needs->userPicture(QByteArray("other"), 77).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("Engine not found by serverId: ") + QString::fromLatin1(QByteArray("other").toHex())));
}

} // namespace
