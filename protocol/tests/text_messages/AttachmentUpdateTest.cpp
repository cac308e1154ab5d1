/*
 * Checks the messages that rename, move, delete or update an attachment, their replies, and the
 * events that announce a change or deletion. The first table compares each message with its
 * expected arguments and text through checkRoundTrip; the second feeds altered argument lists to
 * the readers through checkRead, showing which deviations are tolerated and which are refused. A
 * closing test covers default-constructed messages and the error replies derived from requests.
 * Requests and replies start with a 32-bit request id, while events carry only their payload.
 */
#include "TextMessagesTestSupport.h"

#include "attachment/delete/AttachmentDeletedEvent.h"
#include "attachment/delete/DeleteAttachmentRequest.h"
#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageRequest.h"
#include "attachment/update/AttachmentChangedEvent.h"
#include "attachment/update/RenameAttachmentRequest.h"
#include "attachment/update/SetAttachmentFileChecksumRequest.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "serializers/AttachmentSerializer.h"

using namespace client_server_protocol;
using namespace text_messages_test;

namespace {

// The value is 20 bytes long, the size of a SHA-1 digest, and appears in the expected text as 40
// lowercase hex digits.
const QByteArray sha1 = QByteArray::fromHex("a9993e364706816aba3e25717850c26c9cd0d89d");

const RoundTripCase roundTrips[] = {
    {"RenameAttachmentRequest",
     [] {
         return RoundTrip{190, std::make_shared<RenameAttachmentRequest>(7, 11, "plan v2.pdf"),
                          Args().i32(7).i64(11).str("plan v2.pdf"),
                          "RenameAttachmentRequest[m_attachmentId=11, m_attachmentFileName=plan v2.pdf]"};
     }},
    {"RenameAttachmentRequestEmptyName",
     [] {
         // A null QString is expected on the wire as an empty string element, so the list still
         // has three elements. Leaving the element out is refused, as the RenameWithoutName case
         // shows.
         return RoundTrip{190, std::make_shared<RenameAttachmentRequest>(7, 11, QString()), Args().i32(7).i64(11).str(""),
                          "RenameAttachmentRequest[m_attachmentId=11, m_attachmentFileName=]"};
     }},
    {"MoveAttachmentToAnotherTextMessageRequest",
     [] {
         // The first id is the attachment and the second is the text message that receives it.
         // Both are 64-bit, so swapping them would not be caught by the type checks; only the
         // order tells them apart.
         return RoundTrip{374, std::make_shared<MoveAttachmentToAnotherTextMessageRequest>(7, 11, 43),
                          Args().i32(7).i64(11).i64(43),
                          "MoveAttachmentToAnotherTextMessageRequest[m_attachmentIdToBeMoved=11, "
                          "m_textMessageIdToMoveInto=43]"};
     }},
    {"DeleteAttachmentRequest",
     [] {
         return RoundTrip{192, std::make_shared<DeleteAttachmentRequest>(7, 11), Args().i32(7).i64(11),
                          "DeleteAttachmentRequest[m_attachmentId=11]"};
     }},
    {"SetAttachmentFileChecksumRequest",
     [] {
         return RoundTrip{266, std::make_shared<SetAttachmentFileChecksumRequest>(7, 11, sha1),
                          Args().i32(7).i64(11).bytes(sha1),
                          "SetAttachmentFileChecksumRequest[requestId()=7, m_attachmentId=11, "
                          "m_attachmentFileChecksum=a9993e364706816aba3e25717850c26c9cd0d89d]"};
     }},
    {"SetAttachmentFileChecksumRequestEmpty",
     [] {
         // An empty checksum is sent as empty bytes and printed as nothing after the equals sign.
         return RoundTrip{266, std::make_shared<SetAttachmentFileChecksumRequest>(7, 11, QByteArray()),
                          Args().i32(7).i64(11).bytes(""),
                          "SetAttachmentFileChecksumRequest[requestId()=7, m_attachmentId=11, m_attachmentFileChecksum=]"};
     }},
    {"UpdateAttachmentStateRequest",
     [] {
         // The state travels as a single signed byte, here 13, while the text prints its name.
         // Renumbering the enumerators would change the bytes on the wire.
         return RoundTrip{74,
                          std::make_shared<UpdateAttachmentStateRequest>(
                              7, 11, AttachmentState::ChecksumVerificationOnServerSideMismatch),
                          Args().i32(7).i64(11).i8(13),
                          "UpdateAttachmentStateRequest[requestId()=7, m_attachmentId=11, "
                          "m_attachmentState.name()=ChecksumVerificationOnServerSideMismatch]"};
     }},
    {"AttachmentChangedEvent",
     [] {
         // An event answers no request, so there is no request id and the serialized attachment is
         // the first argument. Both the bytes and the text are taken from the sample's own
         // functions, which leaves the attachment format itself outside this entry.
         return RoundTrip{117, std::make_shared<AttachmentChangedEvent>(sampleAttachment()),
                          Args().bytes(AttachmentSerializer::toByteArray(sampleAttachment())),
                          "AttachmentChangedEvent[m_attachment=" + sampleAttachment().toString() + "]"};
     }},
    {"AttachmentDeletedEvent",
     [] {
         return RoundTrip{36, std::make_shared<AttachmentDeletedEvent>(11), Args().i64(11),
                          "AttachmentDeletedEvent[m_attachmentId=11]"};
     }},
    {"RenameAttachmentResponse",
     [] {
         // This reply carries an error, so its second argument is the serialized ResponseError.
         // The success replies below have empty bytes in the same place.
         return RoundTrip{191, std::make_shared<RenameAttachmentResponse>(7, ResponseError("Taken")),
                          Args().i32(7).bytes(ResponseError("Taken").toByteArray()),
                          "RenameAttachmentResponse[m_requestId=7, m_error=ResponseError[m_errorCode=1, "
                          "m_errorText=Taken]]"};
     }},
    {"MoveAttachmentToAnotherTextMessageResponse",
     [] {
         return RoundTrip{375, std::make_shared<MoveAttachmentToAnotherTextMessageResponse>(7, ResponseError()),
                          Args().i32(7).bytes(""), noErrorHead("MoveAttachmentToAnotherTextMessageResponse", 7) + "]"};
     }},
    {"DeleteAttachmentResponse",
     [] {
         return RoundTrip{193, std::make_shared<DeleteAttachmentResponse>(7, ResponseError()), Args().i32(7).bytes(""),
                          noErrorHead("DeleteAttachmentResponse", 7) + "]"};
     }},
    {"SetAttachmentFileChecksumResponse",
     [] {
         return RoundTrip{267, std::make_shared<SetAttachmentFileChecksumResponse>(7, ResponseError()),
                          Args().i32(7).bytes(""), noErrorHead("SetAttachmentFileChecksumResponse", 7) + "]"};
     }},
    {"UpdateAttachmentStateResponse",
     [] {
         return RoundTrip{75, std::make_shared<UpdateAttachmentStateResponse>(7, ResponseError()), Args().i32(7).bytes(""),
                          noErrorHead("UpdateAttachmentStateResponse", 7) + "]"};
     }},
};

class AttachmentUpdateRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(AttachmentUpdateRoundTrip, travelsThroughEnvelopeAndFactory)
{
    checkRoundTrip(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, AttachmentUpdateRoundTrip, ::testing::ValuesIn(roundTrips), CaseName());

// Reading is strict about the type of each expected element and about missing ones, but lenient
// about extra elements at the end. Values of the right type are not necessarily refused when they
// are unusual, as the state and checksum cases show.
std::vector<ReadCase> readCases()
{
    // The byte 3 matches no known state. The reader reports it but does not fail, and the message
    // ends up with Initial.
    const ArgList stateThree = Args().i32(7).i64(11).i8(3);
    // Here the type is wrong, a 32-bit integer in place of one byte, so the whole list is refused
    // and no fallback state is used.
    const ArgList stateAsInt32 = Args().i32(7).i64(11).i32(8);
    // Empty bytes are accepted and produce a null attachment, so code that handles this event has
    // to expect one.
    const ArgList changedEmpty = Args().bytes("");
    const ArgList changedWrongType = Args().i64(11);
    // The bytes are not empty and hold a list with a single 64-bit integer. The attachment reader
    // takes that one at index 0 and fails at index 1, where it wants another. That failure is
    // reported first, followed by the refused argument list.
    const ArgList changedUndecodable = Args().bytes(Args().i64(11).list().data());
    const ArgList moveAsInt32 = Args().i32(7).i32(11).i32(43);
    const ArgList renameMissingName = Args().i32(7).i64(11);
    const ArgList deleteExtra = Args().i32(7).i64(11).str("x");
    // The reader does not insist on 20 bytes: the three letters "abc" are accepted and printed as
    // 616263.
    const ArgList checksumAnyLength = Args().i32(7).i64(11).bytes("abc");
    const ArgList deletedAsInt32 = Args().i32(11);
    // The error element has to be bytes. A string is refused even though it could be read as an
    // error text.
    const ArgList responseErrorAsString = Args().i32(7).str("error");
    const ArgList responseExtra = Args().i32(7).bytes("").i32(1);
    return {
        {"StateThreeReadsAsInitial", reader<UpdateAttachmentStateRequest>(), stateThree, false,
         {"Unexpected intValue: 3"},
         "UpdateAttachmentStateRequest[requestId()=7, m_attachmentId=11, m_attachmentState.name()=Initial]"},
        {"StateAsInt32", reader<UpdateAttachmentStateRequest>(), stateAsInt32, true, {wrongArgs(stateAsInt32)}},
        {"ChangedEventWithEmptyBytesHoldsNullAttachment", reader<AttachmentChangedEvent>(), changedEmpty, false, {},
         "AttachmentChangedEvent[m_attachment=" + Attachment().toString() + "]"},
        {"ChangedEventOfInt64", reader<AttachmentChangedEvent>(), changedWrongType, true, {wrongArgs(changedWrongType)}},
        {"ChangedEventUndecodable", reader<AttachmentChangedEvent>(), changedUndecodable, true,
         {"\"Cannot read qint64 by index 1\"", wrongArgs(changedUndecodable)}},
        {"MoveWithInt32Ids", reader<MoveAttachmentToAnotherTextMessageRequest>(), moveAsInt32, true,
         {wrongArgs(moveAsInt32)}},
        {"RenameWithoutName", reader<RenameAttachmentRequest>(), renameMissingName, true,
         {wrongArgs(renameMissingName)}},
        {"DeleteIgnoresTrailingElements", reader<DeleteAttachmentRequest>(), deleteExtra, false, {},
         "DeleteAttachmentRequest[m_attachmentId=11]"},
        {"ChecksumOfAnyLength", reader<SetAttachmentFileChecksumRequest>(), checksumAnyLength, false, {},
         "SetAttachmentFileChecksumRequest[requestId()=7, m_attachmentId=11, m_attachmentFileChecksum=616263]"},
        {"DeletedEventOfInt32", reader<AttachmentDeletedEvent>(), deletedAsInt32, true, {wrongArgs(deletedAsInt32)}},
        {"ResponseErrorAsString", reader<RenameAttachmentResponse>(), responseErrorAsString, true,
         {wrongArgs(responseErrorAsString)}},
        {"ResponseIgnoresTrailingElements", reader<DeleteAttachmentResponse>(), responseExtra, false, {},
         noErrorHead("DeleteAttachmentResponse", 7) + "]"},
    };
}

class AttachmentUpdateRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(AttachmentUpdateRead, readsOrRefuses)
{
    checkRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, AttachmentUpdateRead, ::testing::ValuesIn(readCases()), CaseName());

TEST(AttachmentUpdate, nullMessagesAndErrorReplies)
{
    // A default-constructed request already holds Initial, the same state an unknown byte falls
    // back to when read.
    EXPECT_EQ(UpdateAttachmentStateRequest().attachmentState(), AttachmentState::Initial);
    EXPECT_TRUE(AttachmentChangedEvent().attachment().isNull());
    // These two classes print a short [Null] form when default-constructed, instead of listing
    // their fields.
    EXPECT_EQ(RenameAttachmentRequest().toString(), "RenameAttachmentRequest[Null]");
    EXPECT_EQ(SetAttachmentFileChecksumRequest().toString(), "SetAttachmentFileChecksumRequest[Null]");

    // The requests are held through their base class, so the loop relies on each object's own type
    // to find the matching reply.
    const std::shared_ptr<Request> withErrorReply[] = {
        std::make_shared<RenameAttachmentRequest>(4, 1, "a"), std::make_shared<DeleteAttachmentRequest>(4, 1),
        std::make_shared<SetAttachmentFileChecksumRequest>(4, 1, sha1),
        std::make_shared<UpdateAttachmentStateRequest>(4, 1, AttachmentState::Initial)};
    for (const auto &request : withErrorReply) {
        const QSharedPointer<Response> reply = NetworkMessage::createErrorResponse(*request, ResponseError("Denied"));
        // A missing reply ends the test here, because the next line dereferences it.
        ASSERT_TRUE(reply);
        // The expected type is derived from the request rather than written out. By the table
        // above, a rename request with 190 must be answered by a reply with 191.
        EXPECT_EQ(reply->type(), request->type().responseType());
    }
}

} // namespace
