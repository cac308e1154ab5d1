/*
 * Checks the wire form, the debug text and the failure handling of the call messages, and the
 * number table of CallEndReason. The message tests are driven by tables: each row is passed to
 * expectRoundTrip or expectRead, which go through the real envelope and factory. The remaining
 * tests call the classes directly and compare the critical log lines as well as the results.
 */
#include "CallsAdminTestSupport.h"

#include "call/AcceptIncomingCallRequest.h"
#include "call/CallAcceptedEvent.h"
#include "call/CallEndReason.h"
#include "call/CallEndedEvent.h"
#include "call/CancelOutgoingDialingRequest.h"
#include "call/EndCallRequest.h"
#include "call/IncomingDialingStartedEvent.h"
#include "call/StartOutgoingDialingRequest.h"
#include "internationalization/Tr.h"

using namespace client_server_protocol;
using namespace calls_admin_test;

namespace {

const QString kNoError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");
const ResponseError kBusy(3, QStringLiteral("busy"));
const QString kBusyError = QStringLiteral("m_error=ResponseError[m_errorCode=3, m_errorText=busy]");
// An error travels as a list of its own, packed into one bytes element: the code as Int8, then the
// text. An error-free response has empty bytes there instead.
QByteArray busyBytes()
{
    return Args().i8(3).str(QStringLiteral("busy")).data();
}

// Each row gives a message, its type, its expected wire elements and its debug text. The first row
// builds the callees from {3, 1} and expects {1, 3}, because FlatSet keeps its values sorted.
// Requests and responses start with the request id, while events start directly with the room id.
// The reason goes out as Int8, so DialingDeclinedByCallee is 3.
const RoundTripCase kRoundTrips[] = {
    {"StartOutgoingDialingRequest", [] { return new StartOutgoingDialingRequest(7, 5, FlatSet<qint64>{QList<qint64>{3, 1}}); },
     NetworkMessageType::StartOutgoingDialingRequest, Args().i32(7).i64(5).i64s({1, 3}), "StartOutgoingDialingRequest[requestId()=7, m_roomId=5, m_calleeUserIds={1,3}]"},
    {"StartOutgoingDialingResponse", [] { return new StartOutgoingDialingResponse(7, kBusy); },
     NetworkMessageType::StartOutgoingDialingResponse, Args().i32(7).bytes(busyBytes()), "StartOutgoingDialingResponse[m_requestId=7, m_error=ResponseError[m_errorCode=3, m_errorText=busy]]"},
    {"CancelOutgoingDialingRequest", [] { return new CancelOutgoingDialingRequest(8, 5, FlatSet<qint64>()); },
     NetworkMessageType::CancelOutgoingDialingRequest, Args().i32(8).i64(5).i64s({}), "CancelOutgoingDialingRequest[requestId()=8, m_roomId=5, m_calleeUserIds={}]"},
    {"CancelOutgoingDialingResponse", [] { return new CancelOutgoingDialingResponse(8, ResponseError()); },
     NetworkMessageType::CancelOutgoingDialingResponse, Args().i32(8).bytes({}), "CancelOutgoingDialingResponse[m_requestId=8, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
    {"AcceptIncomingCallRequest", [] { return new AcceptIncomingCallRequest(9, 5, 12); },
     NetworkMessageType::AcceptIncomingCallRequest, Args().i32(9).i64(5).i64(12), "AcceptIncomingCallRequest[m_requestId=9, m_roomId=5, m_callerUserId=12]"},
    {"AcceptIncomingCallResponse", [] { return new AcceptIncomingCallResponse(9, ResponseError()); },
     NetworkMessageType::AcceptIncomingCallResponse, Args().i32(9).bytes({}), "AcceptIncomingCallResponse[m_requestId=9, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
    {"EndCallRequest", [] { return new EndCallRequest(10, 5, 12, CallEndReason::DialingDeclinedByCallee); },
     NetworkMessageType::EndCallRequest, Args().i32(10).i64(5).i64(12).i8(3), "EndCallRequest[m_requestId=10, m_roomId=5, m_callerUserId=12, m_callEndReason.name()=DialingDeclinedByCallee]"},
    {"EndCallResponse", [] { return new EndCallResponse(10, kBusy); }, NetworkMessageType::EndCallResponse,
     Args().i32(10).bytes(busyBytes()), "EndCallResponse[m_requestId=10, m_error=ResponseError[m_errorCode=3, m_errorText=busy]]"},
    {"IncomingDialingStartedEvent", [] { return new IncomingDialingStartedEvent(5, 12); },
     NetworkMessageType::IncomingDialingStartedEvent, Args().i64(5).i64(12), "IncomingDialingStartedEvent[m_roomId=5, m_callerUserId=12]"},
    {"CallAcceptedEvent", [] { return new CallAcceptedEvent(5, 13, 12); }, NetworkMessageType::CallAcceptedEvent,
     Args().i64(5).i64(13).i64(12), "CallAcceptedEvent[m_roomId=5, m_calleeUserId=13, m_callerUserId=12]"},
    {"CallEndedEvent", [] { return new CallEndedEvent(5, 13, CallEndReason::HungUp, 12); },
     NetworkMessageType::CallEndedEvent, Args().i64(5).i64(13).i8(4).i64(12), "CallEndedEvent[m_roomId=5, m_callEnderUserId=13, m_callEndReason.name()=HungUp, m_callerUserId=12]"},
};

} // namespace

TEST(CallMessages, RoundTripThroughEnvelopeAndFactory)
{
    for (const RoundTripCase &c : kRoundTrips)
        expectRoundTrip(c);
}

// Feeds lists that the classes themselves would not write. Some deviations are tolerated and give
// a message, while a wrong type or a missing element gives none.
TEST(CallMessages, ReadsFromPeer)
{
    // The faulty lists have names because each is used twice: as the input and, through
    // readFailure, in the expected log line that prints it. This one has the room id as Int32
    // where Int64 is due.
    const ArgList int32RoomId = Args().i32(7).i32(5).i64s({1});
    const ArgList endCallNoReason = Args().i32(10).i64(5).i64(12);
    // The error element is missing altogether, which is a failure, unlike an element that is
    // present but empty.
    const ArgList idOnly = Args().i32(7);
    const ArgList badError = Args().i32(7).i32(0);
    // An unknown reason costs one critical line but still gives a message, with the reason
    // Unknown. A malformed list costs two, the reader's and the factory's, and gives no message.
    // The rewrite column shows what is normalized: callees {3, 1, 3} are written again as {1, 3},
    // and a surplus trailing element is dropped.
    const ReadCase cases[] = {
        {"callees sorted and deduplicated", NetworkMessageType::StartOutgoingDialingRequest,
         Args().i32(7).i64(5).i64s({3, 1, 3}), "StartOutgoingDialingRequest[requestId()=7, m_roomId=5, m_calleeUserIds={1,3}]", {}, Args().i32(7).i64(5).i64s({1, 3}).list()},
        {"extra trailing element ignored", NetworkMessageType::CallAcceptedEvent,
         Args().i64(5).i64(13).i64(12).str("x"), "CallAcceptedEvent[m_roomId=5, m_calleeUserId=13, m_callerUserId=12]", {}, Args().i64(5).i64(13).i64(12).list()},
        {"empty error bytes mean no error", NetworkMessageType::EndCallResponse, Args().i32(4).bytes({}), "EndCallResponse[m_requestId=4, m_error=ResponseError[m_errorCode=0, m_errorText=]]", {}},
        {"reason 2 reads as Unknown", NetworkMessageType::EndCallRequest, Args().i32(10).i64(5).i64(12).i8(2), "EndCallRequest[m_requestId=10, m_roomId=5, m_callerUserId=12, m_callEndReason.name()=Unknown]",
         {"Unexpected value: 2"}},
        {"reason 8 reads as Unknown", NetworkMessageType::CallEndedEvent, Args().i64(5).i64(13).i8(8).i64(12), "CallEndedEvent[m_roomId=5, m_callEnderUserId=13, m_callEndReason.name()=Unknown, m_callerUserId=12]",
         {"Unexpected value: 8"}},
        {"reason -1 reads as Unknown", NetworkMessageType::CallEndedEvent, Args().i64(5).i64(13).i8(-1).i64(12), "CallEndedEvent[m_roomId=5, m_callEnderUserId=13, m_callEndReason.name()=Unknown, m_callerUserId=12]",
         {"Unexpected value: -1"}},
        {"Int32 where Int64 is expected", NetworkMessageType::StartOutgoingDialingRequest, int32RoomId, {},
         readFailure(NetworkMessageType::StartOutgoingDialingRequest, int32RoomId)},
        {"missing reason", NetworkMessageType::EndCallRequest, endCallNoReason, {},
         readFailure(NetworkMessageType::EndCallRequest, endCallNoReason)},
        {"response of the request id alone", NetworkMessageType::AcceptIncomingCallResponse, idOnly, {},
         readFailure(NetworkMessageType::AcceptIncomingCallResponse, idOnly)},
        {"error element of another type", NetworkMessageType::CancelOutgoingDialingResponse, badError, {},
         readFailure(NetworkMessageType::CancelOutgoingDialingResponse, badError)},
    };
    for (const ReadCase &c : cases)
        expectRead(c);
}

// Calls fromArgs directly, so the factory adds no line of its own and exactly one critical line is
// expected.
TEST(CallMessages, ReaderFailureLogsExactLine)
{
    testkit::LogCapture log;
    const StartOutgoingDialingRequest message = StartOutgoingDialingRequest::fromArgs(Args().i32(7).i32(5));
    EXPECT_TRUE(message.isNull());
    // The id 7 was readable, yet the result has 0: a failed read gives a wholly null message and
    // keeps no partly read values.
    EXPECT_EQ(message.requestId(), 0);
    EXPECT_EQ(message.toString(), "StartOutgoingDialingRequest[Null]");
    // This has to be an ASSERT, since first() on an empty list is invalid and the test must stop
    // before it.
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_EQ(log.messages(QtCriticalMsg).first(), "Wrong args: \"ArgList[Int32:7, Int32:5]\"");
    // A default-constructed message must report Unknown too, not an uninitialized reason.
    EXPECT_EQ(EndCallRequest().callEndReason(), CallEndReason::Unknown);
    EXPECT_EQ(CallEndedEvent().callEndReason(), CallEndReason::Unknown);
}

TEST(CallEndReason, ValuesNamesAndTexts)
{
    struct Row
    {
        int number;
        CallEndReason::Value value;
        const char *name;
        const char *englishText;
        bool isUserTriggered;
    };
    // The numbers are wire values and must stay fixed. There is no row for 2, which the next test
    // covers. The last two reasons have their own names as display text.
    const Row rows[] = {
        {0, CallEndReason::Unknown, "Unknown", "Unknown", false},
        {1, CallEndReason::DialingCanceledByCaller, "DialingCanceledByCaller", "Call canceled", true},
        {3, CallEndReason::DialingDeclinedByCallee, "DialingDeclinedByCallee", "Call declined", true},
        {4, CallEndReason::HungUp, "HungUp", "Remote party ended the call", true},
        {5, CallEndReason::CalleeIsBusy, "CalleeIsBusy", "The callee is busy", false},
        {6, CallEndReason::CalleeIsNotLoggedInError, "CalleeIsNotLoggedInError", "CalleeIsNotLoggedInError", false},
        {7, CallEndReason::CalleeIsWrongError, "CalleeIsWrongError", "CalleeIsWrongError", false},
    };
    // The display language is shared by the whole process, so it is saved here and put back at the
    // end; otherwise later tests would run in German. The checks in between are EXPECTs, which do
    // not leave the test early.
    const Tr::LanguageId previous = Tr::displayLanguage();
    Tr::setDisplayLanguage(Tr::English);
    testkit::LogCapture log;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CallEndReason reason = CallEndReason::fromInt(row.number);
        EXPECT_EQ(reason, CallEndReason(row.value));
        EXPECT_EQ(reason.name(), row.name);
        EXPECT_EQ(reason.displayText(), row.englishText);
        EXPECT_EQ(reason.isUserTriggered(), row.isUserTriggered);
    }
    // One capture spans the whole loop, so no known number may log anything.
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());

    // Vietnamese is expected to show the English text for this reason, while German must show a
    // different one.
    Tr::setDisplayLanguage(Tr::Vietnamese);
    EXPECT_EQ(CallEndReason(CallEndReason::HungUp).displayText(), "Remote party ended the call");
    Tr::setDisplayLanguage(Tr::German);
    EXPECT_NE(CallEndReason(CallEndReason::HungUp).displayText(), "Remote party ended the call");
    Tr::setDisplayLanguage(previous);
}

TEST(CallEndReason, NumbersOutsideTheTable)
{
    // These are the gap in the table, the first number past its end, a negative one and the
    // largest Int8. A new capture in each pass makes the comparison cover that number's line
    // alone.
    for (int number : {2, 8, -1, 127}) {
        testkit::LogCapture log;
        EXPECT_EQ(CallEndReason::fromInt(number), CallEndReason::Unknown);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Unexpected value: %1").arg(number)});
    }
    testkit::LogCapture log;
    // The cast gets round fromInt, so the object really holds 2 instead of Unknown. Its name falls
    // back to the digits, it does not count as user-triggered, and the construction and both calls
    // together log exactly one line, worded differently from that of fromInt.
    const CallEndReason two(static_cast<CallEndReason::Value>(2));
    EXPECT_EQ(two.name(), "2");
    EXPECT_FALSE(two.isUserTriggered());
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unexpected m_value: 2"});
}
