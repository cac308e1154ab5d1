/*
 * Checks the wire layout, debug text and null state of the screen sharing and remote control
 * messages. The tests are table driven: a row pairs a message type with the argument list expected
 * on the wire and the text expected from toString(), and shared helpers do the encoding, decoding
 * and comparing. One test starts from constructed messages, one from hand-written argument lists
 * such as a peer might send, and one from default-constructed messages. The rows spell out element
 * types as well as values, because an Int32 in place of an Int64 is a read failure here and not a
 * conversion.
 */
#include "CallsAdminTestSupport.h"

#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredEvent.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredRequest.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"
#include "screen_sharing_and_remote_control/ScreenVideoFrameEvent.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"

using namespace client_server_protocol;
using namespace calls_admin_test;

namespace {

// Must stay in step with deniedBytes(), which writes the same code 2 and the same text by hand;
// changing only one of them breaks the SetRemoteControlEnabledResponse row.
const ResponseError kDenied(2, QStringLiteral("denied"));

// Gives the expected encoding of kDenied: the code as Int8, then the text as a string. A response
// carries this as one nested byte array after its request id, whereas a response without error
// carries an empty byte array in that place.
QByteArray deniedBytes()
{
    return Args().i8(2).str(QStringLiteral("denied")).data();
}

// Builds the table for the round trip test. A row holds a label, a factory for the message, its
// type, the expected elements in wire order and the expected debug text. The factory returns a new
// object, so a row can be stored without owning a message.
std::vector<RoundTripCase> roundTrips()
{
    // The lambdas capture this array by value because they run after this function has returned; a
    // reference would dangle. Its size of 300 is repeated in the expected texts as length()=300,
    // so both must change together.
    const QByteArray frame(300, 'f');
    // Element order follows the class and not a common scheme: RemoteControlEnabledEvent puts the
    // allower 12 before the room 5, while the other events here that carry a user id start with
    // the room. User id sets are expected in ascending order whatever order they were given in:
    // the request built from {13, 4} must write {4, 13} and print [4,13]. Request ids are Int32,
    // room and user ids Int64.
    return {
        {"NotifyScreenSharingFinishedCommand", [] { return new NotifyScreenSharingFinishedCommand(5); },
         NetworkMessageType::NotifyScreenSharingFinishedCommand, Args().i64(5), "NotifyScreenSharingFinishedCommand[m_roomId=5]"},
        {"ScreenSharingFinishedEvent", [] { return new ScreenSharingFinishedEvent(5, 12); },
         NetworkMessageType::ScreenSharingFinishedEvent, Args().i64(5).i64(12), "ScreenSharingFinishedEvent[m_roomId=5, m_screenPublisherUserId=12]"},
        {"RemoteUserInputEvent", [] { return new RemoteUserInputEvent(5, 13, 12, "click"); },
         NetworkMessageType::RemoteUserInputEvent, Args().i64(5).i64(13).i64(12).bytes("click"), "RemoteUserInputEvent[m_roomId=5, m_masterUserId=13, m_slaveUserId=12, m_eventData=QByteArray[size=5]]"},
        {"RemoteUserInputEvent without data", [] { return new RemoteUserInputEvent(5, 13, 12, QByteArray()); },
         NetworkMessageType::RemoteUserInputEvent, Args().i64(5).i64(13).i64(12).bytes({}), "RemoteUserInputEvent[m_roomId=5, m_masterUserId=13, m_slaveUserId=12, m_eventData=QByteArray[size=0]]"},
        {"SendScreenVideoFrameRequest", [frame] { return new SendScreenVideoFrameRequest(21, 5, frame); },
         NetworkMessageType::SendScreenVideoFrameRequest, Args().i32(21).i64(5).bytes(frame), "SendScreenVideoFrameRequest[requestId()=21, m_roomId=5, m_screenVideoFrameData.length()=300]"},
        {"SendScreenVideoFrameRequest without data", [] { return new SendScreenVideoFrameRequest(22, 5, QByteArray()); },
         NetworkMessageType::SendScreenVideoFrameRequest, Args().i32(22).i64(5).bytes({}), "SendScreenVideoFrameRequest[requestId()=22, m_roomId=5, m_screenVideoFrameData.length()=0]"},
        {"SendScreenVideoFrameResponse", [] { return new SendScreenVideoFrameResponse(21, ResponseError()); },
         NetworkMessageType::SendScreenVideoFrameResponse, Args().i32(21).bytes({}), "SendScreenVideoFrameResponse[m_requestId=21, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
        {"ScreenVideoFrameEvent", [frame] { return new ScreenVideoFrameEvent(5, 12, frame); },
         NetworkMessageType::ScreenVideoFrameEvent, Args().i64(5).i64(12).bytes(frame), "ScreenVideoFrameEvent[m_roomId=5, m_screenPublisherUserId=12, m_screenVideoFrameData.length()=300]"},
        {"SetRemoteControlEnabledRequest", [] { return new SetRemoteControlEnabledRequest(23, 5, FlatSet<qint64>{QList<qint64>{13, 4}}); },
         NetworkMessageType::SetRemoteControlEnabledRequest, Args().i32(23).i64(5).i64s({4, 13}), "SetRemoteControlEnabledRequest[requestId()=23, m_roomId=5, m_enabledUserIds=[4,13]]"},
        {"SetRemoteControlEnabledRequest for nobody", [] { return new SetRemoteControlEnabledRequest(24, 5, FlatSet<qint64>()); },
         NetworkMessageType::SetRemoteControlEnabledRequest, Args().i32(24).i64(5).i64s({}), "SetRemoteControlEnabledRequest[requestId()=24, m_roomId=5, m_enabledUserIds=[]]"},
        {"SetRemoteControlEnabledResponse", [] { return new SetRemoteControlEnabledResponse(23, kDenied); },
         NetworkMessageType::SetRemoteControlEnabledResponse, Args().i32(23).bytes(deniedBytes()), "SetRemoteControlEnabledResponse[m_requestId=23, m_error=ResponseError[m_errorCode=2, m_errorText=denied]]"},
        {"RemoteControlEnabledEvent", [] { return new RemoteControlEnabledEvent(12, 5, FlatSet<qint64>{QList<qint64>{13}}); },
         NetworkMessageType::RemoteControlEnabledEvent, Args().i64(12).i64(5).i64s({13}), "RemoteControlEnabledEvent[m_allowerUserId=12, m_roomId=5, m_enabledUserIds=[13]]"},
        {"KeyFrameForScreenSharingRequiredRequest", [] { return new KeyFrameForScreenSharingRequiredRequest(25, 5, 12); },
         NetworkMessageType::KeyFrameForScreenSharingRequiredRequest, Args().i32(25).i64(5).i64(12), "KeyFrameForScreenSharingRequiredRequest[requestId()=25, m_roomId=5, m_screenPublisherUserId=12]"},
        {"KeyFrameForScreenSharingRequiredResponse", [] { return new KeyFrameForScreenSharingRequiredResponse(25, ResponseError()); },
         NetworkMessageType::KeyFrameForScreenSharingRequiredResponse, Args().i32(25).bytes({}), "KeyFrameForScreenSharingRequiredResponse[m_requestId=25, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
        {"KeyFrameForScreenSharingRequiredEvent", [] { return new KeyFrameForScreenSharingRequiredEvent(5); },
         NetworkMessageType::KeyFrameForScreenSharingRequiredEvent, Args().i64(5), "KeyFrameForScreenSharingRequiredEvent[m_roomId=5]"},
    };
}

} // namespace

TEST(ScreenSharingMessages, RoundTripThroughEnvelopeAndFactory)
{
    for (const RoundTripCase &c : roundTrips())
        expectRoundTrip(c);
}

// Feeds argument lists straight to the reader, which covers input that the message constructors
// would not produce. Rows with an expected text must yield a message; rows with {} as text must
// fail and log the given lines.
TEST(ScreenSharingMessages, ReadsFromPeer)
{
    // The lists for failing rows are named because a row needs the same list twice, once as input
    // and once to build the expected log line. Here the publisher id 12 would fit an Int64, but
    // its Int32 type alone makes the read fail.
    const ArgList int32Publisher = Args().i64(5).i32(12).bytes("f");
    // Both ids are valid and the list is absent. Indexes count from zero, so the missing third
    // element is reported as index 2.
    const ArgList eventWithoutList = Args().i64(12).i64(5);
    const ArgList requestWithoutList = Args().i32(23).i64(5);
    const ArgList commandWithInt32 = Args().i32(5);
    // A missing element differs from an empty one: this list must fail, while the round trip row
    // with bytes({}) in the fourth place is a valid event without data.
    const ArgList inputWithoutData = Args().i64(5).i64(13).i64(12);
    // The optional last member is the argument list expected from the message that was read, for
    // rows where it differs from the input: {5, 3, 5} becomes {3, 5}, and the element "extra"
    // after the room id is dropped.
    const ReadCase cases[] = {
        {"enabled ids sorted and deduplicated", NetworkMessageType::RemoteControlEnabledEvent,
         Args().i64(12).i64(5).i64s({5, 3, 5}), "RemoteControlEnabledEvent[m_allowerUserId=12, m_roomId=5, m_enabledUserIds=[3,5]]", {}, Args().i64(12).i64(5).i64s({3, 5}).list()},
        {"key frame event with extra element", NetworkMessageType::KeyFrameForScreenSharingRequiredEvent,
         Args().i64(5).str("extra"), "KeyFrameForScreenSharingRequiredEvent[m_roomId=5]", {}, Args().i64(5).list()},
        {"Int32 publisher id", NetworkMessageType::ScreenVideoFrameEvent, int32Publisher, {},
         readFailure(NetworkMessageType::ScreenVideoFrameEvent, int32Publisher)},
        {"enabled event without its list logs the reader's text", NetworkMessageType::RemoteControlEnabledEvent,
         eventWithoutList, {},
         {"\"Cannot read QList<qint64> by index 2\"", cannotCreate(NetworkMessageType::RemoteControlEnabledEvent)}},
        {"enable request without its list", NetworkMessageType::SetRemoteControlEnabledRequest, requestWithoutList, {},
         readFailure(NetworkMessageType::SetRemoteControlEnabledRequest, requestWithoutList)},
        {"finished command with an Int32", NetworkMessageType::NotifyScreenSharingFinishedCommand, commandWithInt32, {},
         readFailure(NetworkMessageType::NotifyScreenSharingFinishedCommand, commandWithInt32)},
        {"input event without data", NetworkMessageType::RemoteUserInputEvent, inputWithoutData, {},
         readFailure(NetworkMessageType::RemoteUserInputEvent, inputWithoutData)},
    };
    for (const ReadCase &c : cases)
        expectRead(c);
}

// Pins what a default-constructed message reports: isNull() is true, the text is the class name
// with [Null], and the ids have the fixed defaults checked at the end.
TEST(ScreenSharingMessages, NullMessages)
{
    struct Row
    {
        // A reference to the base class keeps the real type of the message, so toString() gives
        // the text of the derived class. The messages must outlive the rows, which is why they are
        // declared before the table.
        const NetworkMessage &message;
        QString text;
    };
    const NotifyScreenSharingFinishedCommand finishedCommand;
    const ScreenSharingFinishedEvent finishedEvent;
    const RemoteUserInputEvent input;
    const SendScreenVideoFrameRequest frameRequest;
    const ScreenVideoFrameEvent frameEvent;
    const SetRemoteControlEnabledRequest enableRequest;
    const RemoteControlEnabledEvent enabledEvent;
    const KeyFrameForScreenSharingRequiredRequest keyFrameRequest;
    const KeyFrameForScreenSharingRequiredEvent keyFrameEvent;
    const Row rows[] = {
        {finishedCommand, "NotifyScreenSharingFinishedCommand[Null]"},
        {finishedEvent, "ScreenSharingFinishedEvent[Null]"},
        {input, "RemoteUserInputEvent[Null]"},
        {frameRequest, "SendScreenVideoFrameRequest[Null]"},
        {frameEvent, "ScreenVideoFrameEvent[Null]"},
        {enableRequest, "SetRemoteControlEnabledRequest[Null]"},
        {enabledEvent, "RemoteControlEnabledEvent[Null]"},
        {keyFrameRequest, "KeyFrameForScreenSharingRequiredRequest[Null]"},
        {keyFrameEvent, "KeyFrameForScreenSharingRequiredEvent[Null]"},
    };
    for (const Row &row : rows) {
        EXPECT_TRUE(row.message.isNull());
        EXPECT_EQ(row.message.toString(), row.text);
    }
    // The default id is not uniform. The finished command and the finished event start at 0 while
    // the messages checked after them start at -1, so code that wants to detect a null message
    // should ask isNull() and not compare an id.
    EXPECT_EQ(finishedCommand.roomId(), 0);
    EXPECT_EQ(finishedEvent.roomId(), 0);
    EXPECT_EQ(finishedEvent.screenPublisherUserId(), 0);
    EXPECT_EQ(input.roomId(), -1);
    EXPECT_EQ(input.masterUserId(), -1);
    EXPECT_EQ(input.slaveUserId(), -1);
    EXPECT_EQ(frameRequest.roomId(), -1);
    EXPECT_EQ(frameEvent.screenPublisherUserId(), -1);
    EXPECT_EQ(enableRequest.roomId(), -1);
    EXPECT_EQ(enabledEvent.allowerUserId(), -1);
    EXPECT_EQ(keyFrameRequest.screenPublisherUserId(), -1);
    EXPECT_EQ(keyFrameEvent.roomId(), -1);
}
