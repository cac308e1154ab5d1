/*
 * Drives the login dialog as a user would, against a local test server shared by the main suite,
 * or against scripted TLS peers where a test needs a special verdict, certificate or redirect. The
 * main fixture holds a profile, its network and a window; storeLogin prepares the settings, popup
 * opens the dialog, and page and waitForPage find what it shows. The form is there as soon as
 * popup returns, while later page changes need the event loop and are waited for. Retry waits run
 * on fake clocks, but sockets need real time.
 */
#include "UserLoginDialog.h"
#include "impl/ConnectionFailureReason.h"
#include "impl/TcpConnectionErrorsWidget.h"
#include "impl/UserLoginDialogImpl.h"
#include "impl/UserLoginForm.h"
#include "impl/UserLoginProgressWidget.h"
#include "impl/UserSelfRegistrationLabel.h"

#include "AppContext.h"
#include "CaCertificateLoader.h"
#include "Network.h"
#include "OmbrixServerHostField.h"
#include "OmbrixServerPortField.h"
#include "OmbrixUserNameField.h"
#include "PasswordField.h"
#include "ProfileNetworkNeeds.h"
#include "UserSelfRegistrationWizard.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "widgets/animated_indicators/ProgressSpinner.h"
#include "widgets/button/MButton.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/ServerFixture.h"
#include "testkit/TlsPeer.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/WidgetClick.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using namespace user_login_dialog_impl;
using testkit::ServerFixture;
using testkit::TestCertificates;
using testkit::TlsPeer;

// The settings file as bytes, for what it must not hold.
QByteArray settingsFileBytes()
{
    // Pending changes are written to disk first; otherwise the file could lack a value just saved,
    // and its absence would say nothing. A file that cannot be opened reads as empty.
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lets the system choose a free port and stops listening again, so that a connection to it is
// refused. Returns 0 if no port could be opened.
quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Adds the test CA to the default SSL configuration of the process, which sockets created later
// start from. It stays there for later tests, so the contains check prevents a second entry. A
// failed assertion leaves only this function; callers have to check for it.
void trustTestCa()
{
    const TestCertificates &certificates = TestCertificates::instance();
    ASSERT_TRUE(certificates.isValid()) << certificates.errorText().toStdString();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (!configuration.caCertificates().contains(certificates.caCertificate())) {
        configuration.addCaCertificate(certificates.caCertificate());
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
}

// A profile with its network, in a window whose welcome widget hosts the dialog; the
// network's timers run on the fake clock.
class LoginDialogTest : public testkit::ConfigFixture
{
protected:
    // Runs once before the first test of the suite. The server is then shared, so accounts
    // registered in one test are still there in the next.
    static void SetUpTestSuite()
    {
        ServerFixture::Settings settings;
        settings.selfRegistration = UserSelfRegistrationOptions(true, false);
        s_server = new ServerFixture(settings);
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        // A failure here skips the test body, but gtest still calls TearDown, which therefore has
        // to cope with members that are still null.
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        // The shared server's clock moves on by 60 * 60 * 1000 ms, so anything it timed in an
        // earlier test is at least an hour old.
        s_server->clock().advance(60 * 60 * 1000);
        profile = config()->getOrCreateProfile(QStringLiteral("welcome"));
        // The network gets a plain pointer to this object, so it has to live longer than the
        // network.
        needs = std::make_unique<ProfileNetworkNeeds>(profile, nullptr);
        network = Network::createImpl(needs.get(), nullptr);
        mainWindow = std::make_unique<QMainWindow>();
        // The window owns this widget and the AppContext below; both pointers are invalid once
        // TearDown has reset the window.
        welcome = new QWidget(mainWindow.get());
        mainWindow->setCentralWidget(welcome);
        mainWindow->resize(700, 800);
        appContext = new AppContext(mainWindow.get());
        mainWindow->show();
    }

    // The order matters. The server thread is released first, as a test that failed midway may
    // have left it held. The network goes next, before the needs object it was created with, and
    // then the window with the dialog in it. The event loop then gets a turn for deletions that
    // were put off, before the profile's fixture is taken down.
    void TearDown() override
    {
        s_server->releaseServerThread();
        delete network.data();
        mainWindow.reset();
        testkit::processEventsFor(1);
        needs.reset();
        ConfigFixture::TearDown();
    }

    void storeLogin(const QString &host, quint16 port, const QString &userName, const QString &password,
                    bool isAutoLoginEnabled = true)
    {
        // Starts from the stored section, so whatever is not set below keeps its value. An open
        // form learns of the save on a later turn and then refills its fields.
        LoginConfig login = LoginConfig::getFrom(profile);
        login.setOmbrixServerHost(host);
        login.setOmbrixServerPort(port);
        login.setUserName(userName);
        login.setPassword(password);
        login.setAutoLoginEnabled(isAutoLoginEnabled);
        ASSERT_TRUE(login.saveTo(profile));
    }

    // The address is the shared server's, so only the account can make such a login fail.
    void storeServerLogin(const QString &userName, const QString &password)
    {
        storeLogin(s_server->host(), s_server->port(), userName, password);
    }

    // A second call while the dialog is open returns the same tool widget. The pointer is guarded
    // and becomes null when that widget is deleted, which the tests take as the sign that the
    // dialog has closed.
    void popup() { tool = UserLoginDialog::popup(profile, network, appContext, welcome); }

    UserLoginDialogImpl *dialog() const
    {
        // Null once the tool widget is gone; page then gives null too and does not touch a deleted
        // dialog.
        return tool ? qobject_cast<UserLoginDialogImpl *>(tool->dialogWidget()) : nullptr;
    }
    template<typename Page>
    Page *page() const
    {
        return dialog() ? qobject_cast<Page *>(dialog()->currentPage()) : nullptr;
    }
    template<typename Page>
    Page *waitForPage(int timeoutMs = 30000)
    {
        // The result of the wait is not needed: after a timeout the page is null, and the caller
        // checks for that.
        testkit::waitUntil([this] { return page<Page>() != nullptr; }, timeoutMs);
        return page<Page>();
    }

    // Opens the dialog on the stored login, clicks its login button and returns the
    // progress page; null where a page did not come.
    UserLoginProgressWidget *popupAndLogIn()
    {
        popup();
        UserLoginForm *form = page<UserLoginForm>();
        // The assertion macros with an early return need a void function, so a missing form is
        // reported as null and the caller asserts.
        if (!form)
            return nullptr;
        testkit::leftClick(form->loginButton());
        return waitForPage<UserLoginProgressWidget>();
    }

    // Each changed text makes the form check its values again; what counts for a test is the
    // button's state after the fourth.
    static void fill(UserLoginForm *form, const QString &host, const QString &port, const QString &userName,
                     const QString &password)
    {
        form->hostField()->setText(host);
        form->portField()->setText(port);
        form->userNameField()->setText(userName);
        form->passwordField()->setText(password);
    }

    static ServerFixture *s_server;
    // Built with the fixture object and so in place before SetUp creates the network.
    testkit::FakeClocks clocks;
    Profile *profile = nullptr;
    std::unique_ptr<ProfileNetworkNeeds> needs;
    // Deleted by TearDown. Guarded, so that deleting is harmless if the network has already gone.
    QPointer<Network> network;
    std::unique_ptr<QMainWindow> mainWindow;
    QWidget *welcome = nullptr;
    AppContext *appContext = nullptr;
    QPointer<ToolWidget> tool;
};

ServerFixture *LoginDialogTest::s_server = nullptr;

// Reads the texts of a new form, then takes its login button through a table of field values.
TEST_F(LoginDialogTest, TheFormEnablesLoginOnlyForValuesValidForLogin)
{
    popup();
    UserLoginForm *form = page<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->titleLabel()->text(), QStringLiteral("Welcome to Ombrix"));
    EXPECT_EQ(form->passwordField()->caption()->text(), QStringLiteral("Password"));
    EXPECT_EQ(form->selfRegistrationLabel()->text(), QStringLiteral("Register"));
    EXPECT_EQ(form->loginButton()->text(), QStringLiteral("Login"));
    // The password help names no built-in password.
    const QString help = qobject_cast<InfoButton *>(form->passwordField()->infoWidget())->text();
    EXPECT_TRUE(help.contains(QStringLiteral("OMBRIX_SERVER_INITIAL_PASSWORD")));
    EXPECT_FALSE(help.contains(QStringLiteral("qorvu")));

    // The rows sit at the limits: 65535 is the highest port that fits and enables the button,
    // while 65536 fails the conversion and counts as 0. Spaces around a value are allowed; a space
    // inside the host or user name is not, nor is a password made of spaces.
    const struct
    {
        const char *host;
        const char *port;
        const char *userName;
        const char *password;
        bool isEnabled;
    } cases[] = {
        {"localhost", "7443", "alice", "secret", true},
        {" localhost ", " 7443 ", " alice ", " secret ", true},
        {"", "7443", "alice", "secret", false},
        {"   ", "7443", "alice", "secret", false},
        {"local host", "7443", "alice", "secret", false},
        {"localhost", "", "alice", "secret", false},
        {"localhost", "0", "alice", "secret", false},
        {"localhost", "65536", "alice", "secret", false},
        {"localhost", "74a3", "alice", "secret", false},
        {"localhost", "65535", "alice", "secret", true},
        {"localhost", "7443", "", "secret", false},
        {"localhost", "7443", "two words", "secret", false},
        {"localhost", "7443", "alice", "", false},
        {"localhost", "7443", "alice", "    ", false},
    };
    for (const auto &c : cases) {
        // All rows use the same form, so the button also has to go back from enabled to disabled.
        fill(form, QString::fromUtf8(c.host), QString::fromUtf8(c.port), QString::fromUtf8(c.userName),
             QString::fromUtf8(c.password));
        EXPECT_EQ(form->loginButton()->isEnabled(), c.isEnabled)
            << c.host << "|" << c.port << "|" << c.userName << "|" << c.password;
    }
}

// Return is tried twice: first with a port of 0, where nothing may be saved or started, then with
// valid values that have spaces around them.
TEST_F(LoginDialogTest, EnterLogsInOnlyWhileTheButtonIsEnabled)
{
    // Everything but the port is valid, so the port alone keeps the button disabled.
    storeLogin(s_server->host(), 0, QStringLiteral("alice"), s_server->password());
    popup();
    UserLoginForm *form = page<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    // A stored port of 0 shows as nothing.
    EXPECT_TRUE(form->portField()->text().isEmpty());
    EXPECT_FALSE(form->loginButton()->isEnabled());
    QTest::keyClick(form->passwordField()->editor(), Qt::Key_Return);
    // A login would start one turn after the key, so events are processed before the state is
    // checked; a wrongly started login would show by then.
    testkit::processEventsFor(20);
    EXPECT_EQ(network->networkState(), NetworkState::Offline);
    EXPECT_EQ(LoginConfig::getFrom(profile).ombrixServerPort(), 0);

    form->portField()->setText(QStringLiteral(" ") + QString::number(s_server->port()) + QStringLiteral(" "));
    form->userNameField()->setText(QStringLiteral(" alice "));
    // The key is handled within this call, through the field's signal and the button's click down
    // to the save, so the settings can be read without waiting.
    QTest::keyClick(form->portField()->editor(), Qt::Key_Return);
    // Saved trimmed, at once; the login follows one turn later.
    const LoginConfig &login = LoginConfig::getFrom(profile);
    EXPECT_EQ(login.ombrixServerPort(), s_server->port());
    EXPECT_EQ(login.userName(), QStringLiteral("alice"));
    ASSERT_TRUE(testkit::waitUntil([&] { return page<UserLoginProgressWidget>() != nullptr; }));
    ASSERT_TRUE(testkit::waitUntil([&] { return tool.isNull(); }, 30000));
    EXPECT_TRUE(network->isLoggedIn());
    // The password is stored, but its plain bytes must not appear in the settings file.
    EXPECT_FALSE(settingsFileBytes().contains(s_server->password().toUtf8()));
}

TEST_F(LoginDialogTest, ALoginWithTheDemoAccountClosesTheDialog)
{
    // The server comes from the settings and the account is typed below, so the login has to
    // combine both.
    storeServerLogin(QString(), QString());
    popup();
    UserLoginForm *form = page<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(dialog()->windowTitle(), QString());
    form->userNameField()->setText(QStringLiteral("alice"));
    form->passwordField()->setText(s_server->password());
    testkit::leftClick(form->loginButton());

    UserLoginProgressWidget *progress = waitForPage<UserLoginProgressWidget>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Logging in..."));
    // The dialog's title has to reach the tool widget around it as well.
    EXPECT_EQ(tool->windowTitle(), QStringLiteral("Logging in..."));
    EXPECT_EQ(progress->accountLabel()->text(),
              QStringLiteral("alice@%1:%2").arg(s_server->host()).arg(s_server->port()));
    ASSERT_TRUE(testkit::waitUntil([&] { return tool.isNull(); }, 30000));
    EXPECT_TRUE(network->isLoggedIn());
    // The password reads back through the config, although the file checked next does not hold it
    // as typed.
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), s_server->password());
    EXPECT_FALSE(settingsFileBytes().contains(s_server->password().toUtf8()));
}

// After the refusal the network is offline. The dialog does not change pages for that state, so
// the verdict stays until the user clicks.
TEST_F(LoginDialogTest, AWrongPasswordShowsTheVerdictUntilTheUserReturns)
{
    storeServerLogin(QStringLiteral("alice"), QStringLiteral("wrong-password"));
    UserLoginProgressWidget *progress = popupAndLogIn();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return progress->stateLabel()->text() == QStringLiteral("Invalid password"); }, 30000));
    EXPECT_EQ(progress->button()->text(), QStringLiteral("Return to Login Form"));
    EXPECT_FALSE(progress->spinner()->isVisible());
    // Gives an unwanted page change the time to happen; the same page object must still be there
    // afterwards.
    testkit::processEventsFor(50);
    EXPECT_EQ(page<UserLoginProgressWidget>(), progress);
    EXPECT_EQ(network->networkState(), NetworkState::Offline);

    // Stored values changed meanwhile leave the account label as it was.
    storeServerLogin(QStringLiteral("bob"), QStringLiteral("wrong-password"));
    testkit::processEventsFor(10);
    EXPECT_TRUE(progress->accountLabel()->text().startsWith(QStringLiteral("alice@")));

    testkit::leftClick(progress->button());
    UserLoginForm *form = waitForPage<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    // The new form reads the settings, which name bob by now, and not the account of the attempt
    // that failed.
    EXPECT_EQ(form->userNameField()->text(), QStringLiteral("bob"));
    EXPECT_EQ(dialog()->windowTitle(), QString());
}

// Follows the retry waits in steps: 1 s after the first refusal, 2 s after the second, then one of
// those two seconds passes.
TEST_F(LoginDialogTest, ARefusedPortSaysWhyAndCountsDownToTheNextAttempt)
{
    const quint16 port = closedPort();
    storeLogin(QStringLiteral("127.0.0.1"), port, QStringLiteral("carol"), QStringLiteral("secret"));
    UserLoginProgressWidget *progress = popupAndLogIn();
    ASSERT_NE(progress, nullptr);
    // The refusal ends the attempt at once, without waiting out its 15 s.
    ASSERT_TRUE(testkit::waitUntil([&] { return network->networkState() == NetworkState::ServerUnreachable; }));
    EXPECT_EQ(progress->stateLabel()->text(), QStringLiteral("Server Is Unreachable"));
    EXPECT_EQ(progress->button()->text(), QStringLiteral("Return to Login Form"));
    // Asks whether the spinner itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(progress->spinner()->isHidden());
    TcpConnectionErrorsWidget *errors = progress->errorsWidget();
    EXPECT_TRUE(errors->isVisible());
    EXPECT_EQ(errors->namesLabel()->text(), QStringLiteral("ConnectionRefused"));
    const QString reason = QStringLiteral("Nothing accepts connections at 127.0.0.1:%1. Check the server host and "
                                          "port, and that the server is running.")
                               .arg(port);
    EXPECT_TRUE(progress->reasonLabel()->isVisible());
    EXPECT_EQ(progress->reasonLabel()->text(), reason);
    EXPECT_TRUE(progress->retryLabel()->isVisible());
    // The fake clock has stood still since the refusal, so the full 1000 ms are left and show as 1
    // s.
    EXPECT_EQ(progress->retryLabel()->text(), QStringLiteral("Trying again in 1 s."));

    // The network's back-off shows: the next attempt fails alike and the wait grows.
    clocks.advance(1000);
    // Moving the clock only makes the attempt due. The refusal comes from a real socket, so its
    // result is waited for in real time.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return progress->retryLabel()->text() == QStringLiteral("Trying again in 2 s."); }));
    EXPECT_EQ(page<UserLoginProgressWidget>(), progress);
    EXPECT_EQ(progress->reasonLabel()->text(), reason);
    // Half of the 2 s wait: 1000 ms remain, shown as 1 s, and no further attempt is made yet.
    clocks.advance(1000);
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return progress->retryLabel()->text() == QStringLiteral("Trying again in 1 s."); }));
    EXPECT_EQ(network->networkState(), NetworkState::ServerUnreachable);

    // Return to the form stops the reconnecting.
    testkit::leftClick(progress->button());
    ASSERT_NE(waitForPage<UserLoginForm>(), nullptr);
    EXPECT_EQ(network->networkState(), NetworkState::Offline);
    // Far more than the waits of 1 and 2 s seen above, so a reconnect that was still scheduled
    // would run now and change the state.
    clocks.advance(20000);
    testkit::processEventsFor(20);
    EXPECT_EQ(network->networkState(), NetworkState::Offline);
}

// The same running client fails first and succeeds later; the only change between the two attempts
// is a CA file written to the folder that the advice names.
TEST_F(LoginDialogTest, AnUntrustedCertificateNamesTheTrustFolderAndTheNextAttemptReadsIt)
{
    // A peer with a certificate from a CA that the client does not trust at first, so the
    // handshake fails although the port accepts connections.
    TlsPeer organisation(TestCertificates::instance().organisation());
    ASSERT_TRUE(organisation.listen());
    storeLogin(QStringLiteral("localhost"), organisation.port(), QStringLiteral("alice"), QStringLiteral("secret"));
    UserLoginProgressWidget *progress = popupAndLogIn();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return network->networkState() == NetworkState::ServerUnreachable; }));
    EXPECT_EQ(progress->errorsWidget()->namesLabel()->text(), QStringLiteral("SslHandshakeFailed"));
    const QString folder = CaCertificateLoader::userCaCertificatesFolder();
    EXPECT_EQ(progress->reasonLabel()->text(),
              QStringLiteral("The server's certificate is not issued by a certificate authority this computer "
                             "trusts. If your organisation runs its own, save its CA certificate (a .pem or .crt "
                             "file) in the folder %1; the next attempt reads it.")
                  .arg(folder));
    // The client gave up during the handshake, so no protocol message, and with it no password,
    // reached the peer.
    EXPECT_TRUE(organisation.receivedTypes().isEmpty());

    // As the advice says; the client is not restarted.
    ASSERT_TRUE(TestCertificates::instance().writeOrganisationCaCertificate(folder));
    // The retry is due 1 s after the failure, so the file has to be in the folder before the clock
    // moves.
    clocks.advance(1000);
    ASSERT_TRUE(testkit::waitUntil([&] { return tool.isNull(); }, 30000));
    EXPECT_TRUE(network->isLoggedIn());
}

// Calls the function that words the reasons directly with made-up errors; no dialog is opened and
// no connection is tried.
TEST_F(LoginDialogTest, FailureReasonsNameTheCauseAndWhatToDo)
{
    const HostPort server(QStringLiteral("chat.example.org"), 7443);
    const HostPort proxy(QStringLiteral("proxy.example.org"), 1080);
    // The error's own texts are fixed fillers, so the expected reasons can come only from its
    // name, its SSL errors and the server address.
    auto error = [&](const char *name, const QList<QSslError::SslError> &sslErrors = {}) {
        return TcpConnectionError(QString::fromLatin1(name), QStringLiteral("text"), QStringLiteral("description"),
                                  server, sslErrors);
    };
    const QString folder = CaCertificateLoader::userCaCertificatesFolder();
    // An empty list stands for an attempt that ended without any error, which reads as no answer
    // in time. Of a wrong host name and an expired certificate together, the expiry is reported. A
    // handshake failure without SSL details gets the general text, and the proxy's reason names no
    // server. In a list of several, the last entry is the newest.
    const struct
    {
        QList<TcpConnectionError> errors;
        QString reason;
    } cases[] = {
        {{}, QStringLiteral("The server at chat.example.org:7443 did not answer in time. Check the server host and "
                            "port, and this computer's network connection.")},
        {{error("ConnectionRefused")}, QStringLiteral("Nothing accepts connections at chat.example.org:7443. Check "
                                                      "the server host and port, and that the server is running.")},
        {{error("HostNotFound")}, QStringLiteral("The server host chat.example.org was not found. Check the host "
                                                 "name and this computer's network connection.")},
        {{error("RemoteHostClosed")},
         QStringLiteral("The server at chat.example.org:7443 ended the connection before the login. Check that the "
                        "host and port belong to an Ombrix server.")},
        {{error("BrokenStream")},
         QStringLiteral("The server at chat.example.org:7443 ended the connection before the login. Check that the "
                        "host and port belong to an Ombrix server.")},
        {{error("Network")},
         QStringLiteral("The network cannot be reached. Check this computer's network connection.")},
        {{TcpConnectionError(QStringLiteral("ProxyConnectionRefused"), {}, {}, proxy)},
         QStringLiteral("The proxy server could not be used. Check the proxy settings of this profile.")},
        {{error("SslHandshakeFailed", {QSslError::UnableToGetLocalIssuerCertificate})},
         QStringLiteral("The server's certificate is not issued by a certificate authority this computer trusts. "
                        "If your organisation runs its own, save its CA certificate (a .pem or .crt file) in the "
                        "folder %1; the next attempt reads it.")
             .arg(folder)},
        {{error("SslHandshakeFailed", {QSslError::SelfSignedCertificate})},
         QStringLiteral("The server's certificate is not issued by a certificate authority this computer trusts. "
                        "If your organisation runs its own, save its CA certificate (a .pem or .crt file) in the "
                        "folder %1; the next attempt reads it.")
             .arg(folder)},
        {{error("SslHandshakeFailed", {QSslError::HostNameMismatch})},
         QStringLiteral("The server's certificate is not valid for the host name chat.example.org. Enter the host "
                        "name that the certificate names.")},
        {{error("SslHandshakeFailed", {QSslError::HostNameMismatch, QSslError::CertificateExpired})},
         QStringLiteral("The server's certificate has expired or is not valid yet. Check this computer's date and "
                        "time, or ask the server's administrator to renew the certificate.")},
        {{error("SslHandshakeFailed")},
         QStringLiteral("A secure connection to chat.example.org:7443 could not be set up. Check that the host "
                        "and port belong to an Ombrix server, or ask the server's administrator to check its "
                        "certificate.")},
        // The newest error names the cause.
        {{error("HostNotFound"), error("ConnectionRefused")},
         QStringLiteral("Nothing accepts connections at chat.example.org:7443. Check the server host and port, and "
                        "that the server is running.")},
        {{error("UnknownSocket")}, QStringLiteral("The connection to chat.example.org:7443 failed.")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConnectionFailureReason::text(c.errors, server), c.reason) << c.reason.toStdString();
}

TEST_F(LoginDialogTest, EscapeLeavesTheFormOfAWelcomeWidgetInPlace)
{
    storeServerLogin(QStringLiteral("alice"), QString());
    popup();
    UserLoginForm *form = page<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    // Set by the popup overload for welcome widgets, and the reason why Escape has no effect here.
    EXPECT_FALSE(tool->options().closableIfInOverlay);
    // Without these turns the late announcement would refill the form after the typing and replace
    // the typed password.
    testkit::processEventsFor(20); // the stored login is announced on a later turn
    form->passwordField()->setText(QStringLiteral("typed"));
    // Pressed once inside a field and once on the form itself, as the key can start its way up to
    // the tool widget from either.
    QTest::keyClick(form->passwordField()->editor(), Qt::Key_Escape);
    QTest::keyClick(form, Qt::Key_Escape);
    testkit::processEventsFor(20);
    ASSERT_FALSE(tool.isNull()) << "the welcome widget would show nothing";
    EXPECT_EQ(page<UserLoginForm>(), form);
    EXPECT_EQ(form->passwordField()->text(), QStringLiteral("typed"));
}

TEST_F(LoginDialogTest, TheFirstWindowFocusesTheFormAndReturnLogsIn)
{
    // As at a start: the dialog is made before its window shows.
    const struct
    {
        const char *name;
        bool isStoredLoginValid;
    } cases[] = {{"empty form", false}, {"filled form", true}};
    for (const auto &c : cases) {
        // The stored values decide the starting field: the host field while they are not valid for
        // a login, the login button when they are.
        if (c.isStoredLoginValid)
            storeServerLogin(QStringLiteral("alice"), s_server->password());
        else
            storeLogin(QString(), 0, QString(), QString());
        // The fixture's own window is already shown, so each round uses a new one. It is destroyed
        // with its dialog at the end of the round, so the next popup for the same profile builds a
        // new dialog.
        QMainWindow window;
        auto *host = new QWidget(&window);
        window.setCentralWidget(host);
        window.resize(700, 800);
        QPointer<ToolWidget> firstTool = UserLoginDialog::popup(profile, network, appContext, host);
        ASSERT_FALSE(firstTool.isNull()) << c.name;
        auto *dialog = qobject_cast<UserLoginDialogImpl *>(firstTool->dialogWidget());
        auto *form = dialog ? qobject_cast<UserLoginForm *>(dialog->currentPage()) : nullptr;
        ASSERT_NE(form, nullptr) << c.name;
        // Lets the form's focus timer run while the window is still hidden. The focus must arrive
        // all the same once the window is activated.
        testkit::processEventsFor(20);
        window.show();
        QApplication::setActiveWindow(&window);
        // Qt reports a focus widget only for an active window, so activation is waited for before
        // the focus is read.
        ASSERT_TRUE(testkit::waitUntil([&] { return QApplication::activeWindow() == &window; })) << c.name;
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << c.name;
        if (!c.isStoredLoginValid) {
            // The focus passes from the dialog to its page, from there to the host field and on to
            // that field's editor.
            EXPECT_EQ(focus, form->hostField()->editor()) << c.name;
            // The keys go to the widget that has the focus, not to the field by name, as with a
            // user who starts typing at once.
            QTest::keyClicks(focus, QStringLiteral("localhost"));
            EXPECT_EQ(form->hostField()->text(), QStringLiteral("localhost")) << c.name;
            continue;
        }
        EXPECT_EQ(focus, form->loginButton()) << c.name;
        QTest::keyClick(focus, Qt::Key_Return);
        ASSERT_TRUE(testkit::waitUntil([&] { return firstTool.isNull(); }, 30000)) << c.name;
        EXPECT_TRUE(network->isLoggedIn()) << c.name;
    }
}

TEST_F(LoginDialogTest, CancelWhileConnectingReturnsToAFreshForm)
{
    storeServerLogin(QStringLiteral("alice"), s_server->password());
    popup();
    UserLoginForm *form = page<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    // With the server's thread held, the login cannot complete, so the progress page stays until
    // it is cancelled.
    s_server->holdServerThread();
    testkit::leftClick(form->loginButton());
    UserLoginProgressWidget *progress = waitForPage<UserLoginProgressWidget>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->button()->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(progress->spinner()->isHidden());
    testkit::leftClick(progress->button());
    // The click itself logs the network out, so this holds at once; the change back to the form is
    // queued and comes a turn later.
    EXPECT_EQ(network->networkState(), NetworkState::Offline);
    form = waitForPage<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    s_server->releaseServerThread();

    // Typed without logging in: not kept when the form is built again.
    form->userNameField()->setText(QStringLiteral("typed"));
    testkit::leftClick(form->selfRegistrationLabel());
    ASSERT_NE(waitForPage<UserSelfRegistrationWizard>(), nullptr);
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Self-Registration"));
    // Leaving the form for the wizard saved nothing, so the typed name is in neither the settings
    // nor the next form.
    EXPECT_EQ(LoginConfig::getFrom(profile).userName(), QStringLiteral("alice"));
    // The dialog watches the wizard's destroyed signal, so deleting the wizard counts as its end,
    // however it came about.
    delete page<UserSelfRegistrationWizard>();
    form = waitForPage<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->userNameField()->text(), QStringLiteral("alice"));
}

// Opening a dialog logs the network out in its constructor. A popup that finds the dialog open
// must therefore not build another, or it would break off a running login.
TEST_F(LoginDialogTest, ASecondPopupRaisesTheOpenDialogWithoutLoggingOut)
{
    storeServerLogin(QStringLiteral("alice"), s_server->password());
    popup();
    QPointer<ToolWidget> first = tool;
    UserLoginForm *form = page<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    // The typed text marks this form: a new one would show the stored host.
    form->hostField()->setText(QStringLiteral("typed.example.org"));
    popup();
    EXPECT_EQ(tool, first);
    EXPECT_EQ(page<UserLoginForm>(), form);
    EXPECT_EQ(form->hostField()->text(), QStringLiteral("typed.example.org"));

    // A login started elsewhere shows the progress; a popup then keeps it going.
    s_server->holdServerThread();
    network->login();
    UserLoginProgressWidget *progress = waitForPage<UserLoginProgressWidget>();
    ASSERT_NE(progress, nullptr);
    // The held server keeps the attempt in Connecting, so this popup falls in the middle of a
    // login.
    popup();
    EXPECT_EQ(tool, first);
    EXPECT_EQ(page<UserLoginProgressWidget>(), progress);
    EXPECT_EQ(network->networkState(), NetworkState::Connecting);
    s_server->releaseServerThread();
    ASSERT_TRUE(testkit::waitUntil([&] { return tool.isNull(); }, 30000));
    EXPECT_TRUE(network->isLoggedIn());

    // Opened for a logged-in profile, it logs out and shows the form.
    popup();
    // The first dialog closed at the login, so this popup built a new one.
    ASSERT_NE(page<UserLoginForm>(), nullptr);
    EXPECT_FALSE(network->isLoggedIn());
}

TEST_F(LoginDialogTest, RequestsThroughTheAppContextActForTheirProfileOnly)
{
    storeServerLogin(QStringLiteral("alice"), QString());
    popup();
    UserLoginForm *form = page<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    form->passwordField()->setText(s_server->password());

    // Both requests name another profile. The form receives them, compares the name and does
    // nothing.
    appContext->login(QStringLiteral("another"));
    appContext->selfRegistration(QStringLiteral("another"));
    // The form's connections are queued, so the requests are handled only when events run; before
    // that, an unchanged page would prove nothing.
    testkit::processEventsFor(20);
    EXPECT_EQ(page<UserLoginForm>(), form);
    EXPECT_EQ(network->networkState(), NetworkState::Offline);
    // A login saves the fields first, so a typed password that is still missing from the settings
    // shows that none was started.
    EXPECT_TRUE(LoginConfig::getFrom(profile).password().isEmpty());

    appContext->selfRegistration(profile->profileName());
    ASSERT_NE(waitForPage<UserSelfRegistrationWizard>(), nullptr);
    // The form that follows is a new one without the typed password, so the fields are filled in
    // again below.
    delete page<UserSelfRegistrationWizard>();
    form = waitForPage<UserLoginForm>();
    ASSERT_NE(form, nullptr);

    // A login request saves and logs in even when the fields are not valid.
    form->userNameField()->setText(QStringLiteral("alice"));
    form->passwordField()->setText(s_server->password());
    // Not a number, so the form reads the port as 0 and disables the button, while the request
    // below goes past the button.
    form->portField()->setText(QStringLiteral("x"));
    EXPECT_FALSE(form->loginButton()->isEnabled());
    appContext->login(profile->profileName());
    // Waits for the progress page only; with port 0 no login can complete.
    ASSERT_TRUE(testkit::waitUntil([&] { return page<UserLoginProgressWidget>() != nullptr; }));
    EXPECT_EQ(LoginConfig::getFrom(profile).ombrixServerPort(), 0);
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), s_server->password());
}

TEST_F(LoginDialogTest, LoginSettingsChangedElsewhereRefreshTheForm)
{
    storeServerLogin(QStringLiteral("alice"), QStringLiteral("one"));
    // Lets the announcement of this save pass first; coming later, it would overwrite the name
    // typed below.
    testkit::processEventsFor(20);
    popup();
    UserLoginForm *form = page<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    form->userNameField()->setText(QStringLiteral("typed"));

    // Saving the proxy section updates the same profile, but its login section stays equal, so the
    // form must leave the typed name alone.
    NetworkProxyConfig proxy = NetworkProxyConfig::getFrom(profile);
    proxy.setProxyServerHost(QStringLiteral("proxy.example.org"));
    ASSERT_TRUE(proxy.saveTo(profile));
    testkit::processEventsFor(20);
    EXPECT_EQ(form->userNameField()->text(), QStringLiteral("typed"));

    storeServerLogin(QStringLiteral("bob"), QStringLiteral("two"));
    // The login section differs now, so all fields are refilled and the typed name gives way to
    // bob.
    ASSERT_TRUE(testkit::waitUntil([&] { return form->userNameField()->text() == QStringLiteral("bob"); }));
    EXPECT_EQ(form->passwordField()->text(), QStringLiteral("two"));
}

TEST_F(LoginDialogTest, ARegisteredAccountIsFilledInAndLogsIn)
{
    // Auto-login is switched off here, unlike the helper's default, so that the check at the end
    // can show that the wizard left it alone.
    storeLogin(s_server->host(), s_server->port(), QString(), QString(), false);
    popup();
    UserLoginForm *form = page<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    testkit::leftClick(form->selfRegistrationLabel());
    auto *wizard = waitForPage<UserSelfRegistrationWizard>();
    ASSERT_NE(wizard, nullptr);

    // The wizard's own pages are tested with it; here they are walked through.
    const auto findVisible = [&](auto *type) {
        using T = std::remove_pointer_t<decltype(type)>;
        // The wizard may hold widgets of several steps at once; the visible one belongs to the
        // current step. The argument is a null pointer that only carries the type to look for.
        for (T *candidate : wizard->findChildren<T *>())
            if (candidate->isVisible())
                return candidate;
        return static_cast<T *>(nullptr);
    };
    // Waits for a button that is enabled as well as visible, as a click on a disabled one would be
    // lost. Returns null when the time is up.
    const auto waitForIdleNext = [&](const QString &buttonText) {
        MButton *found = nullptr;
        testkit::waitUntil(
            [&] {
                // Reset at each poll, so a button that matched before but no longer does is not
                // returned.
                found = nullptr;
                for (MButton *button : wizard->findChildren<MButton *>())
                    if (button->isVisible() && button->isEnabled() && button->text() == buttonText)
                        found = button;
                return found != nullptr;
            },
            30000);
        return found;
    };
    OmbrixUserNameField *name = nullptr;
    // The assignment is meant: it keeps the field found by the last poll, and null means to go on
    // waiting.
    ASSERT_TRUE(testkit::waitUntil([&] { return (name = findVisible(static_cast<OmbrixUserNameField *>(nullptr))); },
                                   30000));
    // The server is shared by the whole suite, so the name has to be one that no other test uses.
    name->setText(QStringLiteral("dialognewcomer"));
    MButton *next = waitForIdleNext(QStringLiteral("Next"));
    ASSERT_NE(next, nullptr);
    testkit::leftClick(next);
    PasswordField *password = nullptr;
    // Waiting for the password field makes sure that the next step has come before a button with
    // the same "Next" text is looked for.
    ASSERT_TRUE(
        testkit::waitUntil([&] { return (password = findVisible(static_cast<PasswordField *>(nullptr))); }, 30000));
    password->setText(QStringLiteral("Pass-word_42"));
    next = waitForIdleNext(QStringLiteral("Next"));
    ASSERT_NE(next, nullptr);
    testkit::leftClick(next);
    MButton *loginToServer = waitForIdleNext(QStringLiteral("Login to The Server"));
    ASSERT_NE(loginToServer, nullptr);
    // Despite its text, this click only ends the wizard. The dialog goes back to the form with the
    // new account filled in, and the login still takes a click there.
    testkit::leftClick(loginToServer);

    // A new form shows the new account; the auto-login flag is as it was.
    form = waitForPage<UserLoginForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->userNameField()->text(), QStringLiteral("dialognewcomer"));
    EXPECT_EQ(form->passwordField()->text(), QStringLiteral("Pass-word_42"));
    EXPECT_FALSE(LoginConfig::getFrom(profile).isAutoLoginEnabled());
    EXPECT_FALSE(settingsFileBytes().contains("Pass-word_42"));
    EXPECT_TRUE(form->loginButton()->isEnabled());
    testkit::leftClick(form->loginButton());
    ASSERT_TRUE(testkit::waitUntil([&] { return tool.isNull(); }, 30000));
    EXPECT_TRUE(network->isLoggedIn());
    EXPECT_GT(network->myUserId(), 0);
}

TEST_F(LoginDialogTest, TheErrorsRowFoldsRepeatsAndShowsTextsLiterally)
{
    QWidget parent;
    TcpConnectionErrorsWidget row(&parent);
    // A child counts as visible only when its parents are shown, so without this the row would
    // never read as visible.
    parent.show();
    EXPECT_FALSE(row.isVisible());
    const HostPort at(QStringLiteral("chat.example.org"), 7443);
    // This text lacks a final full stop and the next one has it, so between them they cover adding
    // the stop and leaving it alone.
    const TcpConnectionError refused(QStringLiteral("ConnectionRefused"), QStringLiteral("Connection refused"),
                                     QStringLiteral("Nobody listens on the port."), at);
    const TcpConnectionError timeout(QStringLiteral("SocketTimeout"), QStringLiteral("Timed out."),
                                     QStringLiteral("The server did not answer."), at);
    // Full of tags and an ampersand, which have to reach the user as characters and not as
    // formatting.
    const TcpConnectionError markup(QStringLiteral("Ssl"), QStringLiteral("<b>bad</b> & <a href=\"x\">y</a>"),
                                    QStringLiteral("<i>z</i>"), at);
    const struct
    {
        QList<TcpConnectionError> errors;
        QString names;
        QString info;
    } cases[] = {
        {{refused, refused, timeout, refused}, QStringLiteral("ConnectionRefused, SocketTimeout, ConnectionRefused"),
         QStringLiteral("Connection refused. Nobody listens on the port.\r\n\r\nTimed out. The server did not "
                        "answer.\r\n\r\nConnection refused. Nobody listens on the port.")},
        {{timeout}, QStringLiteral("SocketTimeout"), QStringLiteral("Timed out. The server did not answer.")},
        {{markup}, QStringLiteral("Ssl"), QStringLiteral("<b>bad</b> & <a href=\"x\">y</a>. <i>z</i>")},
    };
    for (const auto &c : cases) {
        // The same row is used for all cases, so each call has to replace the names and texts of
        // the one before.
        row.setErrors(c.errors);
        EXPECT_TRUE(row.isVisible());
        EXPECT_EQ(row.namesLabel()->text(), c.names);
        EXPECT_EQ(row.infoText(), c.info);
        QTextDocument shown;
        // The button's rich text is read the way Qt would display it, which turns the escaped tags
        // back into characters. Both sides are simplified, as the two forms write line breaks
        // differently.
        shown.setHtml(row.infoButton()->text());
        EXPECT_EQ(shown.toPlainText().simplified(), QString(c.info).simplified());
    }
    row.setErrors({});
    EXPECT_FALSE(row.isVisible());
    row.setErrors({refused});
    // Filled just before, so that clear has something to remove.
    row.clear();
    EXPECT_FALSE(row.isVisible());
    EXPECT_TRUE(row.namesLabel()->text().isEmpty());
    EXPECT_TRUE(row.infoButton()->text().isEmpty());
}

// Verdicts that the local server does not give, from a scripted server.
TEST_F(LoginDialogTest, DirectoryServerVerdictsShowTheirSecondLine)
{
    trustTestCa();
    // A failed assertion in the helper returns from the helper only, so the test has to stop
    // itself.
    if (HasFatalFailure())
        return;
    // The first text holds a line break, and the label has to show both lines as plain text.
    const struct
    {
        LoginResponseStatus status;
        const char *text;
    } cases[] = {
        {LoginResponseStatus::DirectoryServerMisconfigurationError,
         "Directory server is misconfigured\nContact your Administrator to resolve this issue"},
        {LoginResponseStatus::AccountIsNotActiveError, "Account is not active"},
        {LoginResponseStatus::NoSuchUserError, "No such user"},
    };
    TlsPeer peer(TestCertificates::instance().localhost());
    ASSERT_TRUE(peer.listen());
    // The login uses the name localhost, as the peer's certificate is made out to it.
    storeLogin(QStringLiteral("localhost"), peer.port(), QStringLiteral("alice"), QStringLiteral("secret"));
    popup();
    for (const auto &c : cases) {
        // Set before the click, so that the peer has the verdict ready when the login arrives.
        peer.script().loginStatus = c.status;
        // In the first round the form is there from popup; in later rounds it comes back after the
        // click that ends the round before.
        UserLoginForm *form = waitForPage<UserLoginForm>();
        ASSERT_NE(form, nullptr);
        testkit::leftClick(form->loginButton());
        UserLoginProgressWidget *progress = waitForPage<UserLoginProgressWidget>();
        ASSERT_NE(progress, nullptr);
        ASSERT_TRUE(testkit::waitUntil([&] { return progress->stateLabel()->text() == QLatin1String(c.text); }, 30000))
            << progress->stateLabel()->text().toStdString();
        EXPECT_EQ(progress->button()->text(), QStringLiteral("Return to Login Form"));
        EXPECT_EQ(progress->stateLabel()->textFormat(), Qt::PlainText);
        testkit::leftClick(progress->button());
    }
}

// The first peer is trusted and sends the client on to a second one whose certificate does not
// verify. The client must stop there without giving its login to either.
TEST_F(LoginDialogTest, ARedirectToAHostWhoseCertificateDoesNotVerifyIsNotFollowed)
{
    trustTestCa();
    if (HasFatalFailure())
        return;
    TlsPeer untrusted(TestCertificates::instance().untrusted());
    ASSERT_TRUE(untrusted.listen());
    TlsPeer peer(TestCertificates::instance().localhost());
    ASSERT_TRUE(peer.listen());
    // The target goes by the same host name, so only its certificate and port set it apart from
    // the first peer.
    peer.script().redirect = untrusted.hostPort(QStringLiteral("localhost"));
    storeLogin(QStringLiteral("localhost"), peer.port(), QStringLiteral("alice"), QStringLiteral("secret"));
    UserLoginProgressWidget *progress = popupAndLogIn();
    ASSERT_NE(progress, nullptr);
    // Waits for the failed handshake to be recorded before the clock moves.
    ASSERT_TRUE(testkit::waitUntil([&] { return !network->lastTcpConnectionErrors().isEmpty(); }, 30000));
    // Moves past the attempt's limit of 15 s, after which the network reports the server as
    // unreachable.
    clocks.advance(15000);
    ASSERT_TRUE(testkit::waitUntil([&] { return network->networkState() == NetworkState::ServerUnreachable; }));
    EXPECT_TRUE(progress->errorsWidget()->isVisible());
    // Neither the login nor anything else reached the redirect target.
    EXPECT_TRUE(untrusted.receivedTypes().isEmpty());
    // No handshake was completed with the target, so nothing could be sent to it in encrypted
    // form.
    EXPECT_EQ(untrusted.encryptedCount(), 0);
    // The redirect came before the login was sent, so the first peer has not seen the password
    // either. The peer records types as short numbers, hence the cast.
    EXPECT_FALSE(peer.receivedTypes().contains(short(client_server_protocol::NetworkMessageType::LoginRequest)));
}

// Over a main widget: the dialog lives in another window and goes with the network.
class LoginDialogOverMainWidgetTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
    }

    // A member, so each test of this fixture starts its own server.
    ServerFixture server;
};

TEST_F(LoginDialogOverMainWidgetTest, TheDialogClosesWhenItsNetworkGoes)
{
    testkit::ViewClientProfile client(server, QStringLiteral("alice"), config());
    ASSERT_TRUE(client.login());
    QWidget other;
    other.resize(600, 700);
    other.show();
    // The client has a main window of its own. This other one is made active, and the dialog is
    // expected to open inside it.
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(testkit::waitUntil([&] { return QApplication::activeWindow() == &other; }));

    // Looks the dialog up by a key made of the class, the profile's name and the kind of host, so
    // a dialog over a welcome widget does not count.
    EXPECT_FALSE(UserLoginDialog::isOpen(client.viewContext()));
    QPointer<ToolWidget> tool = UserLoginDialog::popup(client.viewContext());
    ASSERT_FALSE(tool.isNull());
    EXPECT_TRUE(UserLoginDialog::isOpen(client.viewContext()));
    EXPECT_TRUE(other.isAncestorOf(tool));
    EXPECT_TRUE(tool->options().titleBarVisible);
    // Opening it logged the profile out.
    EXPECT_FALSE(client.network()->isLoggedIn());
    auto *dialog = qobject_cast<UserLoginDialogImpl *>(tool->dialogWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(qobject_cast<UserLoginForm *>(dialog->currentPage()), nullptr);
    // The welcome widget's dialog of the same profile is another window.
    EXPECT_NE(UserLoginDialog::popup(client.profile(), client.network(), client.appContext(), client.mainWidget()),
              tool.data());

    // Guarded, to show that deleting the view context takes the network with it.
    QPointer<Network> network = client.network();
    delete client.viewContext();
    EXPECT_TRUE(network.isNull());
    // The dialog hides when its network is destroyed but deletes itself on a later turn, so the
    // tool widget goes only once events run.
    ASSERT_TRUE(testkit::waitUntil([&] { return tool.isNull(); }));
}

} // namespace
