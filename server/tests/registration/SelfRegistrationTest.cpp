/*
 * Plays the client that has no account yet: it asks whether registration is offered, checks names,
 * has codes mailed and registers, and compares the answers with the server's database, outbox and
 * log. A test calls start() to put a server with the wanted options into the fixture, then mostly
 * uses helpers that send one request on a fresh connection and hand back its typed answer. Codes,
 * request counts and options outlive those connections because the server holds them, so the order
 * of the helper calls in a test matters. Expiry and limits are reached by moving the server's
 * clock, not by sleeping.
 */
#include "DataSyncRequiredEvent.h"
#include "ServerErrorEvent.h"
#include "core/Request.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/LoginRequest.h"
#include "user_registration/IsUserNameAvailableRequest.h"
#include "user_registration/IsUserNameAvailableResponse.h"
#include "user_registration/UserSelfRegistrationRequirementsRequest.h"
#include "user_registration/UserSelfRegistrationRequirementsResponse.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeRequest.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeResponse.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeRequest.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeResponse.h"
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;
using testkit::ServerFixture;
using SendCodeError = csp::SendEmailAddressVerificationCodeError;
using RegistrationError = csp::UserSelfRegistrationError;

namespace {

// Milliseconds, the unit in which the tests advance the server's clock: 15 * Minute is 900000.
constexpr qint64 Minute = 60 * 1000;

// Unset is not the same as Off: it hands the server no option at all, so a stored choice stays in
// force, while Off writes one.
enum class Mode { Unset, Off, Open, Email };

int nextId()
{
    return csp::Request::nextRequestId();
}

// The first flag switches registration on, the second demands a verified address. Unset becomes an
// empty optional instead of a pair of flags, which is how start() tells "leave as stored" from
// "switch off".
std::optional<UserSelfRegistrationOptions> optionsOf(Mode mode)
{
    switch (mode) {
    case Mode::Unset:
        return std::nullopt;
    case Mode::Off:
        return UserSelfRegistrationOptions(false, false);
    case Mode::Open:
        return UserSelfRegistrationOptions(true, false);
    case Mode::Email:
        return UserSelfRegistrationOptions(true, true);
    }
    // The switch returns for all four enumerators; this covers a value outside them, so that
    // control cannot run off the end of the function.
    return std::nullopt;
}

class SelfRegistrationTest : public ::testing::Test
{
protected:
    // May be called repeatedly in one test, each call replacing the server. It returns void
    // because ASSERT_TRUE leaves the enclosing function with a plain return.
    void start(Mode mode, const QString &dataFolder = QString())
    {
        // make_unique below builds the new server before the assignment would destroy the old one.
        // Without this reset both would be alive at once, in one test even on the same data
        // folder.
        server.reset();
        ServerFixture::Settings settings;
        settings.selfRegistration = optionsOf(mode);
        settings.dataFolder = dataFolder;
        server = std::make_unique<ServerFixture>(settings);
        ASSERT_TRUE(server->isRunning()) << server->errorText().toStdString();
    }

    // A connection as the registration wizard makes one: TLS and the handshake, no login.
    std::unique_ptr<ProtocolClient> shakenHands()
    {
        // A null result stands for either a failed connection or an unanswered handshake, so
        // callers have to test the pointer before they send.
        auto client = server->connectClient();
        if (!client)
            return nullptr;
        client->send(csp::HandshakeRequest(nextId(), 21, HostPort(server->host(), server->port()),
                                           csp::NetworkMessageType::all()));
        if (!client->waitFor<csp::HandshakeResponse>())
            return nullptr;
        return client;
    }

    // One request on a connection of its own, and its answer.
    template<typename Response>
    std::optional<Response> ask(const csp::Request &request)
    {
        // The client is destroyed on return, so two calls never share a connection; whatever the
        // server remembers between them is not tied to one. An empty optional means no connection,
        // no handshake or no answer of the expected type.
        auto client = shakenHands();
        if (!client)
            return std::nullopt;
        client->send(request);
        return client->waitFor<Response>();
    }

    std::optional<csp::UserSelfRegistrationRequirementsResponse> requirements()
    {
        return ask<csp::UserSelfRegistrationRequirementsResponse>(csp::UserSelfRegistrationRequirementsRequest(nextId()));
    }

    // A successful call changes the server: it mails a code, replaces the one sent before for the
    // same name and address, and uses up part of the sending limits. The whole response is
    // returned because the tests look at both the error and its text.
    std::optional<csp::SendEmailAddressVerificationCodeResponse> sendCode(const QString &userName,
                                                                        const QString &emailAddress)
    {
        return ask<csp::SendEmailAddressVerificationCodeResponse>(
            csp::SendEmailAddressVerificationCodeRequest(nextId(), userName, emailAddress));
    }

    // A missing answer is recorded as a failure as well as returned as false. Otherwise a lost
    // connection would satisfy the many EXPECT_FALSE(checkCode(...)) lines.
    bool checkCode(const QString &userName, const QString &emailAddress, const QString &code)
    {
        const auto response = ask<csp::CheckEmailAddressVerificationCodeResponse>(
            csp::CheckEmailAddressVerificationCodeRequest(nextId(), userName, emailAddress, code));
        EXPECT_TRUE(response.has_value());
        return response && response->isVerificationCodeValid();
    }

    // Without an answer the result is UnspecifiedError, a value no test here expects from a
    // registration, and the failed expectation is recorded too.
    RegistrationError registration(const QString &userName, const QString &password, const QString &emailAddress,
                                   const QString &code)
    {
        const auto response = ask<csp::UserSelfRegistrationResponse>(
            csp::UserSelfRegistrationRequest(nextId(), userName, password, emailAddress, code));
        EXPECT_TRUE(response.has_value());
        return response ? response->userSelfRegistrationError() : RegistrationError::UnspecifiedError;
    }

    // Compared before and after a request, so a test need not know how many accounts a new server
    // starts with.
    int userCount() { return int(server->querySql(QStringLiteral("SELECT id FROM user")).size()); }

    // Null until start() runs. GoogleTest makes a new fixture object for each test, so no server
    // is carried from one test to the next.
    std::unique_ptr<ServerFixture> server;
};

// Covers three ways an option takes effect: given at the start, changed while the server runs, and
// read back from an earlier run's data folder.
TEST_F(SelfRegistrationTest, RequirementsFollowTheStoredOptions)
{
    // The Unset row runs on a new server with nothing stored, so it pins the default: registration
    // is off.
    const struct
    {
        Mode mode;
        bool isEnabled;
        bool isEmailVerificationRequired;
    } cases[] = {
        {Mode::Unset, false, false},
        {Mode::Off, false, false},
        {Mode::Open, true, false},
        {Mode::Email, true, true},
    };
    for (const auto &c : cases) {
        start(c.mode);
        const auto response = requirements();
        // An enum class has no stream operator, so a failing row is named by its number, from 0
        // for Unset to 3 for Email.
        ASSERT_TRUE(response) << int(c.mode);
        EXPECT_EQ(response->isUserSelfRegistrationEnabled(), c.isEnabled) << int(c.mode);
        EXPECT_EQ(response->isEmailVerificationRequired(), c.isEmailVerificationRequired) << int(c.mode);
    }

    // Changed as the administration would, it applies to the next request...
    server->setSelfRegistration(false, true);
    // The server is still the one from the Email row, so registration goes from on to off here
    // without a restart.
    auto response = requirements();
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->isUserSelfRegistrationEnabled());
    // The stored pair is (false, true), yet the answer is false: while registration is off, the
    // client is not told that a verification is required.
    EXPECT_FALSE(response->isEmailVerificationRequired());

    // ...and a server started without the option keeps what is stored.
    QTemporaryDir folder;
    // The subfolder does not exist yet when the first of the two servers is given its path.
    const QString dataFolder = folder.filePath(QStringLiteral("data"));
    start(Mode::Open, dataFolder);
    // Had the second start written defaults over the stored options, the enabled flag checked
    // below would be false.
    start(Mode::Unset, dataFolder);
    response = requirements();
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->isUserSelfRegistrationEnabled());
    EXPECT_FALSE(response->isEmailVerificationRequired());
    // The local folder is deleted at the end of the test body, before the fixture's member is
    // destroyed, so the server has to be gone first.
    server.reset();
}

TEST_F(SelfRegistrationTest, NameAvailabilityIgnoresLetterCaseAndChecksTheName)
{
    start(Mode::Email);
    // A name is unavailable when it is taken, in whatever letter case, or when it could not be
    // registered at all: with a space, empty or over 128 characters. The last two rows sit on
    // either side of that limit.
    const struct
    {
        QString name;
        bool isAvailable;
    } cases[] = {
        {QStringLiteral("alice"), false},
        {QStringLiteral("ALICE"), false},
        {QStringLiteral("Admin"), false},
        {QStringLiteral("newcomer"), true},
        {QStringLiteral("two words"), false},
        {QString(), false},
        {QString(129, u'a'), false},
        {QString(128, u'a'), true},
    };
    // The eight rows and the request after them make nine, well below the thirty per source after
    // which the server closes connections.
    for (const auto &c : cases) {
        const auto response =
            ask<csp::IsUserNameAvailableResponse>(csp::IsUserNameAvailableRequest(nextId(), c.name));
        ASSERT_TRUE(response) << c.name.toStdString();
        EXPECT_EQ(response->isUserNameAvailable(), c.isAvailable) << c.name.toStdString();
    }
    // Also while self-registration is off: the client learns of that from the requirements.
    server->setSelfRegistration(false, false);
    const auto response =
        ask<csp::IsUserNameAvailableResponse>(csp::IsUserNameAvailableRequest(nextId(), QStringLiteral("newcomer")));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->isUserNameAvailable());
}

TEST_F(SelfRegistrationTest, ASelfRegisteringConnectionMaySendNothingElse)
{
    start(Mode::Open);
    // Factories, not finished messages: the three have different types and share only the base
    // class, and each takes its id when it is about to be sent.
    const std::function<std::unique_ptr<csp::NetworkMessage>()> followUps[] = {
        [] {
            return std::make_unique<csp::LoginRequest>(nextId(), QStringLiteral("alice"), QStringLiteral("x"),
                                                       ClientType::currentType(), QString(), true);
        },
        [] { return std::make_unique<csp::InitConnectionRequest>(nextId(), QByteArray()); },
        [] { return std::make_unique<csp::TcpPingRequest>(nextId(), 0, 0); },
    };
    for (const auto &followUp : followUps) {
        // A new connection for each message, since the server is expected to close the one before.
        auto client = shakenHands();
        ASSERT_TRUE(client);
        // More self-registration requests are fine.
        for (int i = 0; i < 2; ++i) {
            client->send(csp::UserSelfRegistrationRequirementsRequest(nextId()));
            ASSERT_TRUE(client->waitFor<csp::UserSelfRegistrationRequirementsResponse>());
        }
        // Kept in a variable so that its type can be named if the server leaves the connection
        // open.
        const auto message = followUp();
        client->send(*message);
        EXPECT_TRUE(client->waitForDisconnected()) << message->type().name().toStdString();
    }
    // The login among the messages must not have gone through either. This is polled, because the
    // client seeing the close does not mean the server has finished its own bookkeeping.
    EXPECT_TRUE(testkit::waitUntil([&] { return server->loggedInConnectionCount() == 0; }));
}

// Takes a connection through the two states in which registration is not served, before the
// handshake and after a login. The first costs the client its connection, the second does not.
TEST_F(SelfRegistrationTest, OnlyAConnectionThatShookHandsAndIsNotLoggedInIsAnswered)
{
    start(Mode::Open);
    // Before the handshake the connection is closed.
    auto raw = server->connectClient();
    ASSERT_TRUE(raw);
    raw->send(csp::UserSelfRegistrationRequirementsRequest(nextId()));
    EXPECT_TRUE(raw->waitForDisconnected());

    // A logged-in connection is refused and stays.
    testkit::LogCapture log;
    // The log capture is already in place, so the reason logged for the refusal further down is
    // caught.
    auto alice = server->loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    alice->send(csp::UserSelfRegistrationRequest(nextId(), QStringLiteral("newcomer"), QStringLiteral("Secret-1"),
                                                 QString(), QString()));
    // Its response carries no error on the wire: the refusal comes as a server error.
    const auto refusal = alice->waitFor<csp::ServerErrorEvent>();
    ASSERT_TRUE(refusal);
    // Looked up after the server error has arrived: the refusal must not come with a registration
    // response that the client could take for success.
    EXPECT_FALSE(alice->hasQueued(csp::NetworkMessageType::UserSelfRegistrationResponse));
    EXPECT_TRUE(log.anyContains(QStringLiteral("Not available on a logged-in connection.")));
    // An exchange on the same connection shows that it still works after the refusal.
    EXPECT_TRUE(alice->roundTrip());
    EXPECT_TRUE(server->querySql(QStringLiteral("SELECT id FROM user WHERE name = 'newcomer'")).isEmpty());
}

TEST_F(SelfRegistrationTest, ASelfRegisteringConnectionIsClosedFifteenSecondsAfterItOpened)
{
    start(Mode::Open);
    auto client = shakenHands();
    ASSERT_TRUE(client);
    client->send(csp::UserSelfRegistrationRequirementsRequest(nextId()));
    ASSERT_TRUE(client->waitFor<csp::UserSelfRegistrationRequirementsResponse>());

    // One millisecond short of the limit the connection stays; the single millisecond added below
    // reaches exactly 15000 and closes it, so the limit itself already counts as too long.
    server->clock().advance(15000 - 1);
    // The check is called directly, so that it judges the connection by the clock just moved.
    server->dropIdleConnections();
    EXPECT_TRUE(client->receivesNothingWithin(100));
    EXPECT_EQ(server->connectionCount(), 1);
    server->clock().advance(1);
    server->dropIdleConnections();
    EXPECT_TRUE(client->waitForDisconnected());
}

// Follows one registration from end to end: mailed code, check, account, stored row and login. The
// steps depend on each other, as the code mailed first is used until the registration spends it.
TEST_F(SelfRegistrationTest, EmailVerifiedRegistrationCreatesAnAccountThatLogsIn)
{
    start(Mode::Email);
    // Logged in before the registration, so that this session is there to be told about the new
    // user.
    auto admin = server->loggedInClient(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    const QString address = QStringLiteral("New.Comer@Example.org");
    const QString password = QStringLiteral("Pass-word_42");

    const auto sent = sendCode(QStringLiteral("newcomer"), address);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->sendEmailAddressVerificationCodeError(), SendCodeError::NoError);
    EXPECT_TRUE(sent->errorString().isEmpty());

    // One mail, readable by the server's user only, to the address, with the code.
    const QStringList mails = server->outboxMails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails.first().startsWith(QStringLiteral("To: ") + address + QStringLiteral("\r\n")));
    const QString code = server->latestVerificationCode();
    // The code is handled as text throughout, because a number would lose leading zeros: "000042"
    // has to keep its six digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{6}$")).match(code).hasMatch()) << code.toStdString();
    const QDir outbox(server->dataFolder() + QStringLiteral("/outbox"));
    const QFileInfoList files = outbox.entryInfoList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // Owner, group and others (Qt's "user" bits repeat the owner's for the owner).
    const auto modeBits = [](QFileDevice::Permissions permissions) { return int(permissions) & 0x7077; };
    // ReadOwner (0x4000) and WriteOwner (0x2000) make 0x6000, mode 0600. A file its group could
    // read too would give 0x6040 and fail. The folder also needs ExeOwner (0x1000) to be entered,
    // which makes 0x7000, mode 0700.
    EXPECT_EQ(modeBits(files.first().permissions()), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(modeBits(QFileInfo(outbox.path()).permissions()),
              int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // Differs from the real code whatever that is: if the server happened to draw "000000", the
    // wrong one becomes "000001".
    const QString wrong = code == QStringLiteral("000000") ? QStringLiteral("000001") : QStringLiteral("000000");
    EXPECT_FALSE(checkCode(QStringLiteral("newcomer"), address, wrong));
    // The address in another letter case is the same address.
    EXPECT_TRUE(checkCode(QStringLiteral("newcomer"), address.toLower(), code));
    // A code belongs to a name and an address together, so another name cannot use it.
    EXPECT_FALSE(checkCode(QStringLiteral("somebody"), address, code));

    // The successful check above did not spend the code; the registration still accepts it, and
    // only afterwards does the same check fail.
    EXPECT_EQ(registration(QStringLiteral("newcomer"), password, address, code), RegistrationError::NoError);
    EXPECT_TRUE(admin->waitFor<csp::DataSyncRequiredEvent>(20000).has_value());

    // A salted hash and the address are stored; the code is spent.
    const auto rows = server->querySql(
        QStringLiteral("SELECT password_hash, email_address, is_administrator FROM user WHERE name = 'newcomer'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0][0].toString().startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_FALSE(rows[0][0].toString().contains(password));
    // The address is stored as typed, capitals included, although letter case is ignored when
    // addresses are compared.
    EXPECT_EQ(rows[0][1].toString(), address);
    EXPECT_EQ(rows[0][2].toInt(), 0);
    EXPECT_FALSE(checkCode(QStringLiteral("newcomer"), address, code));

    // The client gets the server's CA certificate for the TLS connection and takes the ordinary
    // login path, which shows that the stored hash matches the password.
    ProtocolClient newcomer({server->caCertificate()});
    ASSERT_TRUE(newcomer.connectToServer(server->host(), server->port()));
    const auto login = newcomer.login(QStringLiteral("newcomer"), password);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status(), LoginResponseStatus::Success);
}

TEST_F(SelfRegistrationTest, OpenRegistrationNeedsNoAddressAndMailsNothing)
{
    start(Mode::Open);
    const auto sent = sendCode(QStringLiteral("newcomer"), QStringLiteral("newcomer@example.org"));
    ASSERT_TRUE(sent);
    // Asking for a code is an error here, not a silent success, so a client cannot be left waiting
    // for a mail that is not sent.
    EXPECT_EQ(sent->sendEmailAddressVerificationCodeError(), SendCodeError::EmailAddressVerificationDisabled);
    EXPECT_FALSE(sent->errorString().isEmpty());

    EXPECT_EQ(registration(QStringLiteral("newcomer"), QStringLiteral("Pass-word_42"), QString(), QString()),
              RegistrationError::NoError);
    EXPECT_TRUE(server->outboxMails().isEmpty());
    ProtocolClient newcomer({server->caCertificate()});
    ASSERT_TRUE(newcomer.connectToServer(server->host(), server->port()));
    const auto login = newcomer.login(QStringLiteral("newcomer"), QStringLiteral("Pass-word_42"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status(), LoginResponseStatus::Success);
}

TEST_F(SelfRegistrationTest, RegistrationRefusalsStoreNothing)
{
    // The two Email rows differ in withCode: the first sends neither address nor code, the second
    // a real address with a wrong code. "Alice" collides with the existing "alice", and a taken
    // name is reported as InvalidUserName here, not as a separate error.
    const struct
    {
        Mode mode;
        const char *userName;
        QString password;
        bool withCode;
        RegistrationError expected;
    } cases[] = {
        {Mode::Off, "newcomer", QStringLiteral("Pass-word_42"), false, RegistrationError::UserSelfRegistrationDisabled},
        {Mode::Open, "Alice", QStringLiteral("Pass-word_42"), false, RegistrationError::InvalidUserName},
        {Mode::Open, "two words", QStringLiteral("Pass-word_42"), false, RegistrationError::InvalidUserName},
        {Mode::Open, "", QStringLiteral("Pass-word_42"), false, RegistrationError::InvalidUserName},
        {Mode::Open, "newcomer", QStringLiteral("with space"), false, RegistrationError::InvalidPassword},
        {Mode::Open, "newcomer", QString(), false, RegistrationError::InvalidPassword},
        {Mode::Open, "newcomer", QString(129, u'p'), false, RegistrationError::InvalidPassword},
        {Mode::Open, "newcomer", QStringLiteral("p\u00e4ss"), false, RegistrationError::InvalidPassword},
        {Mode::Email, "newcomer", QStringLiteral("Pass-word_42"), false, RegistrationError::EmailAddressVerificationFailed},
        {Mode::Email, "newcomer", QStringLiteral("Pass-word_42"), true, RegistrationError::EmailAddressVerificationFailed},
    };
    const QString address = QStringLiteral("newcomer@example.org");
    for (const auto &c : cases) {
        // A new server for each row, so that codes and request counts of one row cannot influence
        // the next.
        start(c.mode);
        const int before = userCount();
        // A wrong code: the right one is mailed but another is sent.
        QString code;
        if (c.withCode) {
            ASSERT_TRUE(sendCode(QString::fromLatin1(c.userName), address));
            // Picks a code that is certain to differ from the mailed one: "111111", or "222222" if
            // the server drew just that.
            code = server->latestVerificationCode() == QStringLiteral("111111") ? QStringLiteral("222222")
                                                                                 : QStringLiteral("111111");
        }
        EXPECT_EQ(registration(QString::fromLatin1(c.userName), c.password, c.withCode ? address : QString(), code),
                  c.expected)
            << c.userName << " " << c.password.toStdString();
        EXPECT_EQ(userCount(), before);
    }
}

TEST_F(SelfRegistrationTest, CodeSendingRefusalsExplainThemselvesAndMailNothing)
{
    start(Mode::Email);
    ASSERT_TRUE(server->runSql(QStringLiteral("UPDATE user SET email_address = 'bob@example.org' WHERE name = 'bob'")));
    // "newcomer@localhost" has no dot in its domain. The address with the line break would end the
    // "To:" line of a mail and start a header line of its own, so it has to be refused before a
    // mail is written.
    const struct
    {
        Mode mode;
        const char *userName;
        const char *address;
        SendCodeError expected;
    } cases[] = {
        {Mode::Off, "newcomer", "newcomer@example.org", SendCodeError::UserSelfRegistrationDisabled},
        {Mode::Open, "newcomer", "newcomer@example.org", SendCodeError::EmailAddressVerificationDisabled},
        {Mode::Email, "BOB", "newcomer@example.org", SendCodeError::UsernameIsAlreadyInUse},
        {Mode::Email, "newcomer", "BOB@Example.org", SendCodeError::EmailAddressIsAlreadyInUse},
        {Mode::Email, "newcomer", "newcomer@localhost", SendCodeError::UnspecifiedError},
        {Mode::Email, "newcomer", "a@b.org\r\nBcc: x@y.org", SendCodeError::UnspecifiedError},
        {Mode::Email, "two words", "newcomer@example.org", SendCodeError::UnspecifiedError},
    };
    for (const auto &c : cases) {
        // One server serves all rows and only its options change: Off gives (false, false), Open
        // (true, false), Email (true, true). That lets the single outbox check at the end cover
        // every row.
        server->setSelfRegistration(c.mode != Mode::Off, c.mode == Mode::Email);
        const auto response = sendCode(QString::fromLatin1(c.userName), QString::fromLatin1(c.address));
        ASSERT_TRUE(response) << c.userName << " " << c.address;
        EXPECT_EQ(response->sendEmailAddressVerificationCodeError(), c.expected) << c.userName << " " << c.address;
        EXPECT_FALSE(response->errorString().isEmpty());
    }
    EXPECT_TRUE(server->outboxMails().isEmpty());
}

TEST_F(SelfRegistrationTest, CodesExpireAfterFifteenMinutesAndAfterFiveWrongTries)
{
    start(Mode::Email);
    const QString name = QStringLiteral("newcomer");
    const QString address = QStringLiteral("newcomer@example.org");
    ASSERT_TRUE(sendCode(name, address));
    QString code = server->latestVerificationCode();
    // At 899999 ms the code is still good; the next millisecond makes it 900000 and the code has
    // expired, for a check and for a registration alike.
    server->clock().advance(15 * Minute - 1);
    EXPECT_TRUE(checkCode(name, address, code));
    server->clock().advance(1);
    EXPECT_FALSE(checkCode(name, address, code));
    EXPECT_EQ(registration(name, QStringLiteral("Pass-word_42"), address, code),
              RegistrationError::EmailAddressVerificationFailed);

    // A new code replaces the old one; five wrong tries spend it.
    ASSERT_TRUE(sendCode(name, address));
    // Saved before the variable is overwritten, to show below that the replaced code no longer
    // works.
    const QString old = code;
    code = server->latestVerificationCode();
    // Two draws may give the same six digits. The old code would then be the valid one, so this
    // try is left out and the loop below makes one more.
    if (old != code)
        EXPECT_FALSE(checkCode(name, address, old));
    const QString wrong = code == QStringLiteral("999999") ? QStringLiteral("999998") : QStringLiteral("999999");
    // Brings the wrong tries to four either way: the old code plus i = 1 to 3, or i = 0 to 3 if
    // the codes are equal. The right code still passes then without resetting the count, and one
    // more wrong try, the fifth, spends it.
    for (int i = old != code ? 1 : 0; i < 4; ++i)
        EXPECT_FALSE(checkCode(name, address, wrong));
    EXPECT_TRUE(checkCode(name, address, code));
    EXPECT_FALSE(checkCode(name, address, wrong));
    EXPECT_FALSE(checkCode(name, address, code));
}

TEST_F(SelfRegistrationTest, CodeRequestsAreLimitedPerAddressAndPerSource)
{
    start(Mode::Email);
    const auto sendError = [this](const QString &name, const QString &address) {
        // The fallback equals the error expected at the limits, so the recorded failure is what
        // keeps a missing answer from passing as a refusal.
        const auto response = sendCode(name, address);
        EXPECT_TRUE(response);
        return response ? response->sendEmailAddressVerificationCodeError() : SendCodeError::UnspecifiedError;
    };
    const QString address = QStringLiteral("newcomer@example.org");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sendError(QStringLiteral("newcomer"), address), SendCodeError::NoError) << i;
    // The same address in another letter case, and for another name, counts too.
    EXPECT_EQ(sendError(QStringLiteral("other"), address.toUpper()), SendCodeError::UnspecifiedError);
    // The fourth request was refused and mailed nothing, so the outbox still holds three.
    EXPECT_EQ(server->outboxMails().size(), 3);

    // Ten codes per source within the window, whatever the addresses.
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(sendError(QStringLiteral("newcomer"), QStringLiteral("user%1@example.org").arg(i)),
                  SendCodeError::NoError)
            << i;
    // This address is new, so only the limit per source can refuse it. Three codes to the first
    // address and seven to user3 to user9 make ten, which also shows that the refused request in
    // between did not count.
    EXPECT_EQ(sendError(QStringLiteral("newcomer"), QStringLiteral("user10@example.org")),
              SendCodeError::UnspecifiedError);
    EXPECT_EQ(server->outboxMails().size(), 10);

    // Moves past the window of both limits at once: the first address, which had used up its three
    // codes, is served again.
    server->clock().advance(15 * Minute);
    EXPECT_EQ(sendError(QStringLiteral("newcomer"), address), SendCodeError::NoError);
}

TEST_F(SelfRegistrationTest, RequestsPerSourceAreLimitedByClosingTheConnection)
{
    start(Mode::Open);
    auto client = shakenHands();
    ASSERT_TRUE(client);
    // Thirty requests are answered on one connection; the next one gets no error response but a
    // closed connection.
    for (int i = 0; i < 30; ++i) {
        client->send(csp::IsUserNameAvailableRequest(nextId(), QStringLiteral("user%1").arg(i)));
        ASSERT_TRUE(client->waitFor<csp::IsUserNameAvailableResponse>()) << i;
    }
    client->send(csp::IsUserNameAvailableRequest(nextId(), QStringLiteral("one-more")));
    EXPECT_TRUE(client->waitForDisconnected());
    // Other connections from the address too, until the window ends.
    auto other = shakenHands();
    // The handshake still succeeds while the limit is in force; it is the registration request
    // that gets the connection closed. It is of another type than the thirty before it, so the
    // types share one count.
    ASSERT_TRUE(other);
    other->send(csp::UserSelfRegistrationRequirementsRequest(nextId()));
    EXPECT_TRUE(other->waitForDisconnected());

    server->clock().advance(Minute);
    EXPECT_TRUE(requirements().has_value());
}

TEST_F(SelfRegistrationTest, AFullOutboxRefusesToMailMore)
{
    start(Mode::Email);
    const QString outbox = server->dataFolder() + QStringLiteral("/outbox");
    // No mail has been sent yet, so the test creates the folder itself.
    ASSERT_TRUE(QDir().mkpath(outbox));
    // The files are empty, so it is their number that fills the outbox, not their size. Each is
    // closed when its QFile goes out of scope.
    for (int i = 0; i < 1000; ++i) {
        QFile file(QStringLiteral("%1/0-%2.eml").arg(outbox).arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto response = sendCode(QStringLiteral("newcomer"), QStringLiteral("newcomer@example.org"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->sendEmailAddressVerificationCodeError(), SendCodeError::EmailSendingError);
    // The error text goes to a client without an account and must not tell it where the server
    // keeps its files.
    EXPECT_FALSE(response->errorString().contains(outbox));
    // Still a thousand: no mail was added, and none was removed to make room.
    EXPECT_EQ(QDir(outbox).entryList(QDir::Files).size(), 1000);
}

} // namespace
