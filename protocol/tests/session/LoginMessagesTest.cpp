/*
 * Pins the wire form, the debug text and the fallbacks of the login, logout and token renewal
 * messages. The constants at the top stand for a password, tokens and a session id, and the tests
 * use them both as field values and as texts that must not show up in logs or debug output. Other
 * tests shorten a full list to act as an older sender, put unknown numbers into it, or let a
 * request create its own error response.
 */
#include "SessionTestSupport.h"

#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "handshake_login_logout/LoginResponseStatus.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "handshake_login_logout/LogoutResponse.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// Has no closing bracket, because most of the responses below add fields of their own after the
// error.
const QString kNoError = QStringLiteral("m_requestId=%1, m_error=ResponseError[m_errorCode=0, m_errorText=]");
// The four values are 14, 16, 21 and 40 bytes or characters long. As the lengths differ, a number
// in a debug text or log line shows which value it belongs to.
const QString kPassword = QStringLiteral("hunter2-Secret");
const QString kDeviceToken = QStringLiteral("device-token-XYZ");
const QByteArray kSessionId("session-id-0123456789");
const QByteArray kWebApiToken(40, 'T');

TEST(LoginMessages, RoundTrip)
{
    // The debug text gives the device token, session id and access token only as lengths (16, 21
    // and 40) and leaves the password out. The refused login still prints error code 0: a refusal
    // is told by the status, and a caller that looked only at the error would miss it.
    runAll({
        roundTrip("login request", LoginRequest(7, "alice", kPassword, ClientType::LinuxDesktop, kDeviceToken, true),
                  NetworkMessageType::LoginRequest,
                  "LoginRequest[requestId()=7, m_userName=alice, m_clientType.name()=LinuxDesktop, "
                  "m_clientDeviceToken=16, m_isClientSignedByProductionCertificate=true]"),
        roundTrip("login request without token", LoginRequest(8, "bob", QString(), ClientType::Web, QString(), false),
                  NetworkMessageType::LoginRequest,
                  "LoginRequest[requestId()=8, m_userName=bob, m_clientType.name()=Web, m_clientDeviceToken=0, "
                  "m_isClientSignedByProductionCertificate=false]"),
        roundTrip("login success", LoginResponse(7, LoginResponseStatus::Success, kSessionId, 42, true),
                  NetworkMessageType::LoginResponse,
                  "LoginResponse[" + kNoError.arg(7)
                      + ", m_status.name()=Success, m_userSessionId=21, m_userId=42, m_isCloudModeEnabled=true]"),
        roundTrip("login refused", LoginResponse(9, LoginResponseStatus::InvalidPasswordError, QByteArray(), 0, false),
                  NetworkMessageType::LoginResponse,
                  "LoginResponse[" + kNoError.arg(9)
                      + ", m_status.name()=InvalidPasswordError, m_userSessionId=0, m_userId=0, "
                        "m_isCloudModeEnabled=false]"),
        roundTrip("logout request", LogoutRequest(10), NetworkMessageType::LogoutRequest,
                  "LogoutRequest[requestId()=10]"),
        roundTrip("logout response", LogoutResponse(10, ResponseError()), NetworkMessageType::LogoutResponse,
                  "LogoutResponse[" + kNoError.arg(10) + "]"),
        roundTrip("logout refused", LogoutResponse(11, ResponseError("not logged in")), NetworkMessageType::LogoutResponse,
                  "LogoutResponse[m_requestId=11, m_error=ResponseError[m_errorCode=1, m_errorText=not logged in]]"),
        roundTrip("renew token request", RenewWebApiAccessTokenRequest(12, 77, -1),
                  NetworkMessageType::RenewWebApiAccessTokenRequest,
                  "RenewWebApiAccessTokenRequest[requestId()=12, m_targetUserId=77, m_expireUtcInMillis=-1]"),
        roundTrip("renew token response", RenewWebApiAccessTokenResponse(12, kWebApiToken),
                  NetworkMessageType::RenewWebApiAccessTokenResponse,
                  "RenewWebApiAccessTokenResponse[" + kNoError.arg(12) + ", m_webApiAccessToken=40]"),
    });
}

TEST(LoginMessages, NullMessages)
{
    EXPECT_EQ(LoginRequest().toString(), "LoginRequest[Null]");
    EXPECT_EQ(LoginRequest().clientType(), ClientType::Unknown);
    const LoginResponse response;
    // A null response must not report the zero value, because 0 is Success.
    EXPECT_EQ(response.status(), LoginResponseStatus::UnknownError);
    EXPECT_EQ(response.userId(), 0);
    EXPECT_FALSE(response.isCloudModeEnabled());
    EXPECT_EQ(RenewWebApiAccessTokenRequest().toString(), "RenewWebApiAccessTokenRequest[Null]");
}

// A wrong element type anywhere fails the whole read, even in the optional tail such as the
// production flag at index 5. Numbers are not converted, so a client type sent as Int32 in place
// of Int8 is refused. In the rows with a secret, the last argument is that secret in the form in
// which it could be printed: plain text for a String, hex for a ByteArray. Lists without secrets
// are expected in full through wrongArgs.
TEST(LoginMessages, MalformedArguments)
{
    // Messages with a password, token or session id log element types and lengths only.
    runAll({
        malformed<LoginRequest>("no password", Args().i32(1).str("alice"), "Wrong args: \"[Int32, String(5)]\""),
        malformed<LoginRequest>("password as ByteArray", Args().i32(1).str("alice").bytes(kPassword.toUtf8()),
                                "Wrong args: \"[Int32, String(5), ByteArray(14)]\"", kPassword.toUtf8().toHex()),
        malformed<LoginRequest>("client type as Int32",
                                Args().i32(1).str("alice").str(kPassword).i32(3).str(kDeviceToken),
                                "Wrong args: \"[Int32, String(5), String(14), Int32, String(16)]\"", kPassword),
        malformed<LoginRequest>("token as ByteArray",
                                Args().i32(1).str("alice").str(kPassword).i8(3).bytes(kDeviceToken.toUtf8()),
                                "Wrong args: \"[Int32, String(5), String(14), Int8, ByteArray(16)]\"", kPassword),
        malformed<LoginRequest>("production flag as Int32",
                                Args().i32(1).str("alice").str(kPassword).i8(3).str(kDeviceToken).i32(1),
                                "Wrong args: \"[Int32, String(5), String(14), Int8, String(16), Int32]\"", kDeviceToken),
        malformed<LoginResponse>("no session id", Args().i32(1).i8(0), "Wrong args: \"[Int32, Int8]\""),
        malformed<LoginResponse>("status as Int32", Args().i32(1).i32(0).bytes(kSessionId),
                                 "Wrong args: \"[Int32, Int32, ByteArray(21)]\"", kSessionId.toHex()),
        malformed<LoginResponse>("user id as Int32", Args().i32(1).i8(0).bytes(kSessionId).i32(42),
                                 "Wrong args: \"[Int32, Int8, ByteArray(21), Int32]\"", kSessionId.toHex()),
        malformed<LoginResponse>("cloud mode as Int8", Args().i32(1).i8(0).bytes(kSessionId).i64(42).i8(1),
                                 "Wrong args: \"[Int32, Int8, ByteArray(21), Int64, Int8]\"", kSessionId.toHex()),
        malformed<LogoutRequest>("empty", ArgList(), wrongArgs(ArgList())),
        malformed<LogoutRequest>("request id as Int64", Args().i64(1), wrongArgs(Args().i64(1))),
        malformed<LogoutResponse>("no error", Args().i32(1), wrongArgs(Args().i32(1))),
        malformed<RenewWebApiAccessTokenRequest>("no expiry", Args().i32(1).i64(77), wrongArgs(Args().i32(1).i64(77))),
        malformed<RenewWebApiAccessTokenRequest>("expiry as Int32", Args().i32(1).i64(77).i32(-1),
                                                 wrongArgs(Args().i32(1).i64(77).i32(-1))),
        malformed<RenewWebApiAccessTokenResponse>("no token", Args().i32(1), "Wrong args: \"[Int32]\""),
        malformed<RenewWebApiAccessTokenResponse>("token as String", Args().i32(1).str("tok-abc"),
                                                  "Wrong args: \"[Int32, String(7)]\"", "tok-abc"),
    });
}

TEST(LoginMessages, OlderLoginRequestsLackClientTypeTokenAndFlag)
{
    // The flag is false here because a missing flag reads as true. Only the read of all six
    // elements can therefore give false, which shows where the value came from.
    const ArgList full = LoginRequest(3, "alice", kPassword, ClientType::Android, kDeviceToken, false).toArgs();
    struct Case
    {
        // How many leading elements of the full list are kept.
        int size;
        ClientType clientType;
        QString token;
        bool isProduction;
    };
    // Client type and device token are taken up only as a pair, from five elements on. With four,
    // the Android type is present but the result stays Unknown, and even a String in its place
    // does no harm.
    const Case cases[] = {
        {3, ClientType::Unknown, QString(), true},
        {4, ClientType::Unknown, QString(), true}, // the fourth element is not looked at
        {5, ClientType::Android, kDeviceToken, true},
        {6, ClientType::Android, kDeviceToken, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        // The read must also stay quiet: a shorter list from an older sender is not an error.
        const LoginRequest read = readQuietly<LoginRequest>(prefix(full, c.size));
        EXPECT_EQ(read.requestId(), 3);
        EXPECT_EQ(read.userName(), "alice");
        EXPECT_EQ(read.password(), kPassword);
        EXPECT_EQ(read.clientType(), c.clientType);
        EXPECT_EQ(read.clientDeviceToken(), c.token);
        EXPECT_EQ(read.isClientSignedByProductionCertificate(), c.isProduction);
    }
    // Four elements whose fourth is of any type: still not looked at.
    EXPECT_EQ(readQuietly<LoginRequest>(Args().i32(1).str("a").str("b").str("x")).clientType(), ClientType::Unknown);
}

TEST(LoginMessages, UnknownNumbersReadAsTheFallback)
{
    // The number 9 is of the right element type but names no client type. The read goes on with
    // Unknown and logs the number, so a new kind of client can still log in.
    const LoginRequest request = readQuietly<LoginRequest>(
        Args().i32(1).str("alice").str(kPassword).i8(9).str(""), {"Unexpected intValue: 9"});
    EXPECT_EQ(request.clientType(), ClientType::Unknown);

    // The highest known status is 11, so 12 is the first number past the end.
    const LoginResponse response =
        readQuietly<LoginResponse>(Args().i32(1).i8(12).bytes(kSessionId), {"Unexpected value: 12"});
    EXPECT_EQ(response.status(), LoginResponseStatus::UnknownError);
}

TEST(LoginMessages, LoginResponseUserIdAndCloudModeAreOptional)
{
    const LoginResponse three = readQuietly<LoginResponse>(Args().i32(5).i8(0).bytes(kSessionId));
    EXPECT_EQ(three.status(), LoginResponseStatus::Success);
    EXPECT_EQ(three.userSessionId(), kSessionId);
    // A missing user id reads as -1, whereas a null response and an error response give 0.
    EXPECT_EQ(three.userId(), -1);
    // Cloud mode counts as off unless the sender says otherwise.
    EXPECT_FALSE(three.isCloudModeEnabled());
    EXPECT_FALSE(three.error().hasError());

    const LoginResponse four = readQuietly<LoginResponse>(Args().i32(5).i8(0).bytes(kSessionId).i64(42));
    // The user id can be present without the cloud flag; the two are not a pair like client type
    // and token in the request.
    EXPECT_EQ(four.userId(), 42);
    EXPECT_FALSE(four.isCloudModeEnabled());
}

TEST(LoginMessages, ErrorResponses)
{
    const QSharedPointer<Response> loginError = NetworkMessage::createErrorResponse(
        LoginRequest(4, "alice", kPassword, ClientType::LinuxDesktop, QString(), true), ResponseError("down"));
    // The request decides the class of the response. The pointer is checked before use, because a
    // failed cast gives null.
    const auto *login = dynamic_cast<LoginResponse *>(loginError.data());
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->isNull());
    // The error stays with this object. What goes out is status 3 with empty fields, so the
    // receiver sees UnknownError and never the text "down".
    EXPECT_EQ(login->error(), ResponseError("down"));
    EXPECT_EQ(login->status(), LoginResponseStatus::UnknownError);
    EXPECT_EQ(login->userId(), 0);
    // No error element on the wire.
    EXPECT_EQ(login->toArgs(), Args().i32(4).i8(3).bytes({}).i64(0).b(false));

    const QSharedPointer<Response> logoutError =
        NetworkMessage::createErrorResponse(LogoutRequest(5), ResponseError("no"));
    ASSERT_TRUE(dynamic_cast<LogoutResponse *>(logoutError.data()));
    // A logout response has no status of its own, so the error is its only sign of failure.
    EXPECT_EQ(logoutError->error(), ResponseError("no"));
}

TEST(LoginMessages, StatusNamesAndExplanations)
{
    // Ends the explanations of the statuses 8 to 11, after a line break.
    const QString contact = QStringLiteral("\nContact your Administrator to resolve this issue");
    struct Case
    {
        LoginResponseStatus::Value value;
        int number;
        const char *name;
        QString explanation;
    };
    // The numbers are part of the wire form and must not shift. There is no status 7, which is why
    // the table jumps from 6 to 8; the checks after the loop use that gap.
    const Case cases[] = {
        {LoginResponseStatus::Success, 0, "Success", "Login successful"},
        {LoginResponseStatus::NoSuchUserError, 1, "NoSuchUserError", "No such user"},
        {LoginResponseStatus::InvalidPasswordError, 2, "InvalidPasswordError", "Invalid password"},
        {LoginResponseStatus::UnknownError, 3, "UnknownError", "Unknown error"},
        {LoginResponseStatus::AccountIsNotActiveError, 4, "AccountIsNotActiveError", "Account is not active"},
        {LoginResponseStatus::DirectoryServerInvalidCredentialsError, 5, "DirectoryServerInvalidCredentialsError",
         "Invalid User credentials (Directory server)"},
        {LoginResponseStatus::DirectoryServerUnavailableError, 6, "DirectoryServerUnavailableError",
         "Directory server unavailable"},
        {LoginResponseStatus::DirectoryServerMisconfigurationError, 8, "DirectoryServerMisconfigurationError",
         "Directory server is misconfigured" + contact},
        {LoginResponseStatus::DirectoryServerDuplicateUsersError, 9, "DirectoryServerDuplicateUsersError",
         "User have duplicates on Directory server" + contact},
        {LoginResponseStatus::DirectoryServerUserSearchError, 10, "DirectoryServerUserSearchError",
         "User search on Directory server has failed" + contact},
        {LoginResponseStatus::DirectoryServerUnsupportedUserNameError, 11, "DirectoryServerUnsupportedUserNameError",
         "Unsupported format of User name" + contact},
    };
    // One capture serves the whole test. It must still be empty after the table, so that the list
    // at the end holds just the lines of the four calls in between, in call order.
    testkit::LogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row checks the number, the name and the explanation of the same value, so a mix-up
        // between two neighbouring statuses shows up.
        EXPECT_EQ(LoginResponseStatus::fromInt(c.number), LoginResponseStatus(c.value));
        EXPECT_EQ(LoginResponseStatus(c.value).name(), c.name);
        EXPECT_EQ(LoginResponseStatus(c.value).explanationText(), c.explanation);
    }
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());

    // The gap and a negative number both give UnknownError, and each logs one line.
    EXPECT_EQ(LoginResponseStatus::fromInt(7), LoginResponseStatus::UnknownError);
    EXPECT_EQ(LoginResponseStatus::fromInt(-1), LoginResponseStatus::UnknownError);
    // The cast puts a number into the status that fromInt() would have replaced. Name and
    // explanation then both fall back to the digits, and each logs its own line, which says
    // m_value where fromInt() says value.
    const LoginResponseStatus outside(LoginResponseStatus::Value(7));
    EXPECT_EQ(outside.name(), "7");
    EXPECT_EQ(outside.explanationText(), "7");
    EXPECT_EQ(log.messages(QtCriticalMsg), (QStringList{"Unexpected value: 7", "Unexpected value: -1",
                                                        "Unexpected m_value: 7", "Unexpected m_value: 7"}));
}

TEST(LoginMessages, SecretsStayOutOfDebugTexts)
{
    // One text for each message class here that holds a secret. The values are real, non-empty
    // ones, since a null message prints only "Null" and would prove nothing.
    const QString texts[] = {
        LoginRequest(1, "alice", kPassword, ClientType::LinuxDesktop, kDeviceToken, true).toString(),
        LoginResponse(1, LoginResponseStatus::Success, kSessionId, 1, false).toString(),
        RenewWebApiAccessTokenResponse(1, "token-bytes").toString(),
    };
    // Every text is searched for every secret, not just for its own. Session id and access token
    // are looked for as hex, the form in which the handshake response prints its server id bytes.
    for (const QString &text : texts) {
        EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
        EXPECT_FALSE(text.contains(kDeviceToken)) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(kSessionId.toHex()))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(QByteArray("token-bytes").toHex()))) << text.toStdString();
    }
}

} // namespace
