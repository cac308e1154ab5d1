/*
 * Runs the menu and title handlers on a window with real tabs. Most tests prepare profiles and
 * settings first, call createWindow, then change a tab, a login or a setting and look at the
 * window's title or menu widget. Whether a profile has a local database decides which page its tab
 * gets: a main widget with one, a welcome widget without. Configuration signals may come late, so
 * the save helpers return only after the signal has been seen.
 */
#include "MainMenuHandler.h"
#include "MainMenuVisibilityWatcher.h"
#include "MainWindowTitleHandler.h"

#include "CentralTabWidget.h"
#include "MainWidget.h"
#include "Model.h"
#include "Network.h"
#include "User.h"
#include "ViewContext.h"
#include "NetworkFactory.h"
#include "config_sections/GeneralConfig.h"

#include "testkit/ShellFixture.h"
#include "testkit/StandInActions.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>

namespace {

const QString AppName = QStringLiteral("Ombrix Client");

class WindowChromeTest : public testkit::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The application name belongs to the whole process, so it is put back in TearDown for the
        // tests that follow.
        savedAppName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(AppName);
        // Must come before createWindow, since the menu handler builds no bar while the context
        // has no global actions.
        appContext->init(new testkit::StandInGlobalActions(appContext));
        // The loop runs over a copy of the list, because each step deletes a profile from the
        // configuration.
        const ProfileList existing = ApplicationConfig::global()->profiles();
        for (Profile *profile : existing)
            ApplicationConfig::global()->deleteProfile(profile->profileName());
    }

    void TearDown() override
    {
        ShellFixture::TearDown();
        QCoreApplication::setApplicationName(savedAppName);
    }

    void createWindow()
    {
        tabs = CentralTabWidget::createImpl(appContext, window.get());
        window->setCentralWidget(tabs);
        // Both handlers make the window their parent and are deleted with it, so no pointers are
        // kept.
        new MainMenuHandler(window.get(), tabs);
        new MainWindowTitleHandler(window.get(), tabs);
        window->show();
    }

    // Opens a main widget for the profile once and deletes it again. This leaves the local
    // database behind, so the tab made later starts as a main widget.
    Profile *createProfileWithDatabase(const QString &base, const QString &userName)
    {
        Profile *profile = createLoginProfile(base, userName, false);
        QWidget host;
        delete MainWidget::createImpl(profile, NetworkFactory::createNetwork(profile, nullptr), appContext, &host);
        flushDeferredDeletes();
        return profile;
    }

    static void saveLogin(Profile *profile, const QString &userName, const QString &host, quint16 port)
    {
        LoginConfig login = LoginConfig::getFrom(profile);
        login.setUserName(userName);
        login.setOmbrixServerHost(host);
        login.setOmbrixServerPort(port);
        // The spy is in place before the save, so the signal is caught whether it comes during the
        // save or afterwards.
        QSignalSpy updated(profile, &Profile::profileUpdated);
        ASSERT_TRUE(login.saveTo(profile));
        ASSERT_TRUE(testkit::waitUntil([&] { return !updated.isEmpty(); }));
    }

    static void setMainMenuVisible(bool visible)
    {
        GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
        // Without a change there is no update to wait for, and the wait below could run out.
        if (general.m_isMainMenuVisible == visible)
            return;
        general.m_isMainMenuVisible = visible;
        QSignalSpy updated(ApplicationConfig::global(), &ApplicationConfig::configUpdated);
        ASSERT_TRUE(general.saveTo(ApplicationConfig::global()));
        ASSERT_TRUE(testkit::waitUntil([&] { return !updated.isEmpty(); }));
    }

    static bool isMainMenuVisible() { return GeneralConfig::getFrom(ApplicationConfig::global()).m_isMainMenuVisible; }

    // Sends the event straight to the window, through its event filters, and returns when it is
    // handled, so the result can be checked on the next line.
    void key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(window.get(), &event);
    }

    QString savedAppName;
    CentralTabWidget *tabs = nullptr;
};

TEST_F(WindowChromeTest, titleTable)
{
    Profile *profile = ApplicationConfig::global()->getOrCreateProfile(uniqueName(QStringLiteral("title")));
    const QString name = profile->profileName();
    // The rows leave out the user, the host or both. The last one shows that port 0 is still
    // written when there is a host.
    const struct
    {
        QString userName;
        QString host;
        quint16 port;
        QString expected;
    } cases[] = {
        {QStringLiteral("bob"), QStringLiteral("chat.example.org"), 4321,
         name + QStringLiteral(" - bob@chat.example.org:4321 - ") + AppName},
        {QString(), QStringLiteral("chat.example.org"), 4321, name + QStringLiteral("@chat.example.org:4321 - ") + AppName},
        {QStringLiteral("bob"), QString(), 4321, name + QStringLiteral(" - bob - ") + AppName},
        {QString(), QString(), 4321, name + QStringLiteral(" - ") + AppName},
        {QStringLiteral("bob"), QStringLiteral("h"), 0, name + QStringLiteral(" - bob@h:0 - ") + AppName},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        saveLogin(profile, c.userName, c.host, c.port);
        EXPECT_EQ(MainWindowTitleHandler::titleText(profile), c.expected);
    }
    EXPECT_EQ(MainWindowTitleHandler::titleText(nullptr), AppName);
}

TEST_F(WindowChromeTest, titleFollowsTheCurrentTabAndItsOwnProfileOnly)
{
    // Both ports have a local database, so the page stays a main widget across the change.
    Profile *current = createProfileWithDatabase(QStringLiteral("current"), QStringLiteral("alice"));
    const QString host = LoginConfig::getFrom(current).ombrixServerHost();
    const quint16 port = server->port();
    // A port that differs from the server's; 65535 + 1 would not fit the type, so 1 is taken
    // there.
    const quint16 otherPort = port == 65535 ? 1 : port + 1;
    // The profile is moved to the other port, opened once to create that database, and then moved
    // back to the server's port.
    saveLogin(current, QStringLiteral("alice"), host, otherPort);
    {
        QWidget holder;
        delete MainWidget::createImpl(current, NetworkFactory::createNetwork(current, nullptr), appContext, &holder);
        flushDeferredDeletes();
    }
    saveLogin(current, QStringLiteral("alice"), host, port);
    // This profile never had a main widget, so its tab is a welcome widget.
    Profile *welcome = createLoginProfile(QStringLiteral("welcome"), QStringLiteral("bob"), false);
    current->setActive(true);
    welcome->setActive(true);
    createWindow();
    ASSERT_EQ(tabs->count(), 2);
    tabs->setCurrentTabByProfile(current);
    auto titleFor = [&](quint16 p) {
        return current->profileName() + QStringLiteral(" - alice@") + host + QStringLiteral(":") + QString::number(p) +
               QStringLiteral(" - ") + AppName;
    };
    EXPECT_EQ(window->windowTitle(), titleFor(port));

    saveLogin(current, QStringLiteral("alice"), host, otherPort);
    EXPECT_TRUE(testkit::waitUntil([&] { return window->windowTitle() == titleFor(otherPort); }))
        << window->windowTitle().toStdString();
    // The page is still a main widget, so the new title came with the profile's update and not
    // with a change of page.
    EXPECT_TRUE(MainWidget::isMainWidget(tabs->currentWidget()));

    const QString before = window->windowTitle();
    saveLogin(welcome, QStringLiteral("carol"), QStringLiteral("elsewhere"), 99);
    // An effect that must not happen has no signal to wait for, so the event loop gets some time
    // in which a wrong update would show.
    testkit::processEventsFor(50);
    EXPECT_EQ(window->windowTitle(), before) << "another profile's login changes nothing";

    tabs->setCurrentTabByProfile(welcome);
    EXPECT_EQ(window->windowTitle(), AppName) << "a welcome widget gives the application name alone";
    // The title would now show this login if the connection to the former tab's profile were still
    // there.
    saveLogin(current, QStringLiteral("alice"), host, port);
    testkit::processEventsFor(50);
    EXPECT_EQ(window->windowTitle(), AppName) << "the profile of a former tab is no longer followed";
}

TEST_F(WindowChromeTest, menuBarFollowsTheSettingAndTheCurrentTab)
{
    Profile *first = createProfileWithDatabase(QStringLiteral("menu-a"), QStringLiteral("alice"));
    Profile *second = createLoginProfile(QStringLiteral("menu-b"), QStringLiteral("bob"), false);
    first->setActive(true);
    second->setActive(true);
    setMainMenuVisible(true);
    createWindow();
    ASSERT_EQ(tabs->count(), 2);

    // The guarded pointer turns null when the bar is deleted, which is how the deletion is seen
    // below.
    QPointer<QWidget> menuBar = window->menuWidget();
    ASSERT_FALSE(menuBar.isNull());
    EXPECT_TRUE(qobject_cast<QMenuBar *>(menuBar.data()));
    // With two tabs, 1 minus the index goes from 0 to 1 and from 1 to 0.
    tabs->setCurrentIndex(1 - tabs->currentIndex());
    ASSERT_NE(window->menuWidget(), nullptr);
    EXPECT_NE(window->menuWidget(), menuBar.data()) << "a new tab builds its own menu bar";
    // QMainWindow deletes a replaced bar through a deferred delete, which has to be carried out
    // before the pointer is checked.
    flushDeferredDeletes();
    EXPECT_TRUE(menuBar.isNull()) << "the replaced menu bar is deleted";

    setMainMenuVisible(false);
    EXPECT_EQ(window->menuWidget(), nullptr);
    // A tab change calls the same refresh as the setting does, so it must look at the setting
    // before it builds a bar.
    tabs->setCurrentIndex(1 - tabs->currentIndex());
    EXPECT_EQ(window->menuWidget(), nullptr) << "switched off stays off on another tab";

    setMainMenuVisible(true);
    EXPECT_NE(window->menuWidget(), nullptr);
}

TEST_F(WindowChromeTest, menuBarIsRebuiltOnceMyUserAppearsInTheModel)
{
    Profile *profile = createProfileWithDatabase(QStringLiteral("my-user"), QStringLiteral("alice"));
    setMainMenuVisible(true);
    createWindow();
    auto *mainWidget = qobject_cast<MainWidget *>(tabs->currentWidget());
    ASSERT_NE(mainWidget, nullptr);
    ASSERT_TRUE(mainWidget->viewContext()->model()->myUser().isNull()) << "a fresh database knows no user yet";
    QPointer<QWidget> before = window->menuWidget();
    ASSERT_FALSE(before.isNull());

    // Logging in brings the user into the model, whose event is what the menu handler waits for.
    // The long limit below leaves time for the exchange with the server.
    mainWidget->viewContext()->network()->login();
    ASSERT_TRUE(testkit::waitUntil([&] { return !mainWidget->viewContext()->model()->myUser().isNull(); }, 20000));
    // The old bar may be deleted by now, which makes before null, so the check also asks for a bar
    // that exists.
    EXPECT_TRUE(testkit::waitUntil([&] { return window->menuWidget() && window->menuWidget() != before.data(); }));
    // The tab has not changed, which leaves the model event as the cause of the new bar.
    EXPECT_EQ(tabs->currentWidget(), mainWidget);
    Q_UNUSED(profile);
}

TEST_F(WindowChromeTest, noMenuBarBeforeTheWindowHasItsGlobalActions)
{
    createLoginProfile(QStringLiteral("bare"), QStringLiteral("bob"), false);
    setMainMenuVisible(true);
    QMainWindow bare;
    // Unlike the fixture's context, this one is not given global actions through init, so the
    // handler stops before it asks the page for a bar.
    auto *bareContext = new AppContext(&bare);
    CentralTabWidget *bareTabs = CentralTabWidget::createImpl(bareContext, &bare);
    bare.setCentralWidget(bareTabs);
    ASSERT_EQ(bareTabs->count(), 1);
    new MainMenuHandler(&bare, bareTabs);
    EXPECT_EQ(bare.menuWidget(), nullptr);
    // Deleted by hand so that the tabs go while their context, another child of the window, still
    // exists.
    delete bareTabs;
}

TEST_F(WindowChromeTest, loneAltSwitchesAHiddenMenuOn)
{
    struct Key
    {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const auto press = QEvent::KeyPress;
    const auto release = QEvent::KeyRelease;
    // Each row is a full key sequence. In Alt+F the press of F clears the flag set by Alt, and in
    // Ctrl+Alt the second modifier keeps it from being set, so the Alt release that ends both rows
    // changes nothing.
    const struct
    {
        const char *name;
        QList<Key> keys;
        bool switchesOn;
    } cases[] = {
        {"Alt alone", {{press, Qt::Key_Alt, Qt::AltModifier}, {release, Qt::Key_Alt, Qt::NoModifier}}, true},
        {"Alt with no modifier reported",
         {{press, Qt::Key_Alt, Qt::NoModifier}, {release, Qt::Key_Alt, Qt::AltModifier}},
         true},
        {"Alt+F",
         {{press, Qt::Key_Alt, Qt::AltModifier},
          {press, Qt::Key_F, Qt::AltModifier},
          {release, Qt::Key_F, Qt::AltModifier},
          {release, Qt::Key_Alt, Qt::NoModifier}},
         false},
        {"Ctrl+Alt",
         {{press, Qt::Key_Alt, Qt::AltModifier | Qt::ControlModifier},
          {release, Qt::Key_Alt, Qt::ControlModifier}},
         false},
        {"a release without its press", {{release, Qt::Key_Alt, Qt::NoModifier}}, false},
    };
    createLoginProfile(QStringLiteral("alt"), QStringLiteral("bob"), false);
    createWindow();
    ASSERT_EQ(tabs->count(), 1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one window and one watcher, so each starts with the menu hidden again
        // after a row that switched it on.
        setMainMenuVisible(false);
        ASSERT_EQ(window->menuWidget(), nullptr);
        // Made after the menu is hidden, so it catches the watcher's save and not the one that
        // prepared the row.
        QSignalSpy updated(ApplicationConfig::global(), &ApplicationConfig::configUpdated);
        for (const Key &k : c.keys)
            key(k.type, k.key, k.modifiers);
        // The setting can be read as soon as the keys are handled, while the menu bar follows the
        // update signal and is waited for.
        EXPECT_EQ(isMainMenuVisible(), c.switchesOn);
        if (c.switchesOn) {
            ASSERT_TRUE(testkit::waitUntil([&] { return !updated.isEmpty(); }));
            EXPECT_NE(window->menuWidget(), nullptr) << "the menu bar is shown again";
        }
    }
}

} // namespace
