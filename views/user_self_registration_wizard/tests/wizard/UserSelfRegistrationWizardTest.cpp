/*
 * Tests the wizard through its widgets, against a local server shared by a suite and against a
 * scripted TLS peer. A test stores a login in a fresh profile window, opens the wizard and, in
 * most flows, clicks from page to page, waiting until the wanted page is current and has no
 * request overlay. The checks then look at the pages, the wizard's state, the stored login and the
 * server's database. Because the server outlives a test, SetUp puts its registration options back
 * and moves its clock on.
 */
#include "UserSelfRegistrationWizard.h"
#include "impl/ButtonBar.h"
#include "impl/CheckEmailVerificationCodePage.h"
#include "impl/ChooseEmailAddressPage.h"
#include "impl/ChooseUserNamePage.h"
#include "impl/ChooseUserPasswordPage.h"
#include "impl/ErrorMessageOverlay.h"
#include "impl/NoUserSelfRegistrationEnabledOverlay.h"
#include "impl/ServerHostPortPage.h"
#include "impl/UserCreatedSuccessfullyPage.h"
#include "impl/UserSelfRegistrationWizardImpl.h"

#include "EmailAddressField.h"
#include "LoginlessRequestOverlay.h"
#include "OmbrixServerHostField.h"
#include "OmbrixServerPortField.h"
#include "OmbrixUserNameField.h"
#include "PasswordField.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "dpi/DpiInfo.h"
#include "user_registration/IsUserNameAvailableResponse.h"
#include "user_registration/UserSelfRegistrationRequirementsResponse.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeResponse.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeResponse.h"
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"
#include "widgets/button/MButton.h"
#include "widgets/text_field/impl/MTextFieldOverlay.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/TlsPeer.h"
#include "testkit/WidgetClick.h"

#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace user_self_registration_wizard_impl;
namespace csp = client_server_protocol;
using testkit::ServerFixture;
using testkit::TestCertificates;
using testkit::TlsPeer;
using testkit::TlsPeerConnection;

// In milliseconds, as the server's clock counts: 3,600,000.
constexpr qint64 Hour = 60 * 60 * 1000;

// Gives the text as a reader sees it: tags are dropped, entities decoded, and line breaks or runs
// of blanks become one space. For example, "<b>a</b> &amp;  b" gives "a & b". Markup that was
// escaped comes back as literal characters, which the markup tests rely on.
QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

// Reads the supporting text from the field's overlay, which is where the name page reports a name
// that is taken.
QString errorTextOf(const MTextField *field)
{
    return field->overlay()->supportBar()->supportingText();
}

// The server is static, while profile, window and wizard belong to one test. The window is the
// wizard's parent, but the wizard can also end itself, so the tests hold it through a QPointer.
class WizardTest : public testkit::ConfigFixture
{
protected:
    // Runs once per suite. The derived peer suite inherits this pair of functions and so starts
    // and deletes a server of its own through the same static pointer.
    static void SetUpTestSuite()
    {
        ServerFixture::Settings settings;
        // The first flag allows self-registration, the second asks for e-mail verification.
        settings.selfRegistration = UserSelfRegistrationOptions(true, true);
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
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a server that did not start.
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        // Some tests switch these options and do not switch them back, so the default for the
        // tests is set again here.
        s_server->setSelfRegistration(true, true);
        // Fresh windows of the server's limits, whatever the tests before did.
        s_server->clock().advance(Hour);
        profile = config()->getOrCreateProfile(QStringLiteral("registration"));
        window = std::make_unique<QWidget>();
        // open() adds the wizard to this layout, which then passes window resizes on to it.
        new QVBoxLayout(window.get());
        window->resize(420, 600);
        window->show();
    }

    void TearDown() override
    {
        // The wizard goes before the window and the configuration it works with. If it has already
        // ended itself, the pointer is null and delete does nothing.
        delete wizard.data();
        window.reset();
        // Gives pending events a turn while the configuration still exists.
        testkit::processEventsFor(1);
        ConfigFixture::TearDown();
    }

    // Changes the stored login and saves it back. It has to run before open(), since the wizard
    // copies server and user name in its constructor.
    void storeLogin(const QString &host, quint16 port, const QString &userName = QString(),
                    const QString &password = QString(), bool isAutoLoginEnabled = true)
    {
        LoginConfig login = LoginConfig::getFrom(profile);
        login.setOmbrixServerHost(host);
        login.setOmbrixServerPort(port);
        login.setUserName(userName);
        login.setPassword(password);
        login.setAutoLoginEnabled(isAutoLoginEnabled);
        ASSERT_TRUE(login.saveTo(profile));
    }

    void storeServerLogin(const QString &userName = QString(), bool isAutoLoginEnabled = true)
    {
        // The old password differs from the one typed in the tests, so a login that was not
        // replaced can be told from the new one.
        storeLogin(s_server->host(), s_server->port(), userName, QStringLiteral("old-password"), isAutoLoginEnabled);
    }

    void open()
    {
        // The cast gives the tests the wizard's state and current page. With a usable stored
        // server, the first request is already under way when this line returns.
        wizard = static_cast<UserSelfRegistrationWizardImpl *>(UserSelfRegistrationWizard::createImpl(profile, window.get()));
        window->layout()->addWidget(wizard);
    }

    // Gives null both when the wizard has ended and when another kind of page is current, so it
    // can be polled while pages change.
    template<typename Page>
    Page *page() const
    {
        return wizard ? qobject_cast<Page *>(wizard->currentPage()) : nullptr;
    }

    // The page once it is current and not waiting for the server.
    template<typename Page>
    Page *waitForPage()
    {
        // Both conditions are needed: a page stays current while its request runs, and its overlay
        // covers it until the answer has been handled. After a timeout the lookup is repeated, so
        // the result is null if another page is current.
        testkit::waitUntil(
            [this] { return page<Page>() && !page<Page>()->template findChild<LoginlessRequestOverlay *>(); }, 30000);
        return page<Page>();
    }

    ErrorMessageOverlay *waitForMessage(QWidget *on)
    {
        // A message can appear while the request's overlay is still waiting to be deleted. Waiting
        // for that to go as well leaves the message alone on the page, ready for a click on OK.
        testkit::waitUntil(
            [on] { return on->findChild<ErrorMessageOverlay *>() && !on->findChild<LoginlessRequestOverlay *>(); },
            30000);
        return on->findChild<ErrorMessageOverlay *>();
    }

    static void next(ButtonBar *bar) { testkit::leftClick(bar->nextButton()); }

    // From the first page to the user name page with the stored server.
    ChooseUserNamePage *toUserNamePage()
    {
        storeServerLogin();
        open();
        return waitForPage<ChooseUserNamePage>();
    }

    // Goes through name, address and code, so the server must ask for e-mail verification. It
    // returns null at the first page that does not appear, and the caller's ASSERT then stops the
    // test.
    ChooseUserPasswordPage *toPasswordPage(const QString &userName, const QString &address)
    {
        ChooseUserNamePage *names = toUserNamePage();
        if (!names)
            return nullptr;
        names->userNameField()->setText(userName);
        next(names->buttonBar());
        ChooseEmailAddressPage *addresses = waitForPage<ChooseEmailAddressPage>();
        if (!addresses)
            return nullptr;
        addresses->emailAddressField()->setText(address);
        next(addresses->buttonBar());
        CheckEmailVerificationCodePage *codes = waitForPage<CheckEmailVerificationCodePage>();
        if (!codes)
            return nullptr;
        // The code is read once the code page is current, because the server makes it while
        // answering the address page.
        codes->codeField()->setText(s_server->latestVerificationCode());
        next(codes->buttonBar());
        return waitForPage<ChooseUserPasswordPage>();
    }

    static ServerFixture *s_server;
    Profile *profile = nullptr;
    std::unique_ptr<QWidget> window;
    // Becomes null when the wizard is deleted, which is how the tests notice that it has ended.
    QPointer<UserSelfRegistrationWizardImpl> wizard;
};

ServerFixture *WizardTest::s_server = nullptr;

// Follows one account through all the pages. The name typed as "  NewComer1 " must reach the
// state, the labels, the database and the stored login as "newcomer1", and a wrong code on the way
// must cost nothing but a message.
TEST_F(WizardTest, EmailVerifiedFlowCreatesTheAccountAndStoresItAsTheLogin)
{
    // Automatic login is stored as off, so that the end of the test can show that the login button
    // leaves this setting alone.
    storeServerLogin(QStringLiteral("someone"), false);
    open();
    // A usable stored server is asked at once, without a click.
    ASSERT_NE(page<ServerHostPortPage>(), nullptr);
    EXPECT_NE(page<ServerHostPortPage>()->findChild<LoginlessRequestOverlay *>(), nullptr);

    ChooseUserNamePage *names = waitForPage<ChooseUserNamePage>();
    ASSERT_NE(names, nullptr);
    // The stored login's name is offered as the first suggestion.
    EXPECT_EQ(names->userNameField()->text(), QStringLiteral("someone"));
    names->userNameField()->setText(QStringLiteral("  NewComer1 "));
    next(names->buttonBar());

    ChooseEmailAddressPage *addresses = waitForPage<ChooseEmailAddressPage>();
    ASSERT_NE(addresses, nullptr);
    EXPECT_EQ(wizard->m_userName, QStringLiteral("newcomer1"));
    // An empty address keeps Next disabled.
    EXPECT_FALSE(addresses->buttonBar()->nextButton()->isEnabled());
    addresses->emailAddressField()->setText(QStringLiteral("newcomer1@example.org"));
    next(addresses->buttonBar());

    CheckEmailVerificationCodePage *codes = waitForPage<CheckEmailVerificationCodePage>();
    ASSERT_NE(codes, nullptr);
    const QString code = s_server->latestVerificationCode();
    // A fatal check, since the wrong code below is built to the same length.
    ASSERT_EQ(code.size(), 6);
    EXPECT_FALSE(codes->buttonBar()->nextButton()->isEnabled());
    // Blanks alone do not count as a code, although the field is not empty.
    codes->codeField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(codes->buttonBar()->nextButton()->isEnabled());

    // A wrong code: the message, then the page as it was.
    const QString wrong = code == QStringLiteral("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
    // The value is sure to be wrong: 000000, or 000001 if the server happened to choose 000000.
    codes->codeField()->setText(wrong);
    next(codes->buttonBar());
    ErrorMessageOverlay *message = waitForMessage(codes);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(plainText(message->label()->text()), QStringLiteral("Invalid email verification code."));
    // The overlay is a child of the page, so its geometry in page coordinates must equal the
    // page's own rectangle.
    EXPECT_EQ(message->geometry(), codes->rect());
    testkit::leftClick(message->okButton());
    // OK defers the deletion, so the event loop has to run before the overlay is gone.
    ASSERT_TRUE(testkit::waitUntil([&] { return !codes->findChild<ErrorMessageOverlay *>(); }));
    EXPECT_EQ(codes->codeField()->text(), wrong);
    EXPECT_TRUE(codes->buttonBar()->nextButton()->isEnabled());

    // Blanks around the right code are accepted, and the state must hold the code without them.
    codes->codeField()->setText(QStringLiteral(" ") + code + QStringLiteral(" "));
    next(codes->buttonBar());
    ChooseUserPasswordPage *passwords = waitForPage<ChooseUserPasswordPage>();
    ASSERT_NE(passwords, nullptr);
    EXPECT_EQ(wizard->m_verificationCode, code);
    EXPECT_TRUE(passwords->label()->text().contains(QStringLiteral("<b>newcomer1</b>")));
    // A password with a blank inside keeps Next disabled.
    passwords->passwordField()->setText(QStringLiteral("with space"));
    EXPECT_FALSE(passwords->buttonBar()->nextButton()->isEnabled());
    passwords->passwordField()->setText(QStringLiteral("Pass-word_42"));
    next(passwords->buttonBar());

    UserCreatedSuccessfullyPage *done = waitForPage<UserCreatedSuccessfullyPage>();
    ASSERT_NE(done, nullptr);
    const QString hostPort = s_server->host() + u':' + QString::number(s_server->port());
    // The sentence is compared without its markup; the next check looks for the bold tags in the
    // raw text.
    EXPECT_EQ(plainText(done->label()->text()),
              QStringLiteral("An account for the user newcomer1 has been successfully created on the %1 server. You "
                             "can login to the server right now.")
                  .arg(hostPort));
    EXPECT_TRUE(done->label()->text().contains(QStringLiteral("<b>") + hostPort + QStringLiteral("</b>")));
    EXPECT_EQ(done->loginButton()->text(), QStringLiteral("Login to The Server"));
    // Reads the server's own table, which shows that the verified address travelled with the
    // registration.
    EXPECT_EQ(s_server->querySql(QStringLiteral("SELECT email_address FROM user WHERE name = 'newcomer1'")),
              (QList<QVariantList>{{QStringLiteral("newcomer1@example.org")}}));

    testkit::leftClick(done->loginButton());
    // The button defers the wizard's deletion, so the end is seen as the pointer turning null.
    ASSERT_TRUE(testkit::waitUntil([&] { return wizard.isNull(); }));
    const LoginConfig &login = LoginConfig::getFrom(profile);
    EXPECT_EQ(login.ombrixServerHost(), s_server->host());
    EXPECT_EQ(login.ombrixServerPort(), s_server->port());
    EXPECT_EQ(login.userName(), QStringLiteral("newcomer1"));
    EXPECT_EQ(login.password(), QStringLiteral("Pass-word_42"));
    EXPECT_FALSE(login.isAutoLoginEnabled());

    // Stored in the settings file, the password not in clear text.
    QSettings settings;
    // Pending changes have to reach the file before it is read as raw bytes.
    settings.sync();
    QFile file(settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Finding the name shows that this is the file holding the login; without that, the missing
    // password in the next check would prove nothing.
    EXPECT_TRUE(text.contains("newcomer1"));
    EXPECT_FALSE(text.contains("Pass-word_42"));
}

TEST_F(WizardTest, WithoutEmailVerificationThePasswordFollowsTheName)
{
    // Set before the wizard opens, because the first page asks for the requirements at once.
    s_server->setSelfRegistration(true, false);
    ChooseUserNamePage *names = toUserNamePage();
    ASSERT_NE(names, nullptr);
    names->userNameField()->setText(QStringLiteral("opennewcomer"));
    next(names->buttonBar());
    ChooseUserPasswordPage *passwords = waitForPage<ChooseUserPasswordPage>();
    ASSERT_NE(passwords, nullptr);
    passwords->passwordField()->setText(QStringLiteral("Pass-word_42"));
    next(passwords->buttonBar());
    ASSERT_NE(waitForPage<UserCreatedSuccessfullyPage>(), nullptr);
    // No address travelled, so none is stored.
    const auto rows =
        s_server->querySql(QStringLiteral("SELECT email_address IS NULL FROM user WHERE name = 'opennewcomer'"));
    // One row means that the account exists. The selected value is 1 when the address is NULL, so
    // an empty string stored in its place would fail the next check.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_TRUE(wizard->m_emailAddress.isEmpty());
    EXPECT_TRUE(wizard->m_verificationCode.isEmpty());
}

// Relies on the server holding an account whose name equals "ALICE" when letter case is ignored.
TEST_F(WizardTest, ANameTakenInAnotherLetterCaseIsRefusedUnderTheField)
{
    ChooseUserNamePage *names = toUserNamePage();
    ASSERT_NE(names, nullptr);
    names->userNameField()->setText(QStringLiteral("ALICE"));
    next(names->buttonBar());
    // A refusal leaves the same page current, so the test waits for the text under the field
    // instead of for a page.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return errorTextOf(names->userNameField()) == QStringLiteral("This username is already taken, try another one"); },
        30000));
    // Comparing pointers shows that the page stayed and was not built again.
    EXPECT_EQ(page<ChooseUserNamePage>(), names);
    EXPECT_FALSE(names->buttonBar()->nextButton()->isEnabled());
    // Editing the name brings Next back.
    names->userNameField()->setText(QStringLiteral("alice2"));
    EXPECT_TRUE(names->buttonBar()->nextButton()->isEnabled());
    EXPECT_NE(errorTextOf(names->userNameField()), QStringLiteral("This username is already taken, try another one"));
}

// Covers a code that is right but too old, and the way back to a new one.
TEST_F(WizardTest, AnExpiredCodeIsRefused)
{
    ChooseUserNamePage *names = toUserNamePage();
    ASSERT_NE(names, nullptr);
    names->userNameField()->setText(QStringLiteral("latecomer"));
    next(names->buttonBar());
    ChooseEmailAddressPage *addresses = waitForPage<ChooseEmailAddressPage>();
    ASSERT_NE(addresses, nullptr);
    addresses->emailAddressField()->setText(QStringLiteral("latecomer@example.org"));
    next(addresses->buttonBar());
    CheckEmailVerificationCodePage *codes = waitForPage<CheckEmailVerificationCodePage>();
    ASSERT_NE(codes, nullptr);

    // Moves the server's clock on by 900,000 ms, fifteen minutes, so the test need not wait for
    // the code to expire.
    s_server->clock().advance(15 * 60 * 1000);
    // The code itself is the right one, so the refusal can come from its age alone.
    codes->codeField()->setText(s_server->latestVerificationCode());
    next(codes->buttonBar());
    ErrorMessageOverlay *message = waitForMessage(codes);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(plainText(message->label()->text()), QStringLiteral("Invalid email verification code."));

    // Back to the address page, which shows the stored address, for a new code.
    testkit::leftClick(message->okButton());
    testkit::leftClick(codes->buttonBar()->backButton());
    addresses = waitForPage<ChooseEmailAddressPage>();
    ASSERT_NE(addresses, nullptr);
    // The address page was built anew and takes its text from the wizard's state.
    EXPECT_EQ(addresses->emailAddressField()->text(), QStringLiteral("latecomer@example.org"));
    next(addresses->buttonBar());
    codes = waitForPage<CheckEmailVerificationCodePage>();
    ASSERT_NE(codes, nullptr);
    // The new code page must not offer the expired code again.
    EXPECT_TRUE(codes->codeField()->text().isEmpty());
    // Next on the address page had the server make another code, which is now the latest.
    codes->codeField()->setText(s_server->latestVerificationCode());
    next(codes->buttonBar());
    EXPECT_NE(waitForPage<ChooseUserPasswordPage>(), nullptr);
}

// Covers a name that was free when the name page asked and is taken by the time the account is
// registered.
TEST_F(WizardTest, ARefusedRegistrationShowsTheErrorNameOverThePasswordPage)
{
    ChooseUserPasswordPage *passwords = toPasswordPage(QStringLiteral("racer"), QStringLiteral("racer@example.org"));
    ASSERT_NE(passwords, nullptr);
    // Somebody else takes the name meanwhile.
    ASSERT_TRUE(s_server->runSql(
        QStringLiteral("INSERT INTO user (name, password_hash) VALUES ('Racer', 'pbkdf2-sha256$1$x$y')")));
    // The inserted "Racer" differs from "racer" in letter case alone and still counts as the same
    // name, so the server refuses at this last step.
    passwords->passwordField()->setText(QStringLiteral("Pass-word_42"));
    next(passwords->buttonBar());
    ErrorMessageOverlay *message = waitForMessage(passwords);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(plainText(message->label()->text()), QStringLiteral("InvalidUserName"));
    testkit::leftClick(message->okButton());
    ASSERT_TRUE(testkit::waitUntil([&] { return !passwords->findChild<ErrorMessageOverlay *>(); }));
    EXPECT_EQ(page<ChooseUserPasswordPage>(), passwords);
    // The password is kept in the wizard's state even though the registration was refused.
    EXPECT_EQ(wizard->m_password, QStringLiteral("Pass-word_42"));

    // Back leads to the name page, in the e-mail flow too.
    testkit::leftClick(passwords->buttonBar()->backButton());
    ChooseUserNamePage *names = waitForPage<ChooseUserNamePage>();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->userNameField()->text(), QStringLiteral("racer"));
}

TEST_F(WizardTest, WithSelfRegistrationOffTheWizardSaysSo)
{
    // Has to precede open(), which sends the first request.
    s_server->setSelfRegistration(false, false);
    storeServerLogin();
    open();
    ServerHostPortPage *first = page<ServerHostPortPage>();
    ASSERT_NE(first, nullptr);
    ErrorMessageOverlay *message = waitForMessage(first);
    ASSERT_NE(message, nullptr);
    // waitForMessage finds overlays by their base class, so the exact type is checked here.
    EXPECT_NE(qobject_cast<NoUserSelfRegistrationEnabledOverlay *>(message), nullptr);
    // The raw text is compared, because the bold tags in this message are meant to be rendered.
    EXPECT_EQ(message->label()->text(), QStringLiteral("User self-registration is <b>disabled</b> in the "
                                                       "administrative settings for this server."));
    // It covers the page, also after a resize.
    EXPECT_EQ(message->geometry(), first->rect());
    // The new size reaches the page through the layouts, and the overlay follows by filtering the
    // page's resize event.
    window->resize(500, 700);
    // Lets the layouts pass the resize down before the geometry is compared.
    testkit::processEventsFor(20);
    EXPECT_EQ(message->geometry(), first->rect());
    testkit::leftClick(message->okButton());
    ASSERT_TRUE(testkit::waitUntil([&] { return !first->findChild<ErrorMessageOverlay *>(); }));
    EXPECT_EQ(page<ServerHostPortPage>(), first);
    // After OK the page can be used again, so the same server can be asked once more.
    EXPECT_TRUE(first->buttonBar()->nextButton()->isEnabled());
}

TEST_F(WizardTest, SelfRegistrationTurnedOffAfterTheFirstPageStopsAtTheName)
{
    ChooseUserNamePage *names = toUserNamePage();
    ASSERT_NE(names, nullptr);
    // The first page has already received its answer, so the name page has to notice the change
    // from the answer to its own request.
    s_server->setSelfRegistration(false, false);
    names->userNameField()->setText(QStringLiteral("toolate"));
    next(names->buttonBar());
    ErrorMessageOverlay *message = waitForMessage(names);
    ASSERT_NE(message, nullptr);
    EXPECT_NE(qobject_cast<NoUserSelfRegistrationEnabledOverlay *>(message), nullptr);
    EXPECT_EQ(page<ChooseUserNamePage>(), names);
}

// Checks that Back stores what was typed in the wizard's state, and that leaving through the first
// page keeps the profile's login as it was.
TEST_F(WizardTest, BackNavigationKeepsWhatWasTypedAndTheFirstPageEndsTheWizard)
{
    ChooseUserNamePage *names = toUserNamePage();
    ASSERT_NE(names, nullptr);
    // The name is left with Back instead of Next, and it is still trimmed and put in lower case.
    names->userNameField()->setText(QStringLiteral(" MixedCase "));
    testkit::leftClick(names->buttonBar()->backButton());
    // The first page asks the server again at once and leads back to the name.
    names = waitForPage<ChooseUserNamePage>();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->userNameField()->text(), QStringLiteral("mixedcase"));

    // A copy of the whole login, for comparison once the wizard has ended.
    const LoginConfig before = LoginConfig::getFrom(profile);
    testkit::leftClick(names->buttonBar()->backButton());
    ASSERT_NE(page<ServerHostPortPage>(), nullptr);
    names = waitForPage<ChooseUserNamePage>();
    ASSERT_NE(names, nullptr);
    testkit::leftClick(names->buttonBar()->backButton());
    // Taken without waiting: with a usable server stored, waiting would let the answer lead on to
    // the name page again.
    ServerHostPortPage *first = page<ServerHostPortPage>();
    ASSERT_NE(first, nullptr);
    // Back on the first page ends the wizard and stores nothing.
    testkit::leftClick(first->buttonBar()->backButton());
    ASSERT_TRUE(testkit::waitUntil([&] { return wizard.isNull(); }));
    // Compares the complete login, so the name typed above must not have reached the profile.
    EXPECT_EQ(LoginConfig::getFrom(profile), before);
}

TEST_F(WizardTest, AnEmptyHostOrAPortOfZeroWaitsForInput)
{
    // One value of each pair is usable and the other is not, so either fault alone must hold the
    // request back.
    const struct
    {
        QString host;
        quint16 port;
    } cases[] = {{QString(), 7443}, {QStringLiteral("localhost"), 0}};
    for (const auto &c : cases) {
        storeLogin(c.host, c.port);
        open();
        ServerHostPortPage *first = page<ServerHostPortPage>();
        ASSERT_NE(first, nullptr);
        // No overlay means that no request was sent while the page was built.
        EXPECT_EQ(first->findChild<LoginlessRequestOverlay *>(), nullptr);
        EXPECT_FALSE(first->buttonBar()->nextButton()->isEnabled());
        // The stored port is shown even when it is 0 and cannot be used.
        EXPECT_EQ(first->portField()->text(), QString::number(c.port));
        // The window stays for the next case, so this wizard has to go before open() adds another
        // one to it.
        delete wizard.data();
    }

    // Typed in, with blanks and leading zeros, the server is asked on Next.
    storeLogin(QString(), 0);
    open();
    ServerHostPortPage *first = page<ServerHostPortPage>();
    ASSERT_NE(first, nullptr);
    first->hostField()->setText(QStringLiteral(" ") + s_server->host() + QStringLiteral(" "));
    // 70000 does not fit into sixteen bits, so it is read as 0 and refused like the "0" typed
    // next.
    first->portField()->setText(QStringLiteral("70000"));
    EXPECT_FALSE(first->buttonBar()->nextButton()->isEnabled());
    first->portField()->setText(QStringLiteral("0"));
    EXPECT_FALSE(first->buttonBar()->nextButton()->isEnabled());
    // With blanks around both values the pair is valid, because validation trims them just as Next
    // does.
    first->portField()->setText(QStringLiteral(" ") + QString::number(s_server->port()) + QStringLiteral(" "));
    EXPECT_TRUE(first->buttonBar()->nextButton()->isEnabled());
    next(first->buttonBar());
    EXPECT_NE(waitForPage<ChooseUserNamePage>(), nullptr);
    // Sent and kept trimmed.
    EXPECT_EQ(wizard->m_serverHostPort, HostPort(s_server->host(), s_server->port()));

    // The edges of the conversion: 65535 is the largest port and 65536 becomes 0, "00080" is
    // decimal 80, and trailing letters or an empty text give 0.
    const struct
    {
        const char *text;
        quint16 port;
    } ports[] = {{" 7777 ", 7777}, {"00080", 80}, {"65535", 65535}, {"65536", 0}, {"7a", 0}, {"", 0}};
    for (const auto &p : ports)
        EXPECT_EQ(ServerHostPortPage::portFromText(QLatin1String(p.text)), p.port) << p.text;
}

TEST_F(WizardTest, AnUnreachableServerIsExplainedAndThePageStays)
{
    // Listening on port 0 lets the system pick a free port. Once the socket is closed nothing
    // listens there, so the connection attempt fails without a fixed port number in the test.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    storeLogin(QStringLiteral("127.0.0.1"), port);
    open();
    ServerHostPortPage *first = page<ServerHostPortPage>();
    ASSERT_NE(first, nullptr);
    // Held through a QPointer because the overlay deletes itself after its button is clicked.
    QPointer<LoginlessRequestOverlay> overlay = first->findChild<LoginlessRequestOverlay *>();
    ASSERT_FALSE(overlay.isNull());
    // The overlay gets a button when it has a failure to explain, so the button's arrival marks
    // the end of the attempt. The pointer is tested first in case the overlay has gone.
    ASSERT_TRUE(testkit::waitUntil([&] { return overlay && overlay->findChild<MButton *>(); }, 30000));
    const QLabel *reason = overlay->findChild<QLabel *>();
    ASSERT_NE(reason, nullptr);
    // Just the beginning is compared, since the reason after the colon depends on the system.
    EXPECT_TRUE(plainText(reason->text()).startsWith(QStringLiteral("Cannot connect to the server:")));
    testkit::leftClick(overlay->findChild<MButton *>());
    ASSERT_TRUE(testkit::waitUntil([&] { return overlay.isNull(); }));
    EXPECT_EQ(page<ServerHostPortPage>(), first);
    EXPECT_TRUE(first->buttonBar()->nextButton()->isEnabled());
}

TEST_F(WizardTest, MarkupInANameIsShownLiterally)
{
    s_server->setSelfRegistration(true, false);
    ChooseUserNamePage *names = toUserNamePage();
    ASSERT_NE(names, nullptr);
    // Without escaping, this name would appear as an italic x followed by a single ampersand.
    names->userNameField()->setText(QStringLiteral("<i>x</i>&amp;"));
    next(names->buttonBar());
    ChooseUserPasswordPage *passwords = waitForPage<ChooseUserPasswordPage>();
    ASSERT_NE(passwords, nullptr);
    // plainText drops real tags and decodes entities once, so the typed characters come out
    // unchanged only if the label holds them escaped.
    EXPECT_TRUE(plainText(passwords->label()->text()).contains(QStringLiteral("new user <i>x</i>&amp;.")));
    passwords->passwordField()->setText(QStringLiteral("Pass-word_42"));
    next(passwords->buttonBar());
    UserCreatedSuccessfullyPage *done = waitForPage<UserCreatedSuccessfullyPage>();
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(plainText(done->label()->text()).contains(QStringLiteral("the user <i>x</i>&amp; has")));
}

TEST_F(WizardTest, TheSizeHintIsTwoHundredDipSquare)
{
    // Without a usable server no request starts, which leaves the wizard idle for the measurement.
    storeLogin(QString(), 0);
    open();
    // Both sides go through the same conversion, so the check holds on scaled screens too.
    EXPECT_EQ(wizard->sizeHint(), DpiInfo(wizard.data()).dipToLogical(QSize(200, 200)));
}

// A scripted server for answers the local server does not give.
class WizardAgainstPeerTest : public WizardTest
{
protected:
    // Runs the base set-up first, then makes the peer's certificates acceptable to this process
    // and starts the peer.
    void SetUp() override
    {
        WizardTest::SetUp();
        const TestCertificates &certificates = TestCertificates::instance();
        ASSERT_TRUE(certificates.isValid()) << certificates.errorText().toStdString();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // The default configuration is shared by the whole process and outlives the test, so the
        // certificate is added just once. It must be in place before the wizard opens its
        // connection.
        if (!configuration.caCertificates().contains(certificates.caCertificate())) {
            configuration.addCaCertificate(certificates.caCertificate());
            QSslConfiguration::setDefaultConfiguration(configuration);
        }
        // The certificate is issued for localhost, which is why these tests store that name and
        // not a numeric address.
        peer = std::make_unique<TlsPeer>(certificates.localhost());
        ASSERT_TRUE(peer->listen());
    }

    void TearDown() override
    {
        // The wizard is deleted here, while the peer it may be connected to still exists.
        WizardTest::TearDown();
        peer.reset();
    }

    std::unique_ptr<TlsPeer> peer;
};

TEST_F(WizardAgainstPeerTest, ServerTextsWithMarkupAreShownLiterally)
{
    // The text mixes tags, a link, an image and a bare ampersand, all of which have to arrive on
    // the screen as characters.
    const QString serverText = QStringLiteral("<b>SMTP</b> said: <a href=\"http://x\">no</a> & <img src=\"y\">");
    peer->setMessageHandler([&](TlsPeerConnection *connection, const csp::NetworkMessage &message) {
        // The handler treats incoming messages as requests and puts the request's id into the
        // answer, so that the answer belongs to it.
        const int id = static_cast<const csp::Request &>(message).requestId();
        switch (message.type().value()) {
        case csp::NetworkMessageType::UserSelfRegistrationRequirementsRequest:
            // Both flags are true, so the wizard asks for an address after the name.
            connection->sendMessage(csp::UserSelfRegistrationRequirementsResponse(id, true, true));
            break;
        case csp::NetworkMessageType::IsUserNameAvailableRequest:
            connection->sendMessage(csp::IsUserNameAvailableResponse(id, true));
            break;
        case csp::NetworkMessageType::SendEmailAddressVerificationCodeRequest:
            // The error answer carries the server's own text, and that text is what the message
            // has to show.
            connection->sendMessage(csp::SendEmailAddressVerificationCodeResponse(
                id, csp::SendEmailAddressVerificationCodeError::EmailSendingError, serverText));
            break;
        // Other types get no answer, so a flow that took a wrong turn would run into a timeout.
        default:
            break;
        }
    });
    storeLogin(QStringLiteral("localhost"), peer->port());
    open();
    ChooseUserNamePage *names = waitForPage<ChooseUserNamePage>();
    ASSERT_NE(names, nullptr);
    names->userNameField()->setText(QStringLiteral("newcomer"));
    next(names->buttonBar());
    ChooseEmailAddressPage *addresses = waitForPage<ChooseEmailAddressPage>();
    ASSERT_NE(addresses, nullptr);
    addresses->emailAddressField()->setText(QStringLiteral("newcomer@example.org"));
    next(addresses->buttonBar());
    ErrorMessageOverlay *message = waitForMessage(addresses);
    ASSERT_NE(message, nullptr);
    // Equal text after rendering shows that nothing in it was taken as markup; the two checks
    // below look for live tags in the raw text.
    EXPECT_EQ(plainText(message->label()->text()), serverText);
    EXPECT_FALSE(message->label()->text().contains(QStringLiteral("<a href")));
    EXPECT_FALSE(message->label()->text().contains(QStringLiteral("<img")));
}

TEST_F(WizardAgainstPeerTest, APasswordRefusedByTheServerIsNamed)
{
    peer->setMessageHandler([&](TlsPeerConnection *connection, const csp::NetworkMessage &message) {
        const int id = static_cast<const csp::Request &>(message).requestId();
        switch (message.type().value()) {
        case csp::NetworkMessageType::UserSelfRegistrationRequirementsRequest:
            // The second flag is false, so the password page follows the name directly.
            connection->sendMessage(csp::UserSelfRegistrationRequirementsResponse(id, true, false));
            break;
        case csp::NetworkMessageType::IsUserNameAvailableRequest:
            connection->sendMessage(csp::IsUserNameAvailableResponse(id, true));
            break;
        case csp::NetworkMessageType::UserSelfRegistrationRequest:
            // The local server would accept the password used here, so the refusal has to be
            // scripted.
            connection->sendMessage(
                csp::UserSelfRegistrationResponse(id, csp::UserSelfRegistrationError::InvalidPassword));
            break;
        default:
            break;
        }
    });
    storeLogin(QStringLiteral("localhost"), peer->port());
    open();
    ChooseUserNamePage *names = waitForPage<ChooseUserNamePage>();
    ASSERT_NE(names, nullptr);
    names->userNameField()->setText(QStringLiteral("newcomer"));
    next(names->buttonBar());
    ChooseUserPasswordPage *passwords = waitForPage<ChooseUserPasswordPage>();
    ASSERT_NE(passwords, nullptr);
    passwords->passwordField()->setText(QStringLiteral("Pass-word_42"));
    next(passwords->buttonBar());
    ErrorMessageOverlay *message = waitForMessage(passwords);
    ASSERT_NE(message, nullptr);
    // The message is the name of the error, since this answer carries no text.
    EXPECT_EQ(plainText(message->label()->text()), QStringLiteral("InvalidPassword"));
    // Without e-mail verification the request carries no address and no code.
    const auto *request = peer->lastConnection()->lastMessage<csp::UserSelfRegistrationRequest>();
    // Null would mean that the peer's last connection holds no registration request, and the
    // checks below read through the pointer.
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->userName(), QStringLiteral("newcomer"));
    EXPECT_EQ(request->password(), QStringLiteral("Pass-word_42"));
    EXPECT_TRUE(request->emailAddress().isEmpty());
    EXPECT_TRUE(request->verificationCode().isEmpty());
}

TEST_F(WizardAgainstPeerTest, AnAnswerOfAnotherTypeChangesNothing)
{
    peer->setMessageHandler([&](TlsPeerConnection *connection, const csp::NetworkMessage &message) {
        const int id = static_cast<const csp::Request &>(message).requestId();
        // The first request gets its proper answer, so the mismatch happens on the name page. The
        // wrong answer there still carries the right request id; its type is the one thing that
        // does not fit.
        if (message.type() == csp::NetworkMessageType::UserSelfRegistrationRequirementsRequest)
            connection->sendMessage(csp::UserSelfRegistrationRequirementsResponse(id, true, false));
        else
            connection->sendMessage(csp::CheckEmailAddressVerificationCodeResponse(id, true));
    });
    storeLogin(QStringLiteral("localhost"), peer->port());
    open();
    ChooseUserNamePage *names = waitForPage<ChooseUserNamePage>();
    ASSERT_NE(names, nullptr);
    names->userNameField()->setText(QStringLiteral("newcomer"));
    testkit::LogCapture log;
    next(names->buttonBar());
    // The request's own overlay explains the failure; after OK the page is as it was.
    QPointer<LoginlessRequestOverlay> overlay = names->findChild<LoginlessRequestOverlay *>();
    ASSERT_FALSE(overlay.isNull());
    ASSERT_TRUE(testkit::waitUntil([&] { return overlay && overlay->findChild<MButton *>(); }, 30000));
    // The overlay itself rejects the answer and gives the reason, before the page could take it
    // for an answer about the name.
    EXPECT_TRUE(plainText(overlay->findChild<QLabel *>()->text()).contains(QStringLiteral("Unexpected response")));
    testkit::leftClick(overlay->findChild<MButton *>());
    ASSERT_TRUE(testkit::waitUntil([&] { return overlay.isNull(); }));
    EXPECT_EQ(page<ChooseUserNamePage>(), names);
    EXPECT_TRUE(names->buttonBar()->nextButton()->isEnabled());
    // The failure must not look like a name that is taken, so nothing may stand under the field.
    EXPECT_TRUE(errorTextOf(names->userNameField()).isEmpty());
}

TEST_F(WizardAgainstPeerTest, ARedirectToAHostWhoseCertificateDoesNotVerifyIsNotFollowed)
{
    // A second listener whose certificate comes from outside the authority added in SetUp.
    TlsPeer untrusted(TestCertificates::instance().untrusted());
    ASSERT_TRUE(untrusted.listen());
    // Scripted before open(), because the first page connects as soon as it is built.
    peer->script().redirect = untrusted.hostPort(QStringLiteral("localhost"));
    storeLogin(QStringLiteral("localhost"), peer->port());
    open();
    ServerHostPortPage *first = page<ServerHostPortPage>();
    ASSERT_NE(first, nullptr);
    QPointer<LoginlessRequestOverlay> overlay = first->findChild<LoginlessRequestOverlay *>();
    ASSERT_FALSE(overlay.isNull());
    ASSERT_TRUE(testkit::waitUntil([&] { return overlay && overlay->findChild<MButton *>(); }, 30000));
    EXPECT_TRUE(plainText(overlay->findChild<QLabel *>()->text()).startsWith(QStringLiteral("Cannot connect")));
    // The redirect target never heard the request.
    EXPECT_TRUE(untrusted.receivedTypes().isEmpty());
    // No encrypted connection was completed either, so the attempt ended during the TLS handshake.
    EXPECT_EQ(untrusted.encryptedCount(), 0);
    // The first peer answered the protocol's handshake with the redirect, so it did not receive
    // the requirements request either.
    EXPECT_EQ(peer->receivedTypes(), QList<short>{csp::NetworkMessageType::HandshakeRequest});
    EXPECT_EQ(page<ServerHostPortPage>(), first);
}

} // namespace
