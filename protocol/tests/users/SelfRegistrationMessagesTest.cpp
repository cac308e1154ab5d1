/*
 * Checks the messages by which a user registers without an administrator: asking for the
 * requirements, testing a name, sending and checking an email code, and registering. A table of
 * valid messages covers the normal path and a table of wrong argument lists the refused one. The
 * tests between them deal with the two error enums, whose numbers travel as Int8: known numbers
 * map to names silently, while unknown ones become UnspecifiedError with a critical log line
 * instead of making the message null.
 */
#include "UserMessagesTestSupport.h"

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

using namespace client_server_protocol;
using namespace users_test;

namespace {

const QString kNoError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");

// Builds the text of a response without a general error. The rest must bring its own leading
// comma, since it follows kNoError directly: id 2 with ", m_isUserNameAvailable=true" ends in
// "[m_requestId=2, m_error=ResponseError[m_errorCode=0, m_errorText=],
// m_isUserNameAvailable=true]".
QString responseText(const char *className, int requestId, const QString &rest)
{
    return QString::fromLatin1(className) + "[m_requestId=" + QString::number(requestId) + ", " + kNoError + rest
        + "]";
}

TEST(SelfRegistrationMessages, RoundTrip)
{
    const QString address = QStringLiteral("ann@example.org");
    // A refusal is carried by the message's own error enum, so even "code not sent" and
    // "registration refused" print m_error with code 0. Secrets are given by length: the password
    // as 8 and the verification code as 6, or 0 when there is none. The name request is the one
    // request here whose text leaves out its id.
    const RoundTripCase cases[] = {
        {"requirements", make<UserSelfRegistrationRequirementsRequest>(1), 348,
         "UserSelfRegistrationRequirementsRequest[requestId()=1]"},
        {"requirements answer", make<UserSelfRegistrationRequirementsResponse>(1, true, false), 349,
         responseText("UserSelfRegistrationRequirementsResponse", 1,
                      ", m_isUserSelfRegistrationEnabled=true, m_isEmailVerificationRequired=false")},
        {"name free?", make<IsUserNameAvailableRequest>(2, QStringLiteral("ann")), 212,
         "IsUserNameAvailableRequest[m_userName=ann]"},
        {"name free", make<IsUserNameAvailableResponse>(2, true), 213,
         responseText("IsUserNameAvailableResponse", 2, ", m_isUserNameAvailable=true")},
        {"send code", make<SendEmailAddressVerificationCodeRequest>(3, QStringLiteral("ann"), address), 352,
         "SendEmailAddressVerificationCodeRequest[requestId()=3, m_userName=ann, m_emailAddress=ann@example.org]"},
        {"code not sent",
         make<SendEmailAddressVerificationCodeResponse>(
             3, SendEmailAddressVerificationCodeError(SendEmailAddressVerificationCodeError::UsernameIsAlreadyInUse),
             QStringLiteral("taken")),
         353,
         responseText("SendEmailAddressVerificationCodeResponse", 3,
                      ", m_sendEmailAddressVerificationCodeError.name()=UsernameIsAlreadyInUse, m_errorString=taken")},
        {"check code", make<CheckEmailAddressVerificationCodeRequest>(4, QStringLiteral("ann"), address,
                                                                      QStringLiteral("482913")),
         354,
         "CheckEmailAddressVerificationCodeRequest[requestId()=4, m_userName=ann, m_emailAddress=ann@example.org, "
         "m_verificationCode=6]"},
        {"code valid", make<CheckEmailAddressVerificationCodeResponse>(4, true), 355,
         responseText("CheckEmailAddressVerificationCodeResponse", 4, ", m_isVerificationCodeValid=true")},
        {"register", make<UserSelfRegistrationRequest>(5, QStringLiteral("ann"), QStringLiteral("Pa55word"), address,
                                                       QStringLiteral("482913")),
         350,
         "UserSelfRegistrationRequest[requestId()=5, m_userName=ann, m_password.size()=8, "
         "m_emailAddress=ann@example.org, m_verificationCode=6]"},
        {"register without verification",
         make<UserSelfRegistrationRequest>(6, QStringLiteral("ann"), QStringLiteral("Pa55word"), QString(), QString()),
         350,
         "UserSelfRegistrationRequest[requestId()=6, m_userName=ann, m_password.size()=8, m_emailAddress=, "
         "m_verificationCode=0]"},
        {"registration refused",
         make<UserSelfRegistrationResponse>(5, UserSelfRegistrationError(UserSelfRegistrationError::InvalidPassword)),
         351,
         responseText("UserSelfRegistrationResponse", 5, ", m_userSelfRegistrationError.name()=InvalidPassword")},
    };
    for (const RoundTripCase &c : cases)
        expectRoundTrip(c);

    // Without verification the address and the code are still written, as empty strings. The list
    // must keep its five elements, because the reader refuses one that stops after the address, as
    // the case "register without code" shows.
    EXPECT_EQ(UserSelfRegistrationRequest(6, "ann", "pw", QString(), QString()).toArgs(),
              ArgList(Args().i32(6).str("ann").str("pw").str(QString()).str(QString())));
}

TEST(SelfRegistrationMessages, NullMessagesHoldNoErrorAndFalse)
{
    // A null message answers its getters with harmless values: NoError for the enums and false for
    // the flags. NoError on its own therefore does not prove success, and a caller has to ask
    // isNull() first.
    EXPECT_EQ(SendEmailAddressVerificationCodeResponse().sendEmailAddressVerificationCodeError(),
              SendEmailAddressVerificationCodeError::NoError);
    EXPECT_EQ(UserSelfRegistrationResponse().userSelfRegistrationError(), UserSelfRegistrationError::NoError);
    EXPECT_FALSE(CheckEmailAddressVerificationCodeResponse().isVerificationCodeValid());
    EXPECT_FALSE(IsUserNameAvailableResponse().isUserNameAvailable());
    EXPECT_FALSE(UserSelfRegistrationRequirementsResponse().isUserSelfRegistrationEnabled());
    // In a null response the word Null replaces both the request id and the general error, but the
    // class's own field is still printed. A null name request prints nothing but Null.
    EXPECT_EQ(UserSelfRegistrationResponse().toString(),
              "UserSelfRegistrationResponse[Null, m_userSelfRegistrationError.name()=NoError]");
    EXPECT_EQ(IsUserNameAvailableRequest().toString(), "IsUserNameAvailableRequest[Null]");
}

TEST(SelfRegistrationMessages, ErrorNamesAndFallbacks)
{
    // The position in each list is the number on the wire, so the order matters: UnspecifiedError
    // is 8 for sending a code but 6 for registration. Inserting a name in the middle would shift
    // the numbers of all names behind it.
    const QStringList sendNames{"NoError", "UserSelfRegistrationDisabled", "EmailAddressVerificationDisabled",
                                "UsernameIsAlreadyInUse", "EmailAddressIsAlreadyInUse", "InvalidSmtpServerOptions",
                                "EmailSendingError", "TimedOut", "UnspecifiedError"};
    const QStringList registrationNames{"NoError", "UserSelfRegistrationDisabled", "InvalidUserName",
                                        "InvalidPassword", "EmailAddressVerificationFailed",
                                        "CannotCreateUserInDatabase", "UnspecifiedError"};
    testkit::LogCapture log;
    for (int i = 0; i < sendNames.size(); ++i)
        EXPECT_EQ(SendEmailAddressVerificationCodeError::fromInt(i).name(), sendNames.at(i));
    for (int i = 0; i < registrationNames.size(); ++i)
        EXPECT_EQ(UserSelfRegistrationError::fromInt(i).name(), registrationNames.at(i));
    // Checked before the bad values below, because the capture keeps collecting: every number from
    // the two lists must convert and give its name without a log line.
    EXPECT_TRUE(log.messages().isEmpty());

    // The cast goes around fromInt(), which is how a value outside the enum can reach name() at
    // all. 9 is the first number after the last known one, 8. name() then returns the plain number
    // and logs it, so the two lines below appear in the order of these calls.
    EXPECT_EQ(SendEmailAddressVerificationCodeError(SendEmailAddressVerificationCodeError::Value(9)).name(), "9");
    EXPECT_EQ(UserSelfRegistrationError(UserSelfRegistrationError::Value(-1)).name(), "-1");
    EXPECT_EQ(log.messages(QtCriticalMsg), (QStringList{"Unexpected m_value: 9", "Unexpected m_value: -1"}));
}

TEST(SelfRegistrationMessages, UnknownErrorNumbersReadAsUnspecified)
{
    testkit::LogCapture log;
    // 12 lies beyond the last known number, 8. The reader logs it and puts UnspecifiedError in its
    // place, and the message keeps its text, so a newer error number does not cost the receiver
    // the whole answer.
    const SendEmailAddressVerificationCodeResponse send
        = SendEmailAddressVerificationCodeResponse::fromArgs(Args().i32(1).i8(12).str("mail server down"));
    EXPECT_FALSE(send.isNull());
    EXPECT_EQ(send.sendEmailAddressVerificationCodeError(), SendEmailAddressVerificationCodeError::UnspecifiedError);
    EXPECT_EQ(send.errorString(), "mail server down");
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unhandled case: 12"});

    // The line about 12 must go first, or the check for silence after reading 6 would fail.
    log.clear();
    // 6 and 7 both end as UnspecifiedError, and only the log tells them apart: 6 is that error's
    // real number and is read silently, 7 is the first unknown one and is reported.
    const UserSelfRegistrationResponse six = UserSelfRegistrationResponse::fromArgs(Args().i32(2).i8(6));
    EXPECT_EQ(six.userSelfRegistrationError(), UserSelfRegistrationError::UnspecifiedError);
    EXPECT_TRUE(log.messages().isEmpty());
    const UserSelfRegistrationResponse seven = UserSelfRegistrationResponse::fromArgs(Args().i32(2).i8(7));
    EXPECT_FALSE(seven.isNull());
    EXPECT_EQ(seven.userSelfRegistrationError(), UserSelfRegistrationError::UnspecifiedError);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unhandled case: 7"});
}

TEST(SelfRegistrationMessages, RejectsMalformedArguments)
{
    // Requests that carry a password or code are reported by types and sizes only, the rest with
    // their values. In "code as bytes" the last list holds the code both as text and as "52, 56",
    // the character codes of its first two digits, since bytes can also be printed as numbers. An
    // error of 0 sent as Int32 is refused because the reader wants an Int8, and the same
    // strictness applies to a flag sent as Int8 or Int32.
    const MalformedCase cases[] = {
        {"requirements request id as text", readerOf<UserSelfRegistrationRequirementsRequest>(), Args().str("1"),
         {wrongArgs("ArgList[String[1]]")}},
        {"requirements of two elements", readerOf<UserSelfRegistrationRequirementsResponse>(), Args().i32(1).b(true),
         {wrongArgs("ArgList[Int32:1, Bool:true]")}},
        {"name missing", readerOf<IsUserNameAvailableRequest>(), Args().i32(1), {wrongArgs("ArgList[Int32:1]")}},
        {"availability as Int8", readerOf<IsUserNameAvailableResponse>(), Args().i32(1).i8(1),
         {wrongArgs("ArgList[Int32:1, Int8:1]")}},
        {"send code without address", readerOf<SendEmailAddressVerificationCodeRequest>(), Args().i32(1).str("ann"),
         {wrongArgs("ArgList[Int32:1, String[ann]]")}},
        {"send code answer without text", readerOf<SendEmailAddressVerificationCodeResponse>(), Args().i32(1).i8(0),
         {wrongArgs("ArgList[Int32:1, Int8:0]")}},
        {"send code answer error as Int32", readerOf<SendEmailAddressVerificationCodeResponse>(),
         Args().i32(1).i32(0).str(""), {wrongArgs("ArgList[Int32:1, Int32:0, String[]]")}},
        {"code as bytes", readerOf<CheckEmailAddressVerificationCodeRequest>(),
         Args().i32(1).str("ann").str("a@b.c").bytes("482913"),
         {wrongArgs("[Int32, String(3), String(5), ByteArray(6)]")},
         {"482913", "52, 56"}},
        {"code missing", readerOf<CheckEmailAddressVerificationCodeRequest>(), Args().i32(1).str("ann").str("a@b.c"),
         {wrongArgs("[Int32, String(3), String(5)]")}},
        {"validity as Int32", readerOf<CheckEmailAddressVerificationCodeResponse>(), Args().i32(1).i32(1),
         {wrongArgs("ArgList[Int32:1, Int32:1]")}},
        {"register without code", readerOf<UserSelfRegistrationRequest>(),
         Args().i32(1).str("ann").str("Pa55word").str("a@b.c"), {wrongArgs("[Int32, String(3), String(8), String(5)]")},
         {"Pa55word"}},
        {"register code as Int64", readerOf<UserSelfRegistrationRequest>(),
         Args().i32(1).str("ann").str("Pa55word").str("a@b.c").i64(482913),
         {wrongArgs("[Int32, String(3), String(8), String(5), Int64]")}, {"Pa55word", "482913"}},
        {"registration error as Bool", readerOf<UserSelfRegistrationResponse>(), Args().i32(1).b(true),
         {wrongArgs("ArgList[Int32:1, Bool:true]")}},
    };
    for (const MalformedCase &c : cases)
        expectRejected(c);
}

} // namespace
