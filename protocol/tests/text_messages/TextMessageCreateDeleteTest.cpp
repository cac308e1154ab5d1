/*
 * Covers the requests, responses and events for creating and deleting text messages. The first
 * table puts each message beside its type number, arguments and text; the second feeds the readers
 * lists that are too short, too long or of the wrong types. Together they show how strict reading
 * is: required elements must be there with the exact type, extra ones at the end are ignored, and
 * unknown enumeration numbers are logged and replaced. The last test checks which created id a
 * response holds beside an error, and the error replies made from requests.
 */
#include "TextMessagesTestSupport.h"

#include "serializers/TextMessageSerializer.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/create/TextMessageCreatedEvent.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/delete/TextMessageDeletedEvent.h"

using namespace client_server_protocol;
using namespace text_messages_test;

namespace {

// The length is passed explicitly because QByteArray would otherwise end at the first zero byte,
// should one be put here. It is the 3 printed as m_properties.length().
const QByteArray properties("\x01\x02\x03", 3);

const RoundTripCase roundTrips[] = {
    {"CreateTextMessageRequest",
     [] {
         // The message type is an int16, as Meeting is 512 and would not fit an int8; the markup
         // type is an int8, with TextLatex as 5. Room 5 comes before parent message 3.
         return RoundTrip{198,
                          std::make_shared<CreateTextMessageRequest>(7, 5, 3, TextMessageType::Meeting,
                                                                     TextMarkupType::TextLatex, "x^2", properties),
                          Args().i32(7).i64(5).i64(3).i16(512).i8(5).str("x^2").bytes(properties),
                          "CreateTextMessageRequest[requestId()=7, m_roomId=5, m_parentTextMessageId=3, "
                          "m_textMessageType.name()=Meeting, m_textMarkupType.name()=TextLatex, m_text=x^2, "
                          "m_properties.length()=3]"};
     }},
    {"CreateTextMessageRequestNull",
     [] {
         // A null request still writes its seven elements. The markup goes out as 1 because 0 is
         // no markup type and would be logged on reading, see MarkupZeroReadsAsTextPlain.
         return RoundTrip{198, std::make_shared<CreateTextMessageRequest>(),
                          Args().i32(0).i64(0).i64(0).i16(0).i8(1).str("").bytes(""), "CreateTextMessageRequest[Null]"};
     }},
    {"CreateTextMessageResponse",
     [] {
         return RoundTrip{199, std::make_shared<CreateTextMessageResponse>(7, 42), Args().i32(7).bytes("").i64(42),
                          noErrorHead("CreateTextMessageResponse", 7) + ", m_createdTextMessageId=42]"};
     }},
    {"CreateTextMessageResponseError",
     [] {
         const ResponseError error("No room");
         // The created id is written beside an error too, as -1, so the list keeps its three
         // elements. ErrorReplyNeedsCreatedId shows that a list without it is refused.
         return RoundTrip{199, std::make_shared<CreateTextMessageResponse>(7, error),
                          Args().i32(7).bytes(error.toByteArray()).i64(-1),
                          "CreateTextMessageResponse[m_requestId=7, m_error=ResponseError[m_errorCode=1, "
                          "m_errorText=No room], m_createdTextMessageId=-1]"};
     }},
    {"TextMessageCreatedEvent",
     [] {
         const TextMessage message = sampleTextMessage();
         // The writer puts empty bytes after the message. The reader manages without them, see
         // CreatedEventOfOneElement.
         return RoundTrip{119, std::make_shared<TextMessageCreatedEvent>(message),
                          Args().bytes(TextMessageSerializer::toByteArray(message)).bytes(""),
                          "TextMessageCreatedEvent[m_textMessage=" + message.toString() + "]"};
     }},
    {"TextMessageCreatedEventWithNullMessage",
     [] {
         // A null message is written as empty bytes and reads back as null, not as an error. The
         // word QString belongs to the text compared.
         return RoundTrip{119, std::make_shared<TextMessageCreatedEvent>(TextMessage()), Args().bytes("").bytes(""),
                          "TextMessageCreatedEvent[m_textMessage=QString TextMessage[Null]]"};
     }},
    {"DeleteTextMessageRequest",
     [] {
         // The text leaves out the request id, so the argument comparison is what covers the 7.
         return RoundTrip{202, std::make_shared<DeleteTextMessageRequest>(7, 42), Args().i32(7).i64(42),
                          "DeleteTextMessageRequest[m_textMessageId=42]"};
     }},
    {"DeleteTextMessageResponse",
     [] {
         return RoundTrip{203, std::make_shared<DeleteTextMessageResponse>(7, ResponseError()), Args().i32(7).bytes(""),
                          noErrorHead("DeleteTextMessageResponse", 7) + "]"};
     }},
    {"TextMessageDeletedEvent",
     [] {
         return RoundTrip{29, std::make_shared<TextMessageDeletedEvent>(42), Args().i64(42),
                          "TextMessageDeletedEvent[m_textMessageId=42]"};
     }},
};

class TextMessageCreateDeleteRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(TextMessageCreateDeleteRoundTrip, travelsThroughEnvelopeAndFactory)
{
    checkRoundTrip(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, TextMessageCreateDeleteRoundTrip, ::testing::ValuesIn(roundTrips), CaseName());

// Its serialised bytes decode as a list of one int64 but not as a text message, which needs a
// further int64 at index 1.
const Args badTextMessage = Args().i64(42);

std::vector<ReadCase> readCases()
{
    // 300 is no message type and is read as Regular, with the number logged. The other elements
    // are kept as they are, such as markup 2 for TextHtml.
    const ArgList typeOutside = Args().i32(7).i64(5).i64(0).i16(300).i8(2).str("t").bytes("");
    // The type is valid here, 256 for Issue, so the logged 0 is the markup, which becomes
    // TextPlain.
    const ArgList markupZero = Args().i32(7).i64(5).i64(0).i16(256).i8(0).str("t").bytes("");
    // The properties may be empty but not absent, so six elements are one too few.
    const ArgList noProperties = Args().i32(7).i64(5).i64(0).i16(0).i8(1).str("t");
    // The same 0 is accepted as an int16 in the next list; only the width differs.
    const ArgList typeAsInt32 = Args().i32(7).i64(5).i64(0).i32(0).i8(1).str("t").bytes("");
    const ArgList createExtra = Args().i32(7).i64(5).i64(0).i16(0).i8(1).str("t").bytes("").i32(99);
    const ArgList responseWithoutId = Args().i32(7).bytes(ResponseError("No room").toByteArray());
    const ArgList responseExtra = Args().i32(7).bytes("").i64(42).str("more");
    const ArgList eventOneElement = Args().bytes(TextMessageSerializer::toByteArray(sampleTextMessage()));
    // The message must arrive as bytes, and a string is not converted.
    const ArgList eventString = Args().str("x").bytes("");
    // Two log messages are expected: the failure at index 1 inside the nested bytes, then the
    // refusal of the outer list.
    const ArgList eventBadMessage = Args().bytes(badTextMessage.list().data()).bytes("");
    const ArgList deleteWithoutId = Args().i32(7);
    // The reader takes 42 and ignores 43, so one request deletes one message however many ids
    // follow.
    const ArgList deleteExtra = Args().i32(7).i64(42).i64(43);
    const ArgList deletedAsInt32 = Args().i32(42);
    const ArgList deletedExtra = Args().i64(42).str("x");
    const ArgList deleteResponseExtra = Args().i32(7).bytes("").i64(1);
    // The request id must be an int32, even though 7 fits both widths.
    const ArgList deleteResponseInt64Id = Args().i64(7).bytes("");
    return {
        {"TypeOutsideEnumerationReadsAsRegular", reader<CreateTextMessageRequest>(), typeOutside, false,
         {"Unexpected value: 300"},
         "CreateTextMessageRequest[requestId()=7, m_roomId=5, m_parentTextMessageId=0, "
         "m_textMessageType.name()=Regular, m_textMarkupType.name()=TextHtml, m_text=t, m_properties.length()=0]"},
        {"MarkupZeroReadsAsTextPlain", reader<CreateTextMessageRequest>(), markupZero, false,
         {"Unexpected value: 0"},
         "CreateTextMessageRequest[requestId()=7, m_roomId=5, m_parentTextMessageId=0, "
         "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextPlain, m_text=t, m_properties.length()=0]"},
        {"CreateWithoutProperties", reader<CreateTextMessageRequest>(), noProperties, true, {wrongArgs(noProperties)}},
        {"CreateTypeAsInt32", reader<CreateTextMessageRequest>(), typeAsInt32, true, {wrongArgs(typeAsInt32)}},
        {"CreateIgnoresTrailingElements", reader<CreateTextMessageRequest>(), createExtra, false, {}},
        {"ErrorReplyNeedsCreatedId", reader<CreateTextMessageResponse>(), responseWithoutId, true,
         {wrongArgs(responseWithoutId)}},
        {"ResponseIgnoresTrailingElements", reader<CreateTextMessageResponse>(), responseExtra, false, {},
         noErrorHead("CreateTextMessageResponse", 7) + ", m_createdTextMessageId=42]"},
        {"CreatedEventOfOneElement", reader<TextMessageCreatedEvent>(), eventOneElement, false, {},
         "TextMessageCreatedEvent[m_textMessage=" + sampleTextMessage().toString() + "]"},
        {"CreatedEventWithString", reader<TextMessageCreatedEvent>(), eventString, true, {wrongArgs(eventString)}},
        {"CreatedEventWithUndecodableMessage", reader<TextMessageCreatedEvent>(), eventBadMessage, true,
         {"\"Cannot read qint64 by index 1\"", wrongArgs(eventBadMessage)}},
        {"DeleteWithoutId", reader<DeleteTextMessageRequest>(), deleteWithoutId, true, {wrongArgs(deleteWithoutId)}},
        {"DeleteIgnoresTrailingElements", reader<DeleteTextMessageRequest>(), deleteExtra, false, {},
         "DeleteTextMessageRequest[m_textMessageId=42]"},
        {"DeleteResponseIgnoresTrailingElements", reader<DeleteTextMessageResponse>(), deleteResponseExtra, false, {}},
        {"DeleteResponseWithInt64RequestId", reader<DeleteTextMessageResponse>(), deleteResponseInt64Id, true,
         {wrongArgs(deleteResponseInt64Id)}},
        {"DeletedEventWithInt32", reader<TextMessageDeletedEvent>(), deletedAsInt32, true, {wrongArgs(deletedAsInt32)}},
        {"DeletedEventIgnoresTrailingElements", reader<TextMessageDeletedEvent>(), deletedExtra, false, {},
         "TextMessageDeletedEvent[m_textMessageId=42]"},
    };
}

class TextMessageCreateDeleteRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(TextMessageCreateDeleteRead, readsOrRefuses)
{
    checkRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, TextMessageCreateDeleteRead, ::testing::ValuesIn(readCases()), CaseName());

TEST(TextMessageCreateDelete, responseConstructorsAndErrorReplies)
{
    // -1 stands for no created message, both in a default response and in one built from just an
    // error.
    EXPECT_EQ(CreateTextMessageResponse().createdTextMessageId(), -1);
    EXPECT_EQ(CreateTextMessageResponse(3, ResponseError("x")).createdTextMessageId(), -1);
    // The constructor with three arguments keeps what it is given: the error does not force the id
    // 9 back to -1.
    const CreateTextMessageResponse withError(3, ResponseError("x"), 9);
    EXPECT_EQ(withError.createdTextMessageId(), 9);
    EXPECT_TRUE(withError.error().hasError());

    for (const Request *request : std::initializer_list<const Request *>{
             new CreateTextMessageRequest(4, 5, 0, TextMessageType::Regular, TextMarkupType::TextPlain, "t", {}),
             new DeleteTextMessageRequest(4, 5)}) {
        // The base class reference is enough to find the right response class, and the request id
        // 4 is carried over so that the reply can be matched to its request.
        const QSharedPointer<Response> reply = NetworkMessage::createErrorResponse(*request, ResponseError("Denied"));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->requestId(), 4);
        EXPECT_EQ(reply->error().errorText(), "Denied");
        // The type numbers in the round-trip table show the pairs: 198 is answered by 199 and 202
        // by 203.
        EXPECT_EQ(reply->type(), request->type().responseType());
        delete request;
    }
    const QSharedPointer<Response> created = NetworkMessage::createErrorResponse(
        CreateTextMessageRequest(4, 5, 0, TextMessageType::Regular, TextMarkupType::TextPlain, "t", {}),
        ResponseError("Denied"));
    // The created id exists only in the concrete class, hence the cast. The reply made by the
    // factory holds -1, like a response built from an error alone.
    EXPECT_EQ(created.dynamicCast<CreateTextMessageResponse>()->createdTextMessageId(), -1);
}

} // namespace
