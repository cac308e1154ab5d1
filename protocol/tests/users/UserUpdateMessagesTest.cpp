/*
 * Checks the requests and answers that change one user: name, password, profile fields, admin
 * role, status and the forced password change. Round trips pin type ids and debug texts, a second
 * test looks at an unknown status value, and the last at argument lists the readers refuse.
 * Password messages follow stricter rules: their debug text gives lengths and their failure lines
 * give types and sizes, so that the password itself does not show up.
 */
#include "UserMessagesTestSupport.h"

#include "user/update/ForceUserToChangeItsPasswordRequest.h"
#include "user/update/ForceUserToChangeItsPasswordResponse.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "user/update/SetUserNameRequest.h"
#include "user/update/SetUserNameResponse.h"
#include "user/update/SetUserPasswordRequest.h"
#include "user/update/SetUserPasswordResponse.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "user/update/SetUserStatusRequest.h"

using namespace client_server_protocol;
using namespace users_test;

namespace {

// Returns a new but equal value on each call, so the profile case can build the message and its
// expected text separately.
UserProperties properties()
{
    UserProperties p;
    p.setNickname(QStringLiteral("annie"));
    p.setPhoneNumbers({QStringLiteral("+1 555 0100")});
    p.setUserForcedToChangeItsPassword(true);
    return p;
}

// Fits answers without an error, as code 0 and the empty text are fixed; the refused answers are
// spelled out in the table.
QString responseText(const char *className, int requestId, const QString &rest = QString())
{
    return QString::fromLatin1(className) + "[m_requestId=" + QString::number(requestId)
        + ", m_error=ResponseError[m_errorCode=0, m_errorText=]" + rest + "]";
}

TEST(UserUpdateMessages, RoundTrip)
{
    // Built from text alone, the error gets code 1, which the expected texts show.
    const ResponseError refused(QStringLiteral("Refused"));
    // Lengths stand in for the passwords: abc gives 3, Pa55w0 gives 6, Tmp-9x2k gives 8. The
    // refused forced change still sends an empty temporary password, because its reader wants that
    // element in error answers too. The request texts leave out the request id, so a wrong one
    // would be caught by the helper's comparison of arguments.
    const RoundTripCase cases[] = {
        {"name", make<SetUserNameRequest>(1, 5, QStringLiteral("annie")), 105,
         "SetUserNameRequest[m_userId=5, m_userName=annie]"},
        {"name set", make<SetUserNameResponse>(1, ResponseError(), 5), 106,
         responseText("SetUserNameResponse", 1, ", m_userId=5")},
        {"password", make<SetUserPasswordRequest>(2, 5, QStringLiteral("abc"), QStringLiteral("Pa55w0")), 107,
         "SetUserPasswordRequest[m_userId=5, m_currentPassword.length()=3, m_newPassword.length()=6]"},
        {"password refused", make<SetUserPasswordResponse>(2, refused, 5), 108,
         "SetUserPasswordResponse[m_requestId=2, m_error=ResponseError[m_errorCode=1, m_errorText=Refused], "
         "m_userId=5]"},
        {"profile", make<SetUserProfileFieldsRequest>(3, 5, properties()), 172,
         "SetUserProfileFieldsRequest[m_userId=5, m_userProfileFields=" + properties().toString() + "]"},
        {"profile set", make<SetUserProfileFieldsResponse>(3, ResponseError()), 173,
         responseText("SetUserProfileFieldsResponse", 3)},
        {"admin", make<SetUserAdminRoleRequest>(4, 5, true), 174,
         "SetUserAdminRoleRequest[m_userId=5, m_isAdmin=true]"},
        {"admin set", make<SetUserAdminRoleResponse>(4, ResponseError()), 175,
         responseText("SetUserAdminRoleResponse", 4)},
        {"status", make<SetUserStatusRequest>(5, 5, UserStatus(UserStatus::DeletionInProgress)), 178,
         "SetUserStatusRequest[m_userId=5, m_userStatus.name()=DeletionInProgress]"},
        {"status set", make<SetUserStatusResponse>(5, ResponseError()), 179,
         responseText("SetUserStatusResponse", 5)},
        {"force change", make<ForceUserToChangeItsPasswordRequest>(6, 5), 304,
         "ForceUserToChangeItsPasswordRequest[m_userId=5]"},
        {"temporary password",
         make<ForceUserToChangeItsPasswordResponse>(6, ResponseError(), 5, QStringLiteral("Tmp-9x2k")), 305,
         responseText("ForceUserToChangeItsPasswordResponse", 6, ", m_userId=5, m_newTemporaryPassword.length()=8")},
        {"force change refused", make<ForceUserToChangeItsPasswordResponse>(7, refused, 5, QString()), 305,
         "ForceUserToChangeItsPasswordResponse[m_requestId=7, m_error=ResponseError[m_errorCode=1, "
         "m_errorText=Refused], m_userId=5, m_newTemporaryPassword.length()=0]"},
    };
    for (const RoundTripCase &c : cases)
        expectRoundTrip(c);
}

TEST(UserUpdateMessages, StatusReadsThroughFromInt)
{
    // A null request still writes its three elements, all of them zero.
    EXPECT_EQ(SetUserStatusRequest().toArgs(), ArgList(Args().i32(0).i64(0).i8(0)));
    EXPECT_EQ(SetUserStatusRequest().toString(), "SetUserStatusRequest[Null]");

    testkit::LogCapture log;
    // 7 is no known status. It turns into Suspended with one critical line and the request stays
    // valid, so a caller that checks just isNull() would go on with Suspended.
    const SetUserStatusRequest unknown = SetUserStatusRequest::fromArgs(Args().i32(3).i64(5).i8(7));
    EXPECT_FALSE(unknown.isNull());
    EXPECT_EQ(unknown.userStatus(), UserStatus::Suspended);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unexpected intValue: 7"});
}

TEST(UserUpdateMessages, RejectsMalformedArguments)
{
    // A real error, so the case that uses it is a failure answer and not a successful one with an
    // element left out.
    const QByteArray error = ResponseError(QStringLiteral("No")).toByteArray();
    const QString errorSize = QString::number(error.size());
    // Password messages log in the short form: curPw1 becomes String(6) and newPw2, sent as bytes,
    // ByteArray(6). Name, role and status messages list their values in full. Types are not
    // converted: an Int8 of 1 is no bool, and an Int32 of 1 is no status.
    const MalformedCase cases[] = {
        {"name user id as Int32", readerOf<SetUserNameRequest>(), Args().i32(1).i32(5).str("n"),
         {wrongArgs("ArgList[Int32:1, Int32:5, String[n]]")}},
        {"name answer without user id", readerOf<SetUserNameResponse>(), Args().i32(1).bytes(QByteArray()),
         {wrongArgs("ArgList[Int32:1, ByteArray(0)[]]")}},
        {"password without new one", readerOf<SetUserPasswordRequest>(), Args().i32(1).i64(5).str("curPw1"),
         {wrongArgs("[Int32, Int64, String(6)]")}, {"curPw1"}},
        {"password as bytes", readerOf<SetUserPasswordRequest>(), Args().i32(1).i64(5).str("curPw1").bytes("newPw2"),
         {wrongArgs("[Int32, Int64, String(6), ByteArray(6)]")}, {"curPw1", "newPw2"}},
        {"password answer user id as Int32", readerOf<SetUserPasswordResponse>(),
         Args().i32(1).bytes(QByteArray()).i32(5), {wrongArgs("ArgList[Int32:1, ByteArray(0)[], Int32:5]")}},
        {"profile of two elements", readerOf<SetUserProfileFieldsRequest>(), Args().i32(1).i64(5),
         {wrongArgs("ArgList[Int32:1, Int64:5]")}},
        {"profile answer id as Int64", readerOf<SetUserProfileFieldsResponse>(), Args().i64(1).bytes(QByteArray()),
         {wrongArgs("ArgList[Int64:1, ByteArray(0)[]]")}},
        {"admin flag as Int8", readerOf<SetUserAdminRoleRequest>(), Args().i32(1).i64(5).i8(1),
         {wrongArgs("ArgList[Int32:1, Int64:5, Int8:1]")}},
        {"admin answer empty", readerOf<SetUserAdminRoleResponse>(), Args(), {wrongArgs("ArgList[]")}},
        {"status as Int32", readerOf<SetUserStatusRequest>(), Args().i32(1).i64(5).i32(1),
         {wrongArgs("ArgList[Int32:1, Int64:5, Int32:1]")}},
        {"status answer error as text", readerOf<SetUserStatusResponse>(), Args().i32(1).str("x"),
         {wrongArgs("ArgList[Int32:1, String[x]]")}},
        {"force change without user", readerOf<ForceUserToChangeItsPasswordRequest>(), Args().i32(1),
         {wrongArgs("ArgList[Int32:1]")}},
        {"temporary password missing in an error reply", readerOf<ForceUserToChangeItsPasswordResponse>(),
         Args().i32(1).bytes(error).i64(5), {wrongArgs("[Int32, ByteArray(" + errorSize + "), Int64]")}},
        {"temporary password as bytes", readerOf<ForceUserToChangeItsPasswordResponse>(),
         Args().i32(1).bytes(QByteArray()).i64(5).bytes("Tmp-9x2k"),
         {wrongArgs("[Int32, ByteArray(0), Int64, ByteArray(8)]")}, {"Tmp-9x2k"}},
    };
    // The helper also compares the result with a null message of the same class, so a refused list
    // must not leave some fields filled.
    for (const MalformedCase &c : cases)
        expectRejected(c);
}

} // namespace
