/*
 * Checks the push notification messages for encryption keys, user options, device tokens and
 * Firebase options. Valid messages are compared with their expected text in one table, and wrong
 * argument lists are fed to the readers in another. Two further tests build argument lists by
 * hand, one to fix the order of the fields and one to show that option bytes which do not read
 * cost only the options, while a wrong outer list rejects the whole message.
 */
#include "UserMessagesTestSupport.h"

#include "push_notifications/FirebaseOptionsChangedEvent.h"
#include "push_notifications/FirebaseOptionsRequest.h"
#include "push_notifications/FirebaseOptionsResponse.h"
#include "push_notifications/SetClientDeviceTokenRequest.h"
#include "push_notifications/SetClientDeviceTokenResponse.h"
#include "push_notifications/SetPushNotificationEncryptionKeyRequest.h"
#include "push_notifications/SetPushNotificationEncryptionKeyResponse.h"
#include "push_notifications/SetUserPushNotificationOptionsRequest.h"
#include "push_notifications/SetUserPushNotificationOptionsResponse.h"

using namespace client_server_protocol;
using namespace users_test;

namespace {

const FirebaseOptions kFirebaseOptions(QStringLiteral("ombrix-push"), QStringLiteral("1:42:android:7f"),
                                       QStringLiteral("AIzaSyApiKeySecret"));
// The key shows up only as its length, 18, while both ids are printed in full. A key of another
// length in kFirebaseOptions needs a new number here. The response and the event nest this same
// text.
const QString kFirebaseText = QStringLiteral(
    "QString FirebaseOptions[m_projectId=ombrix-push, m_applicationId=1:42:android:7f, m_apiKey.size()=18]");

TEST(PushNotificationMessages, RoundTrip)
{
    const QByteArray key(32, '\x5a');
    // The expected text gives the length, 152, under the field's name, so the token itself does
    // not appear there.
    const QString token(152, QLatin1Char('t'));
    // The set drops the duplicate and sorts, so 5, 2, 5 is printed as {2,5}. Both values differ
    // from the defaults, which are true and {2,3,5,6,7}, so a reader that fell back to the
    // defaults would be noticed.
    const UserPushNotificationOptions options(false, FlatSet<qint8>{5, 2, 5});
    // An error built without text has code 0, and one built from a text has code 1. Requests print
    // requestId(), responses m_requestId, and the event has no request id at all.
    const RoundTripCase cases[] = {
        {"encryption key", make<SetPushNotificationEncryptionKeyRequest>(7, key), 234,
         "SetPushNotificationEncryptionKeyRequest[requestId()=7, m_encryptionKey.size()=32]"},
        {"encryption key answer", make<SetPushNotificationEncryptionKeyResponse>(7, ResponseError()), 235,
         "SetPushNotificationEncryptionKeyResponse[m_requestId=7, "
         "m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
        {"options", make<SetUserPushNotificationOptionsRequest>(8, options), 387,
         "SetUserPushNotificationOptionsRequest[requestId()=8, m_userPushNotificationOptions="
         "QString UserPushNotificationOptions[m_isPushNotificationsEnabled=false, "
         "m_presenceStatusesWithPushEnabled={2,5}]]"},
        {"options refused", make<SetUserPushNotificationOptionsResponse>(8, ResponseError(QStringLiteral("No"))), 388,
         "SetUserPushNotificationOptionsResponse[m_requestId=8, "
         "m_error=ResponseError[m_errorCode=1, m_errorText=No]]"},
        {"device token", make<SetClientDeviceTokenRequest>(9, token), 396,
         "SetClientDeviceTokenRequest[requestId()=9, m_clientDeviceToken=152]"},
        {"device token answer", make<SetClientDeviceTokenResponse>(9, ResponseError()), 397,
         "SetClientDeviceTokenResponse[m_requestId=9, m_error=ResponseError[m_errorCode=0, "
         "m_errorText=]]"},
        {"firebase request", make<FirebaseOptionsRequest>(10), 398, "FirebaseOptionsRequest[requestId()=10]"},
        {"firebase options", make<FirebaseOptionsResponse>(10, kFirebaseOptions), 399,
         "FirebaseOptionsResponse[m_requestId=10, m_error=ResponseError[m_errorCode=0, "
         "m_errorText=], m_firebaseOptions="
             + kFirebaseText + "]"},
        {"firebase changed", make<FirebaseOptionsChangedEvent>(kFirebaseOptions), 400,
         "FirebaseOptionsChangedEvent[m_firebaseOptions=" + kFirebaseText + "]"},
    };
    for (const RoundTripCase &c : cases)
        expectRoundTrip(c);
}

TEST(PushNotificationMessages, ReadsFieldsInWireOrder)
{
    // Writer and reader could swap the same two fields and still agree with each other, so this
    // list is written by hand with three different strings. It holds no error element: the strings
    // follow the id directly, and a surplus element at the end is ignored rather than rejected.
    const FirebaseOptionsResponse response = FirebaseOptionsResponse::fromArgs(
        Args().i32(4).str("project").str("application").str("key").str("ignored"));
    EXPECT_FALSE(response.isNull());
    EXPECT_EQ(response.requestId(), 4);
    EXPECT_FALSE(response.error().hasError());
    EXPECT_EQ(response.firebaseOptions(), FirebaseOptions("project", "application", "key"));

    const FirebaseOptionsChangedEvent event
        = FirebaseOptionsChangedEvent::fromArgs(Args().str("project").str("application").str("key"));
    EXPECT_EQ(event.firebaseOptions(), FirebaseOptions("project", "application", "key"));

    const SetPushNotificationEncryptionKeyRequest keyRequest
        = SetPushNotificationEncryptionKeyRequest::fromArgs(Args().i32(3).bytes("abc"));
    EXPECT_EQ(keyRequest.encryptionKey(), QByteArray("abc"));
}

TEST(PushNotificationMessages, OptionBytesThatDoNotReadGiveDefaultOptions)
{
    const UserPushNotificationOptions defaults;
    // A default-constructed request has no short null form: it prints id 0 and the default options
    // in full, so a change of the defaults must be repeated here.
    const QString nullText = "SetUserPushNotificationOptionsRequest[requestId()=0, m_userPushNotificationOptions="
                             "QString UserPushNotificationOptions[m_isPushNotificationsEnabled=true, "
                             "m_presenceStatusesWithPushEnabled={2,3,5,6,7}]]";
    EXPECT_EQ(SetUserPushNotificationOptionsRequest().toString(), nullText);

    testkit::LogCapture log;
    // Empty option bytes are a valid way to say "defaults", so nothing critical may be logged for
    // them.
    const SetUserPushNotificationOptionsRequest empty
        = SetUserPushNotificationOptionsRequest::fromArgs(Args().i32(5).bytes(QByteArray()));
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.userPushNotificationOptions(), defaults);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());

    // The inner bytes are a well-formed list holding one string, so the outer list has the right
    // types and only the options reader fails. The message stays usable with id 6 and default
    // options. The capture also spans the empty case, so the count of 1 belongs to this read
    // alone.
    const SetUserPushNotificationOptionsRequest garbage
        = SetUserPushNotificationOptionsRequest::fromArgs(Args().i32(6).bytes(ArgList(Args().str("x")).data()));
    EXPECT_FALSE(garbage.isNull());
    EXPECT_EQ(garbage.requestId(), 6);
    EXPECT_EQ(garbage.userPushNotificationOptions(), defaults);
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1); // the options reader's own line
}

TEST(PushNotificationMessages, RejectsMalformedArguments)
{
    // Two forms of expected text occur. Messages around a key or token name only types and sizes,
    // as in [Int32, String(9)] for an id and a nine-character key, while the others print values,
    // as in ArgList[Int32:7]. The optional last list holds clear text that the size form leaves
    // out. Types must match exactly: an Int64 id is refused even when its value would fit into an
    // Int32.
    const MalformedCase cases[] = {
        {"key missing", readerOf<SetPushNotificationEncryptionKeyRequest>(), Args().i32(7),
         {wrongArgs("[Int32]")}},
        {"key as text", readerOf<SetPushNotificationEncryptionKeyRequest>(), Args().i32(7).str("s3cr3tKey"),
         {wrongArgs("[Int32, String(9)]")}, {"s3cr3tKey"}},
        {"key answer without error", readerOf<SetPushNotificationEncryptionKeyResponse>(), Args().i32(7),
         {wrongArgs("ArgList[Int32:7]")}},
        {"options as bool", readerOf<SetUserPushNotificationOptionsRequest>(), Args().i32(3).b(true),
         {wrongArgs("ArgList[Int32:3, Bool:true]")}},
        {"options answer id as Int64", readerOf<SetUserPushNotificationOptionsResponse>(),
         Args().i64(3).bytes(QByteArray()), {wrongArgs("ArgList[Int64:3, ByteArray(0)[]]")}},
        {"token as bytes", readerOf<SetClientDeviceTokenRequest>(), Args().i32(5).bytes("devtok"),
         {wrongArgs("[Int32, ByteArray(6)]")}},
        {"token missing", readerOf<SetClientDeviceTokenRequest>(), Args().i32(5), {wrongArgs("[Int32]")}},
        {"token answer empty", readerOf<SetClientDeviceTokenResponse>(), Args(), {wrongArgs("ArgList[]")}},
        {"firebase request id as Int64", readerOf<FirebaseOptionsRequest>(), Args().i64(5),
         {wrongArgs("ArgList[Int64:5]")}},
        {"firebase options of three elements", readerOf<FirebaseOptionsResponse>(),
         Args().i32(11).str("ombrix-push").str("1:42"), {wrongArgs("[Int32, String(11), String(4)]")}},
        {"firebase options behind an error element", readerOf<FirebaseOptionsResponse>(),
         Args().i32(11).bytes(QByteArray()).str("ombrix-push").str("1:42").str("AIzaSyApiKeySecret"),
         {wrongArgs("[Int32, ByteArray(0), String(11), String(4), String(18)]")}, {"AIzaSyApiKeySecret"}},
        {"firebase event key as bytes", readerOf<FirebaseOptionsChangedEvent>(),
         Args().str("p").str("a").bytes("AIzaSyApiKeySecret"), {wrongArgs("[String(1), String(1), ByteArray(18)]")},
         {"AIzaSyApiKeySecret"}},
    };
    for (const MalformedCase &c : cases)
        expectRejected(c);
}

} // namespace
