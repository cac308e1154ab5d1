/*
 * Checks the messages that edit a text message, set its type or set a user reaction, along with
 * their replies and the change event. One table pairs each built message with its type number,
 * argument list and debug text, and checkRoundTrip sends it through the byte envelope and back.
 * The other feeds hand-made lists straight to fromArgs, to pin which deviations give a null
 * message and which critical lines are logged. The last test covers default-constructed messages
 * and the replies createErrorResponse derives from a request.
 */
#include "TextMessagesTestSupport.h"

#include "serializers/TextMessageSerializer.h"
#include "text_message/update/SetTextMessageTypeRequest.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"
#include "text_message/update/TextMessageChangedEvent.h"
#include "text_message/update/UpdateTextMessageRequest.h"
#include "text_message/update/UpdateTextMessageResponse.h"

using namespace client_server_protocol;
using namespace text_messages_test;

namespace {

// The build lambdas delay construction until a test runs, so static initialisation creates no
// messages. Names must stay unique and use only letters, digits and underscores, because CaseName
// turns them into test names.
const RoundTripCase roundTrips[] = {
    {"UpdateTextMessageRequest",
     [] {
         // The message type goes out as a 16-bit value (Issue is 256), the markup type as an 8-bit
         // one (TextCode is 4). The explicit length 2 fixes the size of the properties.
         return RoundTrip{200,
                          std::make_shared<UpdateTextMessageRequest>(7, 42, TextMessageType::Issue,
                                                                     TextMarkupType::TextCode, "int x;",
                                                                     QByteArray("\x05\x06", 2)),
                          Args().i32(7).i64(42).i16(256).i8(4).str("int x;").bytes(QByteArray("\x05\x06", 2)),
                          "UpdateTextMessageRequest[requestId()=7, m_textMessageId=42, "
                          "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextCode, m_text=int x;, "
                          "m_properties.size()=2]"};
     }},
    {"UpdateTextMessageResponse",
     [] {
         // A reply carries its error as a byte array between the request id and its own data;
         // without an error that array is empty but keeps its place in the list.
         return RoundTrip{201, std::make_shared<UpdateTextMessageResponse>(7, 42), Args().i32(7).bytes("").i64(42),
                          noErrorHead("UpdateTextMessageResponse", 7) + ", m_updatedTextMessageId=42]"};
     }},
    {"UpdateTextMessageResponseError",
     [] {
         const ResponseError error("Gone");
         // No message id is passed with an error, so -1 goes out and the list keeps its three
         // elements. A ResponseError made from text alone has error code 1.
         return RoundTrip{201, std::make_shared<UpdateTextMessageResponse>(7, error),
                          Args().i32(7).bytes(error.toByteArray()).i64(-1),
                          "UpdateTextMessageResponse[m_requestId=7, m_error=ResponseError[m_errorCode=1, "
                          "m_errorText=Gone], m_updatedTextMessageId=-1]"};
     }},
    {"TextMessageChangedEvent",
     [] {
         const TextMessage message = sampleTextMessage();
         // The list ends with a second, empty byte array that the debug text does not show.
         // Reading does not need it, see ChangedEventOfOneElement below.
         return RoundTrip{122, std::make_shared<TextMessageChangedEvent>(message),
                          Args().bytes(TextMessageSerializer::toByteArray(message)).bytes(""),
                          "TextMessageChangedEvent[m_textMessage=" + message.toString() + "]"};
     }},
    {"SetTextMessageTypeRequest",
     [] {
         return RoundTrip{276, std::make_shared<SetTextMessageTypeRequest>(7, 42, TextMessageType::Meeting),
                          Args().i32(7).i64(42).i16(512),
                          "SetTextMessageTypeRequest[requestId()=7, m_textMessageId=42, "
                          "m_textMessageType.name()=Meeting]"};
     }},
    {"SetTextMessageTypeResponse",
     [] {
         return RoundTrip{277, std::make_shared<SetTextMessageTypeResponse>(7, ResponseError()), Args().i32(7).bytes(""),
                          noErrorHead("SetTextMessageTypeResponse", 7) + "]"};
     }},
    {"SetTextMessageUserReactionRequest",
     [] {
         return RoundTrip{274, std::make_shared<SetTextMessageUserReactionRequest>(7, 42, QStringLiteral("👍")),
                          Args().i32(7).i64(42).str(QStringLiteral("👍")),
                          QStringLiteral("SetTextMessageUserReactionRequest[m_requestId=7, m_textMessageId=42, "
                                         "m_reactionUnicodeText=👍]")};
     }},
    {"SetTextMessageUserReactionRequestRemoving",
     [] {
         // A null QString is written as an empty string, not left out;
         // ReactionMissingLogsReaderError below shows that a list without this element is refused.
         return RoundTrip{274, std::make_shared<SetTextMessageUserReactionRequest>(8, 42, QString()),
                          Args().i32(8).i64(42).str(""),
                          "SetTextMessageUserReactionRequest[m_requestId=8, m_textMessageId=42, "
                          "m_reactionUnicodeText=]"};
     }},
    {"SetTextMessageUserReactionResponse",
     [] {
         return RoundTrip{275, std::make_shared<SetTextMessageUserReactionResponse>(7, ResponseError()),
                          Args().i32(7).bytes(""), noErrorHead("SetTextMessageUserReactionResponse", 7) + "]"};
     }},
};

class TextMessageUpdateRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(TextMessageUpdateRoundTrip, travelsThroughEnvelopeAndFactory)
{
    checkRoundTrip(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, TextMessageUpdateRoundTrip, ::testing::ValuesIn(roundTrips), CaseName());

// The lists have names because several refused ones serve twice: as the input and, through
// wrongArgs, in the expected log line.
std::vector<ReadCase> readCases()
{
    // 9 is no known markup value: the reader logs it and falls back to TextPlain, and the message
    // does not become null.
    const ArgList markupNine = Args().i32(7).i64(42).i16(0).i8(9).str("t").bytes("");
    // Five elements where the request writes six: the properties may be empty, as in the list
    // above, but not absent.
    const ArgList noProperties = Args().i32(7).i64(42).i16(0).i8(1).str("t");
    const ArgList updateExtra = Args().i32(7).i64(42).i16(0).i8(1).str("t").bytes("").b(true);
    const ArgList responseWithoutId = Args().i32(7).bytes("");
    const ArgList changedOneElement = Args().bytes(TextMessageSerializer::toByteArray(sampleTextMessage()));
    // Empty bytes are accepted: the event itself is not null, only the message inside it is.
    const ArgList changedEmpty = Args().bytes("");
    // These bytes cannot be parsed as an argument list, so two critical lines are expected in this
    // order: first the failed ArgList, then the event's own reader.
    const ArgList changedNotAList = Args().bytes("\xff\xff").bytes("");
    const ArgList typeIssue = Args().i32(7).i64(42).i16(256);
    const ArgList typeHundred = Args().i32(7).i64(42).i16(100);
    // An 8-bit value in the 16-bit field is refused, not widened, whereas an unknown 16-bit value
    // such as 100 falls back to Regular.
    const ArgList typeAsInt8 = Args().i32(7).i64(42).i8(1);
    const ArgList reactionEmpty = Args().i32(7).i64(42).str("");
    // The index in the expected line counts from zero: request id 0, message id 1, reaction 2. No
    // "Wrong args" line is expected from this reader.
    const ArgList reactionMissing = Args().i32(7).i64(42);
    const ArgList reactionExtra = Args().i32(7).i64(42).str("x").str("y");
    // An empty criticals list demands that no critical line is logged. Rows that leave out the
    // text skip the debug text comparison in checkRead.
    return {
        {"MarkupNineReadsAsTextPlain", reader<UpdateTextMessageRequest>(), markupNine, false, {"Unexpected value: 9"},
         "UpdateTextMessageRequest[requestId()=7, m_textMessageId=42, m_textMessageType.name()=Regular, "
         "m_textMarkupType.name()=TextPlain, m_text=t, m_properties.size()=0]"},
        {"UpdateWithoutProperties", reader<UpdateTextMessageRequest>(), noProperties, true, {wrongArgs(noProperties)}},
        {"UpdateIgnoresTrailingElements", reader<UpdateTextMessageRequest>(), updateExtra, false, {}},
        {"UpdateResponseNeedsId", reader<UpdateTextMessageResponse>(), responseWithoutId, true,
         {wrongArgs(responseWithoutId)}},
        {"ChangedEventOfOneElement", reader<TextMessageChangedEvent>(), changedOneElement, false, {},
         "TextMessageChangedEvent[m_textMessage=" + sampleTextMessage().toString() + "]"},
        {"ChangedEventWithEmptyBytesHoldsNullMessage", reader<TextMessageChangedEvent>(), changedEmpty, false, {},
         "TextMessageChangedEvent[m_textMessage=QString TextMessage[Null]]"},
        {"ChangedEventWithBytesThatAreNoList", reader<TextMessageChangedEvent>(), changedNotAList, true,
         {"\"Cannot create ArgList from QByteArray\"", wrongArgs(changedNotAList)}},
        {"TypeIssue", reader<SetTextMessageTypeRequest>(), typeIssue, false, {},
         "SetTextMessageTypeRequest[requestId()=7, m_textMessageId=42, m_textMessageType.name()=Issue]"},
        {"TypeHundredReadsAsRegular", reader<SetTextMessageTypeRequest>(), typeHundred, false,
         {"Unexpected value: 100"},
         "SetTextMessageTypeRequest[requestId()=7, m_textMessageId=42, m_textMessageType.name()=Regular]"},
        {"TypeAsInt8", reader<SetTextMessageTypeRequest>(), typeAsInt8, true, {wrongArgs(typeAsInt8)}},
        {"EmptyReactionRemoves", reader<SetTextMessageUserReactionRequest>(), reactionEmpty, false, {},
         "SetTextMessageUserReactionRequest[m_requestId=7, m_textMessageId=42, m_reactionUnicodeText=]"},
        {"ReactionMissingLogsReaderError", reader<SetTextMessageUserReactionRequest>(), reactionMissing, true,
         {"\"Cannot read QString by index 2\""}},
        {"ReactionIgnoresTrailingElements", reader<SetTextMessageUserReactionRequest>(), reactionExtra, false, {}},
    };
}

class TextMessageUpdateRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(TextMessageUpdateRead, readsOrRefuses)
{
    checkRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, TextMessageUpdateRead, ::testing::ValuesIn(readCases()), CaseName());

TEST(TextMessageUpdate, nullMessagesAndErrorReplies)
{
    EXPECT_EQ(UpdateTextMessageResponse().updatedTextMessageId(), -1);
    EXPECT_EQ(SetTextMessageTypeRequest().textMessageId(), -1);
    EXPECT_EQ(SetTextMessageUserReactionRequest().textMessageId(), -1);
    EXPECT_EQ(SetTextMessageUserReactionRequest().toString(),
              "SetTextMessageUserReactionRequest[m_requestId=0, m_textMessageId=-1, m_reactionUnicodeText=]");

    // The request is a temporary that dies at the end of this statement, while the reply is
    // examined afterwards, so the reply must not depend on it.
    const QSharedPointer<Response> reply = NetworkMessage::createErrorResponse(
        UpdateTextMessageRequest(4, 5, TextMessageType::Regular, TextMarkupType::TextPlain, "t", {}),
        ResponseError("Denied"));
    ASSERT_TRUE(reply.dynamicCast<UpdateTextMessageResponse>());
    EXPECT_EQ(reply.dynamicCast<UpdateTextMessageResponse>()->updatedTextMessageId(), -1);
    for (const auto &request : {std::shared_ptr<Request>(new SetTextMessageTypeRequest(4, 5, TextMessageType::Issue)),
                                std::shared_ptr<Request>(new SetTextMessageUserReactionRequest(4, 5, "x"))}) {
        const QSharedPointer<Response> r = NetworkMessage::createErrorResponse(*request, ResponseError("Denied"));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->requestId(), 4);
        EXPECT_EQ(r->type(), request->type().responseType());
    }
}

} // namespace
