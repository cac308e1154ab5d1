/*
 * Checks the requests that each set one field of a text message (priority, issue type, status,
 * assignees or meeting time) and their plain responses. One table goes from message to arguments
 * and text, the other from hand-made arguments to a result or a refusal. Numbers outside an
 * enumeration are accepted and replaced by a default, while a wrong element type, a missing
 * element or an unusable meeting time refuses the message. As the replacement loses the number, a
 * separate test looks at the flags that record it, and the last one covers default values and
 * error replies.
 */
#include "TextMessagesTestSupport.h"

#include "text_message/update/SetIssueAssigneesRequest.h"
#include "text_message/update/SetIssueStatusRequest.h"
#include "text_message/update/SetIssueTypeRequest.h"
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"
#include "text_message/update/SetTextMessagePriorityRequest.h"

using namespace client_server_protocol;
using namespace text_messages_test;

namespace {

// 2025-03-05 14:30 UTC, 90 minutes.
const DateTimeDuration meeting(1741185000000, 5400000);

const RoundTripCase roundTrips[] = {
    {"SetTextMessagePriorityRequest",
     [] {
         // Priorities are written as an int8, and Blocker is 0. Zero is thus a real priority and
         // cannot stand for a missing one.
         return RoundTrip{278, std::make_shared<SetTextMessagePriorityRequest>(7, 42, TextMessagePriority::Blocker),
                          Args().i32(7).i64(42).i8(0),
                          "SetTextMessagePriorityRequest[requestId()=7, m_textMessageId=42, "
                          "m_textMessagePriority.name()=Blocker]"};
     }},
    {"SetIssueTypeRequest",
     [] {
         return RoundTrip{280, std::make_shared<SetIssueTypeRequest>(7, 42, IssueType::MergeRequest),
                          Args().i32(7).i64(42).i8(7),
                          "SetIssueTypeRequest[requestId()=7, m_textMessageId=42, m_issueType.name()=MergeRequest]"};
     }},
    {"SetIssueStatusRequest",
     [] {
         // Declined is 7 although 6 is no status, so the numbering has a gap;
         // StatusSixReadsAsBacklog covers the number in it.
         return RoundTrip{282, std::make_shared<SetIssueStatusRequest>(7, 42, IssueStatus::Declined),
                          Args().i32(7).i64(42).i8(7),
                          "SetIssueStatusRequest[requestId()=7, m_textMessageId=42, m_issueStatus.name()=Declined]"};
     }},
    {"SetIssueAssigneesRequest",
     [] {
         // FlatSet sorts the ids and drops the second 9 before anything is written, so {9, 3, 9}
         // goes out as 3 and 9.
         return RoundTrip{264, std::make_shared<SetIssueAssigneesRequest>(7, 42, FlatSet<qint64>{9, 3, 9}),
                          Args().i32(7).i64(42).i64s({3, 9}),
                          "SetIssueAssigneesRequest[requestId()=7, m_textMessageId=42, m_issueAssigneesUserIds={3,9}]"};
     }},
    {"SetMeetingDateTimeDurationRequest",
     [] {
         // Start and duration share one byte array of two int64 values, 16 bytes, and are not
         // separate elements. 5400000 ms / 60000 gives the 90 minutes.
         return RoundTrip{284, std::make_shared<SetMeetingDateTimeDurationRequest>(7, 42, meeting),
                          Args().i32(7).i64(42).bytes(le64({1741185000000, 5400000})),
                          "SetMeetingDateTimeDurationRequest[requestId()=7, m_textMessageId=42, "
                          "m_meetingDateTimeDuration.toDebugString()="
                              + meeting.toDebugString() + "]"};
     }},
    {"SetTextMessagePriorityResponse",
     [] {
         // An error made from a text alone has code 1. Its serialised form fills the second
         // element, which is empty in the responses without an error below.
         return RoundTrip{279, std::make_shared<SetTextMessagePriorityResponse>(7, ResponseError("No")),
                          Args().i32(7).bytes(ResponseError("No").toByteArray()),
                          "SetTextMessagePriorityResponse[m_requestId=7, m_error=ResponseError[m_errorCode=1, "
                          "m_errorText=No]]"};
     }},
    {"SetIssueTypeResponse",
     [] {
         return RoundTrip{281, std::make_shared<SetIssueTypeResponse>(7, ResponseError()), Args().i32(7).bytes(""),
                          noErrorHead("SetIssueTypeResponse", 7) + "]"};
     }},
    {"SetIssueStatusResponse",
     [] {
         return RoundTrip{283, std::make_shared<SetIssueStatusResponse>(7, ResponseError()), Args().i32(7).bytes(""),
                          noErrorHead("SetIssueStatusResponse", 7) + "]"};
     }},
    {"SetIssueAssigneesResponse",
     [] {
         return RoundTrip{265, std::make_shared<SetIssueAssigneesResponse>(7, ResponseError()), Args().i32(7).bytes(""),
                          noErrorHead("SetIssueAssigneesResponse", 7) + "]"};
     }},
    {"SetMeetingDateTimeDurationResponse",
     [] {
         return RoundTrip{285, std::make_shared<SetMeetingDateTimeDurationResponse>(7, ResponseError()),
                          Args().i32(7).bytes(""), noErrorHead("SetMeetingDateTimeDurationResponse", 7) + "]"};
     }},
};

// gtest takes the suite name from this class name and does not allow one name for two fixture
// classes in a program. The anonymous namespace does not lift that, so the name has to differ from
// those in other test files.
class IssueFieldsRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(IssueFieldsRoundTrip, travelsThroughEnvelopeAndFactory)
{
    checkRoundTrip(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, IssueFieldsRoundTrip, ::testing::ValuesIn(roundTrips), CaseName());

// A logged message does not by itself mean a refusal: the rows with an unknown number expect a log
// entry and an accepted message. Some accepted rows give no text and state only that the list is
// read without a log message.
std::vector<ReadCase> readCases()
{
    // 6 lies below the valid 7, so a mere check against the highest number would let it through.
    // The reader logs it and gives Backlog.
    const ArgList statusSix = Args().i32(7).i64(42).i8(6);
    const ArgList statusSeven = Args().i32(7).i64(42).i8(7);
    // 1 is sent with the wrong width. The type of the element decides before its value is looked
    // at, so this is a refusal and not a replacement.
    const ArgList priorityAsInt16 = Args().i32(7).i64(42).i16(1);
    const ArgList priorityNine = Args().i32(7).i64(42).i8(9);
    // Zero is no issue type, though it is a valid priority. It is logged and read as Task.
    const ArgList typeZero = Args().i32(7).i64(42).i8(0);
    // Repeats are folded on reading as well as on writing: 9, 3, 9 becomes {3,9} with nothing
    // logged.
    const ArgList assigneesRepeated = Args().i32(7).i64(42).i64s({9, 3, 9});
    // An empty list means no assignees and is accepted. The next list lacks the element altogether
    // and is refused.
    const ArgList assigneesEmpty = Args().i32(7).i64(42).i64s({});
    const ArgList assigneesMissing = Args().i32(7).i64(42);
    // Empty bytes give just the general message about the arguments, whereas the 15 bytes below
    // are first reported by their length.
    const ArgList meetingEmpty = Args().i32(7).i64(42).bytes("");
    // Two int64 values take 16 bytes, so left(15) makes the array one byte too short.
    const ArgList meetingShort = Args().i32(7).i64(42).bytes(le64({1, 2}).left(15));
    // The time is complete, and the int32 after it is ignored.
    const ArgList meetingExtra = Args().i32(7).i64(42).bytes(le64({1741185000000, 5400000})).i32(0);
    const ArgList responseExtra = Args().i32(7).bytes("").i32(0);
    return {
        {"StatusSixReadsAsBacklog", reader<SetIssueStatusRequest>(), statusSix, false, {"Unexpected value: 6"},
         "SetIssueStatusRequest[requestId()=7, m_textMessageId=42, m_issueStatus.name()=Backlog]"},
        {"StatusSevenIsDeclined", reader<SetIssueStatusRequest>(), statusSeven, false, {},
         "SetIssueStatusRequest[requestId()=7, m_textMessageId=42, m_issueStatus.name()=Declined]"},
        {"PriorityAsInt16", reader<SetTextMessagePriorityRequest>(), priorityAsInt16, true,
         {wrongArgs(priorityAsInt16)}},
        {"PriorityNineReadsAsNormal", reader<SetTextMessagePriorityRequest>(), priorityNine, false,
         {"Unexpected value: 9"},
         "SetTextMessagePriorityRequest[requestId()=7, m_textMessageId=42, m_textMessagePriority.name()=Normal]"},
        {"IssueTypeZeroReadsAsTask", reader<SetIssueTypeRequest>(), typeZero, false, {"Unexpected value: 0"},
         "SetIssueTypeRequest[requestId()=7, m_textMessageId=42, m_issueType.name()=Task]"},
        {"AssigneesSortedOnce", reader<SetIssueAssigneesRequest>(), assigneesRepeated, false, {},
         "SetIssueAssigneesRequest[requestId()=7, m_textMessageId=42, m_issueAssigneesUserIds={3,9}]"},
        {"AssigneesEmpty", reader<SetIssueAssigneesRequest>(), assigneesEmpty, false, {},
         "SetIssueAssigneesRequest[requestId()=7, m_textMessageId=42, m_issueAssigneesUserIds={}]"},
        {"AssigneesMissing", reader<SetIssueAssigneesRequest>(), assigneesMissing, true,
         {wrongArgs(assigneesMissing)}},
        {"MeetingWithoutTimeIsRefused", reader<SetMeetingDateTimeDurationRequest>(), meetingEmpty, true,
         {wrongArgs(meetingEmpty)}},
        {"MeetingOfFifteenBytesIsRefused", reader<SetMeetingDateTimeDurationRequest>(), meetingShort, true,
         {"Wrong serializedForm.length() 15", wrongArgs(meetingShort)}},
        {"MeetingIgnoresTrailingElements", reader<SetMeetingDateTimeDurationRequest>(), meetingExtra, false, {}},
        {"ResponseIgnoresTrailingElements", reader<SetIssueStatusResponse>(), responseExtra, false, {}},
    };
}

class IssueFieldsRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(IssueFieldsRead, readsOrRefuses)
{
    checkRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, IssueFieldsRead, ::testing::ValuesIn(readCases()), CaseName());

// After reading, a replaced number looks like a real choice: status 6 gives Backlog, and so does a
// request that asks for Backlog. The flags keep the difference.
TEST(IssueFields, readersTellWhetherTheNumberWasOfTheEnumeration)
{
    testkit::LogCapture log;
    EXPECT_FALSE(SetIssueStatusRequest::fromArgs(Args().i32(7).i64(42).i8(6)).isIssueStatusKnown());
    EXPECT_TRUE(SetIssueStatusRequest::fromArgs(Args().i32(7).i64(42).i8(7)).isIssueStatusKnown());
    EXPECT_FALSE(SetIssueTypeRequest::fromArgs(Args().i32(7).i64(42).i8(0)).isIssueTypeKnown());
    EXPECT_TRUE(SetIssueTypeRequest::fromArgs(Args().i32(7).i64(42).i8(7)).isIssueTypeKnown());
    EXPECT_FALSE(SetTextMessagePriorityRequest::fromArgs(Args().i32(7).i64(42).i8(9)).isTextMessagePriorityKnown());
    // The int8 is signed, so a number can also lie below the enumeration.
    EXPECT_FALSE(SetTextMessagePriorityRequest::fromArgs(Args().i32(7).i64(42).i8(-1)).isTextMessagePriorityKnown());
    // 0 is Blocker and counts as known, so the flag does not simply mean a value other than zero.
    EXPECT_TRUE(SetTextMessagePriorityRequest::fromArgs(Args().i32(7).i64(42).i8(0)).isTextMessagePriorityKnown());
    // Built in the program, and read through the factory.
    EXPECT_TRUE(SetIssueStatusRequest(7, 42, IssueStatus::Done).isIssueStatusKnown());
    // Value(6) puts a number that is no status straight into the request, which lets the writer
    // send it. The flag must come out false after the way through the envelope and the factory, as
    // it does with fromArgs().
    std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(
        SetIssueStatusRequest(7, 42, IssueStatus(IssueStatus::Value(6))).toByteArray(false)));
    ASSERT_TRUE(read);
    EXPECT_FALSE(static_cast<SetIssueStatusRequest &>(*read).isIssueStatusKnown());
}

TEST(IssueFields, nullRequestsAndErrorReplies)
{
    // A default request has message id -1. Its enumeration fields hold the same values that the
    // readers fall back to for unknown numbers: Normal, Task and Backlog.
    EXPECT_EQ(SetTextMessagePriorityRequest().textMessageId(), -1);
    EXPECT_EQ(SetTextMessagePriorityRequest().textMessagePriority(), TextMessagePriority::Normal);
    EXPECT_EQ(SetIssueTypeRequest().issueType(), IssueType::Task);
    EXPECT_EQ(SetIssueStatusRequest().issueStatus(), IssueStatus::Backlog);
    EXPECT_TRUE(SetMeetingDateTimeDurationRequest().meetingDateTimeDuration().isNull());

    // A null meeting time is written empty, which no reader accepts.
    const SetMeetingDateTimeDurationRequest cleared(7, 42, DateTimeDuration());
    // The third element is present but empty, the same list as meetingEmpty in the read cases.
    EXPECT_EQ(cleared.toArgs(), ArgList(Args().i32(7).i64(42).bytes("")));
    testkit::LogCapture log;
    // The factory reports the refusal as a null pointer, not as a message object marked null.
    std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(cleared.toByteArray(false)));
    EXPECT_FALSE(read);

    const std::shared_ptr<Request> requests[] = {
        std::make_shared<SetTextMessagePriorityRequest>(4, 1, TextMessagePriority::Low),
        std::make_shared<SetIssueTypeRequest>(4, 1, IssueType::Bug),
        std::make_shared<SetIssueStatusRequest>(4, 1, IssueStatus::Done),
        std::make_shared<SetIssueAssigneesRequest>(4, 1, FlatSet<qint64>{2}),
        std::make_shared<SetMeetingDateTimeDurationRequest>(4, 1, meeting)};
    for (const auto &request : requests) {
        // The response is found through the request's type, so the base class reference is enough.
        // For the priority request, 278, the reply has type 279.
        const QSharedPointer<Response> reply = NetworkMessage::createErrorResponse(*request, ResponseError("Denied"));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->type(), request->type().responseType());
        EXPECT_EQ(reply->error().errorText(), "Denied");
    }
}

} // namespace
