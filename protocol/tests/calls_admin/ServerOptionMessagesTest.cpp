/*
 * Checks the messages that read, change and announce server options for SMTP, directory, push
 * notifications, self-registration and the web client, and also the test e-mail and test push
 * messages. Sample records feed tables of round trip rows, and a further table feeds hand-written
 * argument lists to the reader. Several records hold passwords or keys, so the tests also require
 * that neither debug text nor log lines show them. To make that testable, the secrets in the
 * sample records share one marker word, and the checks search for it.
 */
#include "CallsAdminTestSupport.h"

#include "server_property/directory_server_options/DirectoryServerOptionsChangedEvent.h"
#include "server_property/directory_server_options/DirectoryServerOptionsRequest.h"
#include "server_property/directory_server_options/DirectoryServerOptionsResponse.h"
#include "server_property/directory_server_options/SetDirectoryServerOptionsRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsChangedEvent.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsResponse.h"
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/TestPushNotificationRequest.h"
#include "server_property/server_push_notification_options/TestPushNotificationResponse.h"
#include "server_property/smtp_server_options/SendTestEmailRequest.h"
#include "server_property/smtp_server_options/SendTestEmailResponse.h"
#include "server_property/smtp_server_options/SetSmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsChangedEvent.h"
#include "server_property/smtp_server_options/SmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsResponse.h"
#include "server_property/user_self_registration_options/SetUserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsChangedEvent.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsResponse.h"
#include "server_property/web_client_options/SetWebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsChangedEvent.h"
#include "server_property/web_client_options/WebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsResponse.h"

using namespace client_server_protocol;
using namespace calls_admin_test;

namespace {

// Every secret below contains this word; no debug text or log line may show it.
const QString kSecretMark = QStringLiteral("secret");

// The common middle part of a response text without error; responseText() fills %1 with the
// request id and adds the class name, brackets and further fields. Only the fixed code 0 and the
// empty error text are covered, so a response with an error needs its own text.
const QString kNoError = QStringLiteral("m_requestId=%1, m_error=ResponseError[m_errorCode=0, m_errorText=]");

// Returns an equal record on each call, so a row can build its message from one call and its
// expected bytes and text from another. The password contains the marker word; a new password here
// must keep it, or the leak checks would have nothing to find.
SmtpServerOptions smtp()
{
    return SmtpServerOptions("smtp.example.org", 587, "mailer", "smtp-secret-pw", "noreply@example.org", "Ombrix", true,
                             false);
}

// The password carries the marker word, as in smtp(). The encoded size of this record also appears
// in expected failure lines, but those compute it with lengthOf(), so fields can change without
// editing them.
DirectoryServerOptions directory()
{
    return DirectoryServerOptions(true, HostPort("ldap.example.org", 636), true, "cn=admin", "dir-secret-pw", "ou=people",
                                  "uid", true, 3600000, DirectoryFieldMapping::defaultValue());
}

// Two of the Android values contain the marker word, the API key and the private key, so a leak of
// either one is noticed. The iOS part stays default-constructed. The flags alternate between true
// and false, so neighbouring ones differ.
ServerPushNotificationOptions push()
{
    return ServerPushNotificationOptions(
        true, false, true, false,
        CustomPushOptionsForAndroid("proj", "app", "api-secret-key", "key-id", "private-secret-key", "svc@example.org",
                                    "https://oauth2.example.org/token"),
        CustomPushOptionsForIOS());
}

// "<head>[m_requestId=<id>, m_error=...<rest>]" of a response without error.
QString responseText(const char *className, int requestId, const QString &rest = QString())
{
    // arg() is applied to the template before rest is appended, so a percent sequence inside rest
    // is not taken for a placeholder. For example, ("SendTestEmailResponse", 3, ", m_errorText=")
    // gives SendTestEmailResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0,
    // m_errorText=], m_errorText=].
    return QString::fromLatin1(className) + QLatin1Char('[') + kNoError.arg(requestId) + rest + QLatin1Char(']');
}

// Expected bytes and texts are taken from the record's own toByteArray() and toString(). These
// rows therefore check where the record sits in the message and how it is labelled, and leave the
// layout inside the record to the record itself.
std::vector<RoundTripCase> smtpRoundTrips()
{
    // SendTestEmailResponse differs from the other responses: its second element is a plain string
    // and not a nested error. A failure such as "Connection refused" lands in the message's own
    // m_errorText, while the m_error part still prints code 0.
    return {
        {"SmtpServerOptionsRequest", [] { return new SmtpServerOptionsRequest(1); }, NetworkMessageType::SmtpServerOptionsRequest,
         Args().i32(1), "SmtpServerOptionsRequest[requestId()=1]"},
        {"SmtpServerOptionsResponse", [] { return new SmtpServerOptionsResponse(1, ResponseError(), smtp()); },
         NetworkMessageType::SmtpServerOptionsResponse, Args().i32(1).bytes({}).bytes(smtp().toByteArray()),
         responseText("SmtpServerOptionsResponse", 1, ", m_smtpServerOptions=" + smtp().toString())},
        {"SetSmtpServerOptionsRequest", [] { return new SetSmtpServerOptionsRequest(2, smtp()); },
         NetworkMessageType::SetSmtpServerOptionsRequest, Args().i32(2).bytes(smtp().toByteArray()),
         "SetSmtpServerOptionsRequest[requestId()=2, m_smtpServerOptions=" + smtp().toString() + "]"},
        {"SetSmtpServerOptionsResponse", [] { return new SetSmtpServerOptionsResponse(2, ResponseError()); },
         NetworkMessageType::SetSmtpServerOptionsResponse, Args().i32(2).bytes({}), responseText("SetSmtpServerOptionsResponse", 2)},
        {"SmtpServerOptionsChangedEvent", [] { return new SmtpServerOptionsChangedEvent(smtp()); },
         NetworkMessageType::SmtpServerOptionsChangedEvent, Args().bytes(smtp().toByteArray()),
         "SmtpServerOptionsChangedEvent[m_smtpServerOptions=" + smtp().toString() + "]"},
        {"SendTestEmailRequest", [] { return new SendTestEmailRequest(3, "admin@example.org"); },
         NetworkMessageType::SendTestEmailRequest, Args().i32(3).str("admin@example.org"),
         "SendTestEmailRequest[requestId()=3, m_recipientEmailAddress=admin@example.org]"},
        {"SendTestEmailResponse", [] { return new SendTestEmailResponse(3, "Connection refused"); },
         NetworkMessageType::SendTestEmailResponse, Args().i32(3).str("Connection refused"),
         responseText("SendTestEmailResponse", 3, ", m_errorText=Connection refused")},
    };
}

// The set request has a Bool after the record, the flag for changing the admin password. A null
// directory record is expected as an empty byte array, so request 6 is written as Int32 6, an
// empty ByteArray and Bool false, with no default fields filled in.
std::vector<RoundTripCase> directoryRoundTrips()
{
    return {
        {"DirectoryServerOptionsRequest", [] { return new DirectoryServerOptionsRequest(4); },
         NetworkMessageType::DirectoryServerOptionsRequest, Args().i32(4), "DirectoryServerOptionsRequest[requestId()=4]"},
        {"DirectoryServerOptionsResponse", [] { return new DirectoryServerOptionsResponse(4, ResponseError(), directory()); },
         NetworkMessageType::DirectoryServerOptionsResponse, Args().i32(4).bytes({}).bytes(directory().toByteArray()),
         responseText("DirectoryServerOptionsResponse", 4, ", m_directoryServerOptions=" + directory().toString())},
        {"SetDirectoryServerOptionsRequest", [] { return new SetDirectoryServerOptionsRequest(5, directory(), true); },
         NetworkMessageType::SetDirectoryServerOptionsRequest, Args().i32(5).bytes(directory().toByteArray()).b(true),
         "SetDirectoryServerOptionsRequest[requestId()=5, m_directoryServerOptions=" + directory().toString()
             + ", m_changeAdminPassword=true]"},
        {"SetDirectoryServerOptionsRequest with null record",
         [] { return new SetDirectoryServerOptionsRequest(6, DirectoryServerOptions(), false); },
         NetworkMessageType::SetDirectoryServerOptionsRequest, Args().i32(6).bytes({}).b(false),
         "SetDirectoryServerOptionsRequest[requestId()=6, m_directoryServerOptions=" + DirectoryServerOptions().toString()
             + ", m_changeAdminPassword=false]"},
        {"SetDirectoryServerOptionsResponse", [] { return new SetDirectoryServerOptionsResponse(5, ResponseError()); },
         NetworkMessageType::SetDirectoryServerOptionsResponse, Args().i32(5).bytes({}),
         responseText("SetDirectoryServerOptionsResponse", 5)},
        {"DirectoryServerOptionsChangedEvent", [] { return new DirectoryServerOptionsChangedEvent(directory()); },
         NetworkMessageType::DirectoryServerOptionsChangedEvent, Args().bytes(directory().toByteArray()),
         "DirectoryServerOptionsChangedEvent[m_directoryServerOptions=" + directory().toString() + "]"},
    };
}

// The test push request carries its target as an Int32, where AllUsers is 1. Its debug text has
// its own form, with isNull, requestId and target without the m_ prefix or call brackets used by
// the other requests, so the row cannot follow their pattern.
std::vector<RoundTripCase> pushRoundTrips()
{
    return {
        {"ServerPushNotificationOptionsRequest", [] { return new ServerPushNotificationOptionsRequest(7); },
         NetworkMessageType::ServerPushNotificationOptionsRequest, Args().i32(7),
         "ServerPushNotificationOptionsRequest[requestId()=7]"},
        {"ServerPushNotificationOptionsResponse",
         [] { return new ServerPushNotificationOptionsResponse(7, ResponseError(), push()); },
         NetworkMessageType::ServerPushNotificationOptionsResponse, Args().i32(7).bytes({}).bytes(push().toByteArray()),
         responseText("ServerPushNotificationOptionsResponse", 7, ", m_serverPushNotificationOptions=" + push().toString())},
        {"SetServerPushNotificationOptionsRequest", [] { return new SetServerPushNotificationOptionsRequest(8, push()); },
         NetworkMessageType::SetServerPushNotificationOptionsRequest, Args().i32(8).bytes(push().toByteArray()),
         "SetServerPushNotificationOptionsRequest[requestId()=8, m_serverPushNotificationOptions=" + push().toString() + "]"},
        {"SetServerPushNotificationOptionsResponse",
         [] { return new SetServerPushNotificationOptionsResponse(8, ResponseError()); },
         NetworkMessageType::SetServerPushNotificationOptionsResponse, Args().i32(8).bytes({}),
         responseText("SetServerPushNotificationOptionsResponse", 8)},
        {"ServerPushNotificationOptionsChangedEvent", [] { return new ServerPushNotificationOptionsChangedEvent(push()); },
         NetworkMessageType::ServerPushNotificationOptionsChangedEvent, Args().bytes(push().toByteArray()),
         "ServerPushNotificationOptionsChangedEvent[m_serverPushNotificationOptions=" + push().toString() + "]"},
        {"TestPushNotificationRequest", [] { return new TestPushNotificationRequest(9, TestPushNotificationRequest::AllUsers); },
         NetworkMessageType::TestPushNotificationRequest, Args().i32(9).i32(1),
         "TestPushNotificationRequest[isNull=false, requestId=9, target=AllUsers]"},
        {"TestPushNotificationResponse", [] { return new TestPushNotificationResponse(9, ResponseError()); },
         NetworkMessageType::TestPushNotificationResponse, Args().i32(9).bytes({}),
         responseText("TestPushNotificationResponse", 9)},
    };
}

// Unlike the larger records, these two are spelled out element by element: two Bools inside a
// nested byte array. The sample values are true and false, so exchanging the two fields while
// writing would change the bytes and fail the row.
std::vector<RoundTripCase> selfRegistrationAndWebRoundTrips()
{
    // Both records are captured by value in the lambdas, since the rows are returned and run after
    // these locals are gone.
    const UserSelfRegistrationOptions registration(true, false);
    const WebClientOptions web(true, false);
    // The web client messages label their record webClientOptions()= and not with a member name,
    // so the expected texts differ from the self-registration ones. A null web record travels as
    // an empty byte array, as request 14 shows; a null self-registration record does not, and
    // ReadsFromPeer has a row for that.
    return {
        {"UserSelfRegistrationOptionsRequest", [] { return new UserSelfRegistrationOptionsRequest(10); },
         NetworkMessageType::UserSelfRegistrationOptionsRequest, Args().i32(10),
         "UserSelfRegistrationOptionsRequest[requestId()=10]"},
        {"UserSelfRegistrationOptionsResponse",
         [registration] { return new UserSelfRegistrationOptionsResponse(10, ResponseError(), registration); },
         NetworkMessageType::UserSelfRegistrationOptionsResponse, Args().i32(10).bytes({}).bytes(Args().b(true).b(false).data()),
         responseText("UserSelfRegistrationOptionsResponse", 10, ", m_userSelfRegistrationOptions=" + registration.toString())},
        {"SetUserSelfRegistrationOptionsRequest",
         [registration] { return new SetUserSelfRegistrationOptionsRequest(11, registration); },
         NetworkMessageType::SetUserSelfRegistrationOptionsRequest, Args().i32(11).bytes(Args().b(true).b(false).data()),
         "SetUserSelfRegistrationOptionsRequest[requestId()=11, m_userSelfRegistrationOptions=" + registration.toString() + "]"},
        {"SetUserSelfRegistrationOptionsResponse",
         [] { return new SetUserSelfRegistrationOptionsResponse(11, ResponseError()); },
         NetworkMessageType::SetUserSelfRegistrationOptionsResponse, Args().i32(11).bytes({}),
         responseText("SetUserSelfRegistrationOptionsResponse", 11)},
        {"UserSelfRegistrationOptionsChangedEvent",
         [registration] { return new UserSelfRegistrationOptionsChangedEvent(registration); },
         NetworkMessageType::UserSelfRegistrationOptionsChangedEvent, Args().bytes(Args().b(true).b(false).data()),
         "UserSelfRegistrationOptionsChangedEvent[m_userSelfRegistrationOptions=" + registration.toString() + "]"},
        {"WebClientOptionsRequest", [] { return new WebClientOptionsRequest(12); }, NetworkMessageType::WebClientOptionsRequest,
         Args().i32(12), "WebClientOptionsRequest[requestId()=12]"},
        {"WebClientOptionsResponse", [web] { return new WebClientOptionsResponse(12, ResponseError(), web); },
         NetworkMessageType::WebClientOptionsResponse, Args().i32(12).bytes({}).bytes(Args().b(true).b(false).data()),
         responseText("WebClientOptionsResponse", 12, ", webClientOptions()=" + web.toString())},
        {"SetWebClientOptionsRequest", [web] { return new SetWebClientOptionsRequest(13, web); },
         NetworkMessageType::SetWebClientOptionsRequest, Args().i32(13).bytes(Args().b(true).b(false).data()),
         "SetWebClientOptionsRequest[requestId()=13, webClientOptions()=" + web.toString() + "]"},
        {"SetWebClientOptionsRequest with null record", [] { return new SetWebClientOptionsRequest(14, WebClientOptions()); },
         NetworkMessageType::SetWebClientOptionsRequest, Args().i32(14).bytes({}),
         "SetWebClientOptionsRequest[requestId()=14, webClientOptions()=" + WebClientOptions().toString() + "]"},
        {"SetWebClientOptionsResponse", [] { return new SetWebClientOptionsResponse(13, ResponseError()); },
         NetworkMessageType::SetWebClientOptionsResponse, Args().i32(13).bytes({}), responseText("SetWebClientOptionsResponse", 13)},
        {"WebClientOptionsChangedEvent", [web] { return new WebClientOptionsChangedEvent(web); },
         NetworkMessageType::WebClientOptionsChangedEvent, Args().bytes(Args().b(true).b(false).data()),
         "WebClientOptionsChangedEvent[webClientOptions()=" + web.toString() + "]"},
    };
}

// The failure line of the option messages that carry secrets: types and lengths only.
QString typesAndLengths(const char *inner)
{
    // The quotes and square brackets are part of the logged line: "Int32, ByteArray(0)" becomes
    // Wrong args: "[Int32, ByteArray(0)]", and an empty inner text stands for a list without
    // elements. The result holds its own copy of the characters, so callers may pass a
    // qPrintable() pointer that is valid only during the call.
    return QStringLiteral("Wrong args: \"[") + QLatin1String(inner) + QStringLiteral("]\"");
}

// Gives the decimal size for the ByteArray(n) parts of an expected line. Computing it from the
// encoded record keeps those lines right when a sample record changes.
QString lengthOf(const QByteArray &bytes)
{
    return QString::number(bytes.size());
}

} // namespace

// Runs the four tables through the same check, then looks for the marker word in the expected text
// of each row.
TEST(ServerOptionMessages, RoundTripThroughEnvelopeAndFactory)
{
    // The braced list needs one common element type, so a further table function must also return
    // std::vector<RoundTripCase>. The list of temporaries lives until the loop ends, which keeps
    // the references to the tables and rows valid.
    for (const auto &table : {smtpRoundTrips(), directoryRoundTrips(), pushRoundTrips(), selfRegistrationAndWebRoundTrips()}) {
        for (const RoundTripCase &c : table) {
            expectRoundTrip(c);
            // Needed because most expected texts are built with the record's own toString(). If
            // that began to print a password, the actual and the expected text would change alike
            // and a comparison would still pass; searching the expected text for the marker word
            // catches it.
            EXPECT_FALSE(c.expectedText.contains(kSecretMark)) << c.name;
        }
    }
}

// Default-constructed messages do not share one text form, so the forms are pinned one by one.
TEST(ServerOptionMessages, NullMessagesText)
{
    // Get requests shorten to [Null], since there is no record to show.
    EXPECT_EQ(SmtpServerOptionsRequest().toString(), "SmtpServerOptionsRequest[Null]");
    EXPECT_EQ(WebClientOptionsRequest().toString(), "WebClientOptionsRequest[Null]");
    // The set request and the changed event keep their full form even by default: they print the
    // null record through its own toString(), and the set request also shows request id 0.
    EXPECT_EQ(SetSmtpServerOptionsRequest().toString(),
              "SetSmtpServerOptionsRequest[requestId()=0, m_smtpServerOptions=" + SmtpServerOptions().toString() + "]");
    EXPECT_EQ(WebClientOptionsChangedEvent().toString(),
              "WebClientOptionsChangedEvent[webClientOptions()=" + WebClientOptions().toString() + "]");
    // The default target is SenderOnly, so a request that was never filled in does not stand for a
    // push to all users. The text marks the null state with isNull=true and not with [Null].
    EXPECT_EQ(TestPushNotificationRequest().toString(), "TestPushNotificationRequest[isNull=true, requestId=0, target=SenderOnly]");
    EXPECT_EQ(TestPushNotificationRequest().target(), TestPushNotificationRequest::SenderOnly);
    EXPECT_TRUE(UserSelfRegistrationOptionsChangedEvent().userSelfRegistrationOptions().isNull());
}

// Covers input from a peer in three groups: lists that read normally, lists whose record is empty
// or short but still give a message, and lists that must be refused. Refused rows have {} as text
// and name the critical lines expected in the log.
TEST(ServerOptionMessages, ReadsFromPeer)
{
    const QByteArray smtpBytes = smtp().toByteArray();
    const QByteArray directoryBytes = directory().toByteArray();
    const QByteArray pushBytes = push().toByteArray();
    // One encoded Bool serves two records with opposite results. The push options accept it as
    // their older form without logging anything, whereas the web client options need two Bools and
    // come out as the null record with critical lines.
    const QByteArray oneFlag = Args().b(true).data();
    const ArgList smtpGetInt64 = Args().i64(1);
    // Request id and an empty error are present, but the record is missing. An absent record
    // refuses the whole message, while a record that is present and empty only gives a null
    // record, as the first row of the table shows.
    const ArgList smtpResponseTwo = Args().i32(1).bytes({});
    const ArgList directorySetTwo = Args().i32(5).bytes(directoryBytes);
    // The flag has the value 1 but the type Int8. It is not converted to Bool, so the request is
    // refused like the one with the flag left out.
    const ArgList directorySetInt8 = Args().i32(5).bytes(directoryBytes).i8(1);
    // The error must be a nested byte array. A string in its place is refused although the record
    // after it is valid, and the expected line shows the string by its length only, as String(1).
    const ArgList pushResponseStringError = Args().i32(7).str("x").bytes(pushBytes);
    const ArgList testPushOne = Args().i32(9);
    const ArgList webGetString = Args().str("x");
    // A list without elements is still a valid envelope body; the reader must refuse it for the
    // SMTP event and log an empty pair of brackets.
    const ArgList noElements;
    // The expected log lines come from three sources. criticalsOf() runs the record's own parser
    // on the same bytes and takes what it logs, so the wording is not repeated here. readFailure()
    // covers messages whose failure line is built from the argument list. typesAndLengths() covers
    // messages with records that may hold secrets, and there cannotCreate() adds the second line.
    // Unknown push targets are kept: 7 prints as Unknown but is still written back as 7.
    const ReadCase cases[] = {
        {"empty SMTP record gives the null record", NetworkMessageType::SmtpServerOptionsResponse,
         Args().i32(1).bytes({}).bytes({}),
         responseText("SmtpServerOptionsResponse", 1, ", m_smtpServerOptions=" + SmtpServerOptions().toString()),
         criticalsOf([] { SmtpServerOptions::fromByteArray(QByteArray()); })},
        {"test e-mail response never has an error", NetworkMessageType::SendTestEmailResponse, Args().i32(3).str(""),
         responseText("SendTestEmailResponse", 3, ", m_errorText="), {}},
        {"SMTP event with a trailing element", NetworkMessageType::SmtpServerOptionsChangedEvent,
         Args().bytes(smtpBytes).i32(1), "SmtpServerOptionsChangedEvent[m_smtpServerOptions=" + smtp().toString() + "]", {}},
        {"admin password flag false", NetworkMessageType::SetDirectoryServerOptionsRequest,
         Args().i32(5).bytes(directoryBytes).b(false),
         "SetDirectoryServerOptionsRequest[requestId()=5, m_directoryServerOptions=" + directory().toString()
             + ", m_changeAdminPassword=false]",
         {}},
        {"test push target 7 travels unchanged", NetworkMessageType::TestPushNotificationRequest, Args().i32(9).i32(7),
         "TestPushNotificationRequest[isNull=false, requestId=9, target=Unknown]", {}, Args().i32(9).i32(7).list()},
        {"push record in the older one-flag form", NetworkMessageType::ServerPushNotificationOptionsResponse,
         Args().i32(7).bytes({}).bytes(oneFlag),
         responseText("ServerPushNotificationOptionsResponse", 7,
                      ", m_serverPushNotificationOptions=" + ServerPushNotificationOptions::fromByteArray(oneFlag).toString()),
         {}},
        {"self-registration event with empty record", NetworkMessageType::UserSelfRegistrationOptionsChangedEvent,
         Args().bytes({}),
         "UserSelfRegistrationOptionsChangedEvent[m_userSelfRegistrationOptions=" + UserSelfRegistrationOptions().toString() + "]",
         criticalsOf([] { UserSelfRegistrationOptions::fromByteArray(QByteArray()); })},
        {"null self-registration record travels as two false flags",
         NetworkMessageType::SetUserSelfRegistrationOptionsRequest, Args().i32(11).bytes(UserSelfRegistrationOptions().toByteArray()),
         "SetUserSelfRegistrationOptionsRequest[requestId()=11, m_userSelfRegistrationOptions="
             + UserSelfRegistrationOptions(false, false).toString() + "]",
         {}},
        {"web event with a single Bool", NetworkMessageType::WebClientOptionsChangedEvent, Args().bytes(oneFlag),
         "WebClientOptionsChangedEvent[webClientOptions()=" + WebClientOptions().toString() + "]",
         criticalsOf([oneFlag] { WebClientOptions::fromByteArray(oneFlag); })},
        {"SMTP get request with Int64", NetworkMessageType::SmtpServerOptionsRequest, smtpGetInt64, {},
         readFailure(NetworkMessageType::SmtpServerOptionsRequest, smtpGetInt64)},
        {"SMTP response of two elements", NetworkMessageType::SmtpServerOptionsResponse, smtpResponseTwo, {},
         {typesAndLengths("Int32, ByteArray(0)"), cannotCreate(NetworkMessageType::SmtpServerOptionsResponse)}},
        {"SMTP event without elements", NetworkMessageType::SmtpServerOptionsChangedEvent, noElements, {},
         {typesAndLengths(""), cannotCreate(NetworkMessageType::SmtpServerOptionsChangedEvent)}},
        {"directory set request of two elements", NetworkMessageType::SetDirectoryServerOptionsRequest, directorySetTwo, {},
         {typesAndLengths(qPrintable("Int32, ByteArray(" + lengthOf(directoryBytes) + ")")),
          cannotCreate(NetworkMessageType::SetDirectoryServerOptionsRequest)}},
        {"directory flag as Int8", NetworkMessageType::SetDirectoryServerOptionsRequest, directorySetInt8, {},
         {typesAndLengths(qPrintable("Int32, ByteArray(" + lengthOf(directoryBytes) + "), Int8")),
          cannotCreate(NetworkMessageType::SetDirectoryServerOptionsRequest)}},
        {"push response with a String error", NetworkMessageType::ServerPushNotificationOptionsResponse,
         pushResponseStringError, {},
         {typesAndLengths(qPrintable("Int32, String(1), ByteArray(" + lengthOf(pushBytes) + ")")),
          cannotCreate(NetworkMessageType::ServerPushNotificationOptionsResponse)}},
        {"test push request of one element", NetworkMessageType::TestPushNotificationRequest, testPushOne, {},
         readFailure(NetworkMessageType::TestPushNotificationRequest, testPushOne)},
        {"web get request with a String", NetworkMessageType::WebClientOptionsRequest, webGetString, {},
         readFailure(NetworkMessageType::WebClientOptionsRequest, webGetString)},
    };
    for (const ReadCase &c : cases)
        expectRead(c);
}

// Makes messages with secret records fail on purpose and searches the resulting log. Each list
// contains a complete encoded record and one element of a wrong type, such as Int64 for a request
// id or Int32 for the Bool flag. In the event lists the wrong element comes first, because an
// extra element after the record is accepted, as ReadsFromPeer shows for the SMTP event.
TEST(ServerOptionMessages, SecretsNeverInLogLines)
{
    const QByteArray smtpBytes = smtp().toByteArray();
    const QByteArray directoryBytes = directory().toByteArray();
    const QByteArray pushBytes = push().toByteArray();
    // Lists that fail after the record was read, so that the record is in the failure line.
    const std::pair<NetworkMessageType, ArgList> failing[] = {
        {NetworkMessageType::SmtpServerOptionsResponse, Args().i32(1).i32(0).bytes(smtpBytes)},
        {NetworkMessageType::SetSmtpServerOptionsRequest, Args().i64(2).bytes(smtpBytes)},
        {NetworkMessageType::SmtpServerOptionsChangedEvent, Args().str("x").bytes(smtpBytes)},
        {NetworkMessageType::DirectoryServerOptionsResponse, Args().i32(4).i32(0).bytes(directoryBytes)},
        {NetworkMessageType::SetDirectoryServerOptionsRequest, Args().i32(5).bytes(directoryBytes).i32(1)},
        {NetworkMessageType::DirectoryServerOptionsChangedEvent, Args().i64(1).bytes(directoryBytes)},
        {NetworkMessageType::ServerPushNotificationOptionsResponse, Args().i32(7).i32(0).bytes(pushBytes)},
        {NetworkMessageType::SetServerPushNotificationOptionsRequest, Args().i64(8).bytes(pushBytes)},
        {NetworkMessageType::ServerPushNotificationOptionsChangedEvent, Args().str("x").bytes(pushBytes)},
    };
    for (const auto &[type, args] : failing) {
        // Adds the message type to failure output, as the checks below are the same for all rows.
        SCOPED_TRACE(qPrintable(type.name()));
        // Must exist before the message is created, or the lines would not be captured. A new
        // capture for each row keeps the count below free of lines from earlier rows.
        testkit::LogCapture log;
        // Creation hands over a raw pointer, so the unique_ptr owns the message should one be
        // created against expectation.
        std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(envelope(type, args)));
        EXPECT_FALSE(message);
        // The two lines are the one with the wrong arguments and the one saying that the message
        // cannot be created. The check is an ASSERT because first() below needs a non-empty list;
        // a mismatch ends the whole test, so later types are then not checked.
        ASSERT_EQ(log.messages(QtCriticalMsg).size(), 2);
        EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith("Wrong args: \"[")) << qPrintable(log.messages().join('\n'));
        // Goes through the captured lines without a severity filter, so a secret in a debug or
        // warning line also counts as a leak.
        for (const QString &line : log.messages()) {
            EXPECT_FALSE(line.contains(kSecretMark)) << qPrintable(line);
            // Rules out the bracket form of a byte array, which differs from the permitted
            // ByteArray(n) with just a length. The marker search alone might miss contents printed
            // in an escaped or otherwise encoded form, where the word does not appear as plain
            // text.
            EXPECT_FALSE(line.contains("ByteArray[")) << qPrintable(line);
        }
    }
}
