/*
 * Checks how message classes declared through the OMBRIX_MESSAGE macros read from an argument
 * list, write themselves back, print debug text and log failures. Small classes in pattern_test
 * each carry a different mix of options, and some nudge and push notification messages go through
 * the same steps. The tests build an ArgList by hand, pass it to the static fromArgs, then look at
 * the object and at what Qt logged. A failed read shows up as a null object plus a critical log
 * entry, so the log is already being captured when such a read starts.
 */
#include "TestSupport.h"

#include "core/Message.h"
#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"
#include "push_notifications/SetPushNotificationEncryptionKeyRequest.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QDebug>

using namespace client_server_protocol;
using protocol_test::hex;

namespace pattern_test {

// A small enumeration wrapper of the usual shape.
class Color
{
public:
    // Both values fit one signed byte; the tests see Green on the wire as an Int8 holding 2.
    enum Value : signed char { Red = 1, Green = 2 };
    Color() = default;
    // Left implicit so that a bare Color::Green can stand where a Color is wanted, as in the
    // LoginRequest constructor calls and the comparisons below.
    Color(Value value) : m_value(value) {}
    signed char value() const { return m_value; }
    QString name() const { return m_value == Green ? QStringLiteral("Green") : QStringLiteral("Red"); }
    static Color fromInt(int value)
    {
        // Unknown numbers are reported and replaced, not refused: 9 matches neither value, so it
        // is logged and comes back as Red, the initial m_value.
        if (value == Red || value == Green)
            return Color(Value(value));
        qCritical() << "Unexpected value:" << value;
        return Color();
    }
    friend bool operator==(Color a, Color b) { return a.m_value == b.m_value; }

private:
    Value m_value = Red;
};

// Secrets, an optional group and an optional element with its own default.
class LoginRequest : public Message<LoginRequest, Request>
{
    OMBRIX_MESSAGE(LoginRequest)

public:
    LoginRequest() = default;
    LoginRequest(int requestId, const QString &userName, const QString &password, Color color,
                 const QString &token, bool isSigned)
        : Message(requestId), m_userName(userName), m_password(password), m_color(color), m_token(token),
          m_isSigned(isSigned)
    {
    }

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    Color color() const { return m_color; }
    const QString &token() const { return m_token; }
    bool isSigned() const { return m_isSigned; }

    // Fields are read and written in this order after the request id, so moving an entry changes
    // the wire format. The size limits count the request id too: m_color needs at least 5
    // elements, m_token comes or goes together with it, and m_isSigned needs 6. hidden() keeps the
    // password out of the debug text altogether, while secret() alone shows the token by its
    // length.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userName, String),
        OMBRIX_FIELD(m_password, String).secret().hidden(),
        OMBRIX_FIELD(m_color, Enum<Color>).whenSizeAbove(4).byName(),
        OMBRIX_FIELD(m_token, String).withPrevious().secret(),
        OMBRIX_FIELD(m_isSigned, Bool).whenSizeAbove(5).orElse(true))

private:
    QString m_userName;
    QString m_password;
    Color m_color;
    QString m_token;
    // Holds for an object built without arguments. A successful read of a list too short for the
    // flag gives true instead, through orElse above.
    bool m_isSigned = false;
};

// A response without an error element.
class InitConnectionResponse : public Message<InitConnectionResponse, Response>
{
    OMBRIX_MESSAGE(InitConnectionResponse)

public:
    // Takes the error element off the wire, so the status directly follows the request id.
    static constexpr bool kErrorOnWire = false;

    InitConnectionResponse() = default;
    // The base constructor still wants an error, so a default one is passed; hasError() is false
    // for it.
    InitConnectionResponse(int requestId, signed char status) : Message(requestId, ResponseError()), m_status(status) {}

    signed char status() const { return m_status; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_status, Int8))

private:
    signed char m_status = 3;
};

// A response with an error and a field of its own.
class SetUserNameResponse : public Message<SetUserNameResponse, Response>
{
    OMBRIX_MESSAGE(SetUserNameResponse)

public:
    SetUserNameResponse() = default;
    // On the wire the error sits between the request id and m_userId, as one byte array.
    SetUserNameResponse(int requestId, const ResponseError &error, qint64 userId = 0)
        : Message(requestId, error), m_userId(userId)
    {
    }

    qint64 userId() const { return m_userId; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_userId, Int64))

private:
    qint64 m_userId = 0;
};

// Logs the reader's own error text; its debug text shows "isNull()" and no request id.
class HandshakeRequest : public Message<HandshakeRequest, Request>
{
    OMBRIX_MESSAGE(HandshakeRequest)

public:
    // A failed read logs the reader's own text, which names the element index, in place of the
    // list of element types.
    static constexpr FailureLog kFailureLog = FailureLog::ReaderErrorText;
    // With no request id in the debug text, two requests that differ only in their id print alike.
    static constexpr unsigned kDebugHead = DebugHead::IsNullAccessor;

    HandshakeRequest() = default;
    HandshakeRequest(int requestId, int version) : Message(requestId), m_version(version) {}

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_version, Int32))

private:
    int m_version = 0;
};

} // namespace pattern_test


TEST(MessagePatternTest, NudgeMessages)
{
    ArgList args;
    args.appendInt32(7);
    args.appendInt64(5);
    // 12 is given twice and out of order. The FlatSet drops the duplicate and the text comes out
    // sorted, as {4,12}.
    args.appendInt64List(QList<long long>{12, 4, 12});
    const SendNudgeRequest request = SendNudgeRequest::fromArgs(args);
    EXPECT_FALSE(request.isNull());
    EXPECT_EQ(request.requestId(), 7);
    EXPECT_EQ(request.roomId(), 5);
    EXPECT_EQ(request.userIds(), (FlatSet<qint64>{4, 12}));
    EXPECT_EQ(request.toString(), "SendNudgeRequest[requestId()=7, m_roomId=5, m_userIds={4,12}]");
    EXPECT_EQ(SendNudgeRequest().toString(), "SendNudgeRequest[Null]");

    // The id list is not optional.
    args.removeLast();
    testkit::LogCapture log;
    const SendNudgeRequest twoElements = SendNudgeRequest::fromArgs(args);
    EXPECT_TRUE(twoElements.isNull());
    EXPECT_EQ(twoElements.requestId(), 0);
    // Has to be an ASSERT: the checks below call first(), which needs a list that is not empty.
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith("Wrong args: \"")) << log.messages().first().toStdString();
    // The logged function is the fromArgs of the concrete class with its full signature, so a log
    // line names the message that failed and not shared reader code.
    EXPECT_EQ(log.lines().first().function,
              "static client_server_protocol::SendNudgeRequest client_server_protocol::SendNudgeRequest::fromArgs(const "
              "ArgList &)");

    ArgList eventArgs;
    eventArgs.appendInt64(3);
    // One element is too few for two required fields. Below, a surplus third element is accepted
    // and skipped, so appending elements to the event does not break this reader.
    EXPECT_TRUE(NudgeEvent::fromArgs(eventArgs).isNull());
    eventArgs.appendInt64(4);
    eventArgs.appendString("ignored");
    const NudgeEvent event = NudgeEvent::fromArgs(eventArgs);
    EXPECT_FALSE(event.isNull());
    EXPECT_EQ(event.roomId(), 3);
    EXPECT_EQ(event.senderUserId(), 4);
    EXPECT_EQ(event.toString(), "NudgeEvent[m_roomId=3, m_senderUserId=4]");
    EXPECT_EQ(NudgeEvent().toString(), "NudgeEvent[Null]");

    // An error built from text alone gets the code 1.
    EXPECT_EQ(SendNudgeResponse(9, ResponseError("busy")).toString(),
              "SendNudgeResponse[m_requestId=9, m_error=ResponseError[m_errorCode=1, m_errorText=busy]]");
}

TEST(MessagePatternTest, ElementTypesMustMatchExactly)
{
    testkit::LogCapture log;
    ArgList args;
    args.appendInt32(1);
    args.appendInt32(5); // an Int32 where an Int64 belongs
    args.appendInt64List(QList<long long>{1});
    // There is no widening: 5 would fit an Int64, yet the read fails with one critical entry.
    EXPECT_TRUE(SendNudgeRequest::fromArgs(args).isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
}

TEST(MessagePatternTest, WritesTheFieldsInOrder)
{
    const pattern_test::LoginRequest request(3, "bob", "pw", pattern_test::Color::Green, "tok", false);
    // The expected list is built by hand because a round trip alone would miss a mistake made the
    // same way in writing and in reading.
    ArgList expected;
    expected.appendInt32(3);
    expected.appendString("bob");
    expected.appendString("pw");
    expected.appendInt8(2);
    expected.appendString("tok");
    expected.appendBool(false);
    EXPECT_EQ(request.toArgs(), expected);

    const pattern_test::LoginRequest read = pattern_test::LoginRequest::fromArgs(expected);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.toArgs(), expected);
    EXPECT_EQ(read.password(), "pw");
}

TEST(MessagePatternTest, SecretsAreShownByLengthAndNeverLogged)
{
    const pattern_test::LoginRequest request(3, "bob", "hunter2", pattern_test::Color::Green, "token", false);
    EXPECT_EQ(request.toString(),
              "LoginRequest[requestId()=3, m_userName=bob, m_color.name()=Green, m_token=5, m_isSigned=false]");

    ArgList args = request.toArgs();
    // Dropping the flag and the token and adding an Int64 leaves five elements, so the optional
    // group counts as present and the token read meets a wrong type. With only four elements the
    // group would be skipped and the read would succeed.
    args.removeLast();
    args.removeLast();
    args.appendInt64(99); // the token's place holds another type
    testkit::LogCapture log;
    EXPECT_TRUE(pattern_test::LoginRequest::fromArgs(args).isNull());
    // The entry lists element types and string lengths, not contents: bob appears as String(3) and
    // hunter2 as String(7).
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Wrong args: \"[Int32, String(3), String(7), Int8, Int64]\""});
    EXPECT_FALSE(log.anyContains("hunter2"));

    const SetPushNotificationEncryptionKeyRequest keyRequest(2, QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(keyRequest.toString(), "SetPushNotificationEncryptionKeyRequest[requestId()=2, m_encryptionKey.size()=4]");
    ArgList wrongKey;
    wrongKey.appendInt32(2);
    wrongKey.appendString("plain-key");
    // The next comparison is with the whole list of critical messages, so the entry left by the
    // login request has to go first.
    log.clear();
    EXPECT_TRUE(SetPushNotificationEncryptionKeyRequest::fromArgs(wrongKey).isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Wrong args: \"[Int32, String(9)]\""});
}

TEST(MessagePatternTest, OptionalTrailingElements)
{
    struct Case
    {
        int size;
        pattern_test::Color color;
        QString token;
        bool isSigned;
    };
    const pattern_test::LoginRequest full(3, "bob", "pw", pattern_test::Color::Green, "tok", false);
    // 3: no group, the flag takes its absent default; 4: still no group (the fourth
    // element is not read); 5: the group; 6: everything.
    for (const Case &c : {Case{3, pattern_test::Color::Red, QString(), true},
                          Case{4, pattern_test::Color::Red, QString(), true},
                          Case{5, pattern_test::Color::Green, "tok", true},
                          Case{6, pattern_test::Color::Green, "tok", false}}) {
        // Each case cuts a full six-element list from the end. At size 5 the id, name, password,
        // color and token remain, so only the flag falls back to true although the sender had
        // false.
        ArgList args = full.toArgs();
        while (args.size() > c.size)
            args.removeLast();
        // A new capture for each size, to show that a missing optional element is not logged as a
        // failure.
        testkit::LogCapture log;
        const pattern_test::LoginRequest read = pattern_test::LoginRequest::fromArgs(args);
        EXPECT_FALSE(read.isNull()) << c.size;
        EXPECT_EQ(read.color(), c.color) << c.size;
        EXPECT_EQ(read.token(), c.token) << c.size;
        EXPECT_EQ(read.isSigned(), c.isSigned) << c.size;
        EXPECT_TRUE(log.messages().isEmpty()) << c.size;
    }
}

TEST(MessagePatternTest, EnumerationOutsideItsTableIsNoReadFailure)
{
    ArgList args;
    args.appendInt32(1);
    args.appendString("bob");
    args.appendString("pw");
    // 9 is a proper Int8, so the element itself reads. Only the step to Color finds no match, logs
    // it and falls back to Red, and the message stays usable with its other fields.
    args.appendInt8(9);
    args.appendString("tok");
    testkit::LogCapture log;
    const pattern_test::LoginRequest read = pattern_test::LoginRequest::fromArgs(args);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.color(), pattern_test::Color::Red);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unexpected value: 9"});
}

TEST(MessagePatternTest, ResponseWithoutErrorElement)
{
    const pattern_test::InitConnectionResponse response(4, 1);
    // The request id 4 and the status 1 follow each other with no error element between them. The
    // id takes four bytes, lowest first.
    EXPECT_EQ(response.toArgs().data(), hex("06 04 00 00 00 02 01"));
    const pattern_test::InitConnectionResponse read = pattern_test::InitConnectionResponse::fromArgs(response.toArgs());
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.status(), 1);
    EXPECT_FALSE(read.error().hasError());
    EXPECT_EQ(pattern_test::InitConnectionResponse().status(), 3);
}

TEST(MessagePatternTest, ResponseErrorElement)
{
    const pattern_test::SetUserNameResponse response(3, ResponseError("no"), 9);
    EXPECT_EQ(response.toString(),
              "SetUserNameResponse[m_requestId=3, m_error=ResponseError[m_errorCode=1, m_errorText=no], m_userId=9]");
    const pattern_test::SetUserNameResponse read = pattern_test::SetUserNameResponse::fromArgs(response.toArgs());
    EXPECT_EQ(read.error(), ResponseError("no"));
    EXPECT_EQ(read.userId(), 9);

    // Empty error bytes: no error. Bytes that do not decode: a failed response.
    testkit::LogCapture errorLog;
    // A bad error element does not spoil the rest of the message: in each round the object is not
    // null and the user id 9 behind the error is still read.
    for (const QByteArray &errorBytes : {QByteArray(), hex("1A 01 00 00 00 78"), hex("02")}) {
        ArgList args;
        args.appendInt32(3);
        args.appendByteArray(errorBytes);
        args.appendInt64(9);
        const pattern_test::SetUserNameResponse r = pattern_test::SetUserNameResponse::fromArgs(args);
        EXPECT_FALSE(r.isNull());
        EXPECT_EQ(r.error().hasError(), !errorBytes.isEmpty()) << errorBytes.toHex().constData();
        EXPECT_EQ(r.userId(), 9);
    }

    // The request id alone is not a response.
    ArgList idOnly;
    idOnly.appendInt32(3);
    // An inner capture, so that whatever the loop above logged is not counted.
    testkit::LogCapture log;
    EXPECT_TRUE(pattern_test::SetUserNameResponse::fromArgs(idOnly).isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
}

TEST(MessagePatternTest, ReaderErrorTextAndDebugHead)
{
    ArgList args;
    args.appendInt32(1);
    // The version is an Int32, so this Int64 makes the read fail. The index 1 in the expected text
    // counts from zero, with the request id at 0.
    args.appendInt64(21);
    testkit::LogCapture log;
    EXPECT_TRUE(pattern_test::HandshakeRequest::fromArgs(args).isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"\"Cannot read qint32 by index 1\""});
    EXPECT_EQ(pattern_test::HandshakeRequest(1, 21).toString(), "HandshakeRequest[m_version=21]");
    EXPECT_EQ(pattern_test::HandshakeRequest().toString(), "HandshakeRequest[Null]");
}

namespace {
// Holds copies of the strings, since QMessageLogContext only offers raw pointers and the checks
// run after the handler has returned.
struct LogContext
{
    QString file;
    int line = -1;
    QString function;
};
// Global because a Qt message handler is a plain function pointer and can carry no state of its
// own.
LogContext lastCriticalContext;
void keepCriticalContext(QtMsgType type, const QMessageLogContext &context, const QString &)
{
    if (type == QtCriticalMsg)
        lastCriticalContext = {QString::fromUtf8(context.file), context.line, QString::fromUtf8(context.function)};
}
} // namespace

TEST(MessagePatternTest, ReadFailureLogCarriesTheClassHeaderAndLine)
{
    ArgList args;
    args.appendInt32(7);
    // Cleared first, so that a read which logs nothing leaves line at -1 and fails the checks.
    lastCriticalContext = LogContext();
    const QtMessageHandler previous = qInstallMessageHandler(keepCriticalContext);
    // The result is kept and checked only after the previous handler is back, so output from a
    // failing check does not pass through the temporary one.
    const bool isNull = SendNudgeRequest::fromArgs(args).isNull();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(isNull);
    EXPECT_TRUE(lastCriticalContext.file.endsWith("nudge/SendNudgeRequest.h")) << lastCriticalContext.file.toStdString();
    // A real line of the header, not 0.
    EXPECT_GT(lastCriticalContext.line, 0);
    EXPECT_EQ(lastCriticalContext.line, SendNudgeRequest::kSourceLine);
    EXPECT_EQ(lastCriticalContext.function, QString::fromLatin1(SendNudgeRequest::kReaderFunction));
}
