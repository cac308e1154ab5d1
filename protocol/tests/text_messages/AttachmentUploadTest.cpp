/*
 * Pins down the argument lists, printed text and reading rules of the attachment messages, from
 * creating an attachment to sending its chunks. One table puts each message next to the arguments
 * and text it must give, and checkRoundTrip() takes its rows one at a time. A second table goes
 * the other way: checkRead() gets hand-made argument lists with the log messages expected and
 * either the text of the result or a refusal. The remaining tests cover what a row cannot hold:
 * the numbering of the chunk errors, default values and a chunk of full size.
 */
#include "TextMessagesTestSupport.h"

#include "attachment/create/AttachmentCreatedEvent.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"
#include "attachment/upload/AttachmentFileInfoRequest.h"
#include "attachment/upload/AttachmentFileInfoResponse.h"
#include "attachment/upload/AttachmentUploadProgressEvent.h"
#include "serializers/AttachmentSerializer.h"
#include "serialization/DataFrame.h"

#include <QRandomGenerator>

using namespace client_server_protocol;
using namespace text_messages_test;

namespace {

// A row holds a function and not a message, so the message is built when its test runs and not
// while this array is initialised.
const RoundTripCase roundTrips[] = {
    {"CreateAttachmentRequest",
     [] {
         // Room 5 comes before message 42 in the constructor and in the arguments, but the text
         // prints the message first. The different numbers make a swap of the two visible.
         return RoundTrip{112, std::make_shared<CreateAttachmentRequest>(7, 5, 42, "plan.pdf", 123456),
                          Args().i32(7).i64(5).i64(42).str("plan.pdf").i64(123456),
                          "CreateAttachmentRequest[requestId()=7, m_textMessageId=42, m_roomId=5, "
                          "m_fileName=plan.pdf, m_fileSize=123456]"};
     }},
    {"CreateAttachmentResponse",
     [] {
         // The empty bytes in second place are the response error: no error is written as zero
         // bytes, not left out. The attachment follows as one nested byte array.
         return RoundTrip{113, std::make_shared<CreateAttachmentResponse>(7, sampleAttachment()),
                          Args().i32(7).bytes("").bytes(AttachmentSerializer::toByteArray(sampleAttachment())),
                          noErrorHead("CreateAttachmentResponse", 7) + ", m_attachment=" + sampleAttachment().toString()
                              + "]"};
     }},
    {"AttachmentCreatedEvent",
     [] {
         // An event answers no request, so the list has neither a request id nor an error element
         // and starts with the attachment.
         return RoundTrip{116, std::make_shared<AttachmentCreatedEvent>(sampleAttachment()),
                          Args().bytes(AttachmentSerializer::toByteArray(sampleAttachment())),
                          "AttachmentCreatedEvent[m_attachment=" + sampleAttachment().toString() + "]"};
     }},
    {"AttachmentChecksumCalculationProgressBroadcast",
     [] {
         // The arguments have the same types as those of AttachmentUploadProgressEvent, so they
         // cannot tell the two messages apart; the type number does, 46 here and 41 there.
         return RoundTrip{46, std::make_shared<AttachmentChecksumCalculationProgressBroadcast>(11, 4096),
                          Args().i64(11).i64(4096),
                          "AttachmentChecksumCalculationProgressBroadcast[m_attachmentId=11, m_numberOfBytesDone=4096]"};
     }},
    {"AttachmentUploadProgressEvent",
     [] {
         return RoundTrip{41, std::make_shared<AttachmentUploadProgressEvent>(11, 8192), Args().i64(11).i64(8192),
                          "AttachmentUploadProgressEvent[m_attachmentId=11, m_numberOfBytesDone=8192]"};
     }},
    {"AttachmentFileInfoRequest",
     [] {
         return RoundTrip{76, std::make_shared<AttachmentFileInfoRequest>(7, 11), Args().i32(7).i64(11),
                          "AttachmentFileInfoRequest[requestId()=7, m_attachmentId=11]"};
     }},
    {"AttachmentFileInfoResponse",
     [] {
         // This response has no error element: the attachment id directly follows the request id.
         // The text still starts with the no-error head, since the base class error exists in the
         // object and is unset.
         return RoundTrip{77, std::make_shared<AttachmentFileInfoResponse>(7, 11, true, 10240),
                          Args().i32(7).i64(11).b(true).i64(10240),
                          noErrorHead("AttachmentFileInfoResponse", 7)
                              + ", m_attachmentId=11, m_isFileExistOnServer=true, m_uploadedPartSize=10240]"};
     }},
    {"AppendAttachmentChunkRequest",
     [] {
         // The text gives the size of the data and leaves out both the bytes and the request id,
         // so those are covered by the argument comparison.
         return RoundTrip{39, std::make_shared<AppendAttachmentChunkRequest>(7, 11, 10240, QByteArray(100, 'c')),
                          Args().i32(7).i64(11).i64(10240).bytes(QByteArray(100, 'c')),
                          "AppendAttachmentChunkRequest[m_attachmentId=11, m_chunkOffset=10240, m_chunkData.size()=100]"};
     }},
    {"AppendAttachmentChunkRequestEmpty",
     [] {
         // A chunk without data still writes its fourth element, as empty bytes. A list that lacks
         // the element is refused, see ChunkRequestWithoutData.
         return RoundTrip{39, std::make_shared<AppendAttachmentChunkRequest>(7, 11, 0, QByteArray()),
                          Args().i32(7).i64(11).i64(0).bytes(""),
                          "AppendAttachmentChunkRequest[m_attachmentId=11, m_chunkOffset=0, m_chunkData.size()=0]"};
     }},
    {"AppendAttachmentChunkResponse",
     [] {
         // Two errors live side by side: the general response error, empty here, and the outcome
         // of the chunk, written last as an int8. WrongChunkOffsetError is 3, and a message with
         // this refusal still prints the no-error head.
         return RoundTrip{40,
                          std::make_shared<AppendAttachmentChunkResponse>(7, 11,
                                                                          AppendAttachmentChunkError::WrongChunkOffsetError),
                          Args().i32(7).bytes("").i64(11).i8(3),
                          noErrorHead("AppendAttachmentChunkResponse", 7)
                              + ", m_attachmentId=11, m_error.name()=WrongChunkOffsetError]"};
     }},
};

class AttachmentUploadRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(AttachmentUploadRoundTrip, travelsThroughEnvelopeAndFactory)
{
    checkRoundTrip(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, AttachmentUploadRoundTrip, ::testing::ValuesIn(roundTrips), CaseName());

// The lists are named constants because a refused row needs its list twice, once as input and once
// for wrongArgs(), which forms the expected log message from it. The boolean in a row is true when
// the reader must refuse the list.
std::vector<ReadCase> readCases()
{
    // Left open after the equals sign, so that a chunk row appends just the name of the outcome
    // and the closing bracket.
    const QString chunkHead = noErrorHead("AppendAttachmentChunkResponse", 7) + ", m_attachmentId=11, m_error.name()=";
    const QByteArray attachmentBytes = AttachmentSerializer::toByteArray(sampleAttachment());
    // The outcome at the end is missing, and the reader takes that as NoError.
    const ArgList chunkThree = Args().i32(7).bytes("").i64(11);
    // 9 fits an int8 but lies outside the range 0 to 6. The message is still accepted, with the
    // number logged and UnknownError in its place; -1 below goes the same way.
    const ArgList chunkNine = Args().i32(7).bytes("").i64(11).i8(9);
    const ArgList chunkMinusOne = Args().i32(7).bytes("").i64(11).i8(-1);
    // As an int8 this 0 would be NoError. The outcome may be absent, but an element of another
    // type in its place refuses the list.
    const ArgList chunkInt32 = Args().i32(7).bytes("").i64(11).i32(0);
    // A filled error element is passed over: the result has the no-error head, and the last
    // element alone gives the outcome.
    const ArgList chunkErrorBytesIgnored = Args().i32(7).bytes(ResponseError("x").toByteArray()).i64(11).i8(0);
    const ArgList chunkGarbageIgnored = Args().i32(7).bytes("\xff\xfe").i64(11).i8(5);
    // The content of the second element is ignored but its type is not, so even an empty string
    // refuses the list.
    const ArgList chunkPositionOneString = Args().i32(7).str("").i64(11).i8(0);
    const ArgList createdWithError = Args().i32(7).bytes(ResponseError("x").toByteArray()).bytes(attachmentBytes);
    const ArgList createdGarbageError = Args().i32(7).bytes("\xff").bytes(attachmentBytes);
    // Empty bytes are read as a null attachment. createdMissing differs in that the element itself
    // is absent, and is refused.
    const ArgList createdEmpty = Args().i32(7).bytes("").bytes("");
    // The nested bytes hold a list of one int64. The attachment reader gets past index 0 and fails
    // at index 1, so two messages are expected in this order: the inner one about index 1, then
    // the one about the whole list.
    const ArgList createdUndecodable = Args().i32(7).bytes("").bytes(Args().i64(1).list().data());
    const ArgList createdMissing = Args().i32(7).bytes("");
    const ArgList eventEmpty = Args().bytes("");
    const ArgList eventUndecodable = Args().bytes(Args().i64(1).list().data());
    // The file size is an int64. The value 1 would fit either width, but an int32 is not widened.
    const ArgList createRequestInt32 = Args().i32(7).i64(5).i64(42).str("a").i32(1);
    const ArgList fileInfoShort = Args().i32(7).i64(11).b(true);
    // Serves both progress messages, as their argument types are the same.
    const ArgList progressInt32 = Args().i64(11).i32(1);
    const ArgList chunkRequestNoData = Args().i32(7).i64(11).i64(0);
    return {
        {"ChunkResponseOfThreeIsNoError", reader<AppendAttachmentChunkResponse>(), chunkThree, false, {},
         chunkHead + "NoError]"},
        // An unknown refusal must not read as success.
        {"ChunkResponseNineIsUnknownError", reader<AppendAttachmentChunkResponse>(), chunkNine, false,
         {"Unexpected value: 9"}, chunkHead + "UnknownError]"},
        {"ChunkResponseMinusOneIsUnknownError", reader<AppendAttachmentChunkResponse>(), chunkMinusOne, false,
         {"Unexpected value: -1"}, chunkHead + "UnknownError]"},
        {"ChunkResponseOutcomeAsInt32", reader<AppendAttachmentChunkResponse>(), chunkInt32, true,
         {wrongArgs(chunkInt32)}},
        {"ChunkResponseErrorBytesNotParsed", reader<AppendAttachmentChunkResponse>(), chunkErrorBytesIgnored, false,
         {}, chunkHead + "NoError]"},
        {"ChunkResponseGarbageNotParsed", reader<AppendAttachmentChunkResponse>(), chunkGarbageIgnored, false, {},
         chunkHead + "FileWriteError]"},
        {"ChunkResponsePositionOneString", reader<AppendAttachmentChunkResponse>(), chunkPositionOneString, true,
         {wrongArgs(chunkPositionOneString)}},
        {"CreatedResponseDropsTheError", reader<CreateAttachmentResponse>(), createdWithError, false, {},
         noErrorHead("CreateAttachmentResponse", 7) + ", m_attachment=" + sampleAttachment().toString() + "]"},
        {"CreatedResponseDoesNotParseTheError", reader<CreateAttachmentResponse>(), createdGarbageError, false, {},
         noErrorHead("CreateAttachmentResponse", 7) + ", m_attachment=" + sampleAttachment().toString() + "]"},
        {"CreatedResponseWithNullAttachment", reader<CreateAttachmentResponse>(), createdEmpty, false, {},
         noErrorHead("CreateAttachmentResponse", 7) + ", m_attachment=" + Attachment().toString() + "]"},
        {"CreatedResponseUndecodable", reader<CreateAttachmentResponse>(), createdUndecodable, true,
         {"\"Cannot read qint64 by index 1\"", wrongArgs(createdUndecodable)}},
        {"CreatedResponseMissingAttachment", reader<CreateAttachmentResponse>(), createdMissing, true,
         {wrongArgs(createdMissing)}},
        {"CreatedEventWithNullAttachment", reader<AttachmentCreatedEvent>(), eventEmpty, false, {},
         "AttachmentCreatedEvent[m_attachment=" + Attachment().toString() + "]"},
        {"CreatedEventUndecodable", reader<AttachmentCreatedEvent>(), eventUndecodable, true,
         {"\"Cannot read qint64 by index 1\"", wrongArgs(eventUndecodable)}},
        {"CreateRequestSizeAsInt32", reader<CreateAttachmentRequest>(), createRequestInt32, true,
         {wrongArgs(createRequestInt32)}},
        {"FileInfoWithoutSize", reader<AttachmentFileInfoResponse>(), fileInfoShort, true, {wrongArgs(fileInfoShort)}},
        {"ProgressAsInt32", reader<AttachmentUploadProgressEvent>(), progressInt32, true, {wrongArgs(progressInt32)}},
        {"BroadcastAsInt32", reader<AttachmentChecksumCalculationProgressBroadcast>(), progressInt32, true,
         {wrongArgs(progressInt32)}},
        {"ChunkRequestWithoutData", reader<AppendAttachmentChunkRequest>(), chunkRequestNoData, true,
         {wrongArgs(chunkRequestNoData)}},
    };
}

// A second fixture is needed because the parameter type belongs to the fixture class, and this
// table holds ReadCase rows.
class AttachmentUploadRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(AttachmentUploadRead, readsOrRefuses)
{
    checkRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, AttachmentUploadRead, ::testing::ValuesIn(readCases()), CaseName());

TEST(AttachmentUpload, appendAttachmentChunkErrorTable)
{
    // The index is the number sent in the arguments, so the order matters: index 3 is
    // WrongChunkOffsetError, the int8 3 of the round-trip row.
    const char *names[] = {"NoError",       "AttachmentNotFoundByAttachmentIdError", "WrongAttachmentStateError",
                           "WrongChunkOffsetError", "ChunkDataTooLongError", "FileWriteError", "UnknownError"};
    testkit::LogCapture log;
    for (int value = 0; value <= 6; ++value) {
        EXPECT_EQ(int(AppendAttachmentChunkError::fromInt(value).value()), value);
        EXPECT_EQ(AppendAttachmentChunkError::fromInt(value).name(), names[value]);
    }
    // This has to come before the two lookups below, which do log. With nothing captured so far,
    // the later comparison sees their two messages only.
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
    EXPECT_EQ(AppendAttachmentChunkError::fromInt(200), AppendAttachmentChunkError::UnknownError);
    // Building from Value(7) skips the check in fromInt(), so the number stays 7, and name() logs
    // it and returns its digits. fromInt(200) instead replaces the number with UnknownError at
    // once.
    EXPECT_EQ(AppendAttachmentChunkError(AppendAttachmentChunkError::Value(7)).name(), "7");
    EXPECT_EQ(log.messages(QtCriticalMsg), (QStringList{"Unexpected value: 200", "Unexpected m_value: 7"}));

    EXPECT_EQ(AppendAttachmentChunkResponse().error(), AppendAttachmentChunkError::NoError);
    // error() of this class returns the chunk outcome and hides the base method, so the general
    // error has to be reached through Response::.
    EXPECT_FALSE(AppendAttachmentChunkResponse(7, 11, AppendAttachmentChunkError::NoError).Response::error().hasError());
    const AttachmentUploadProgressEvent progress;
    EXPECT_EQ(progress.attachmentId(), 0);
    EXPECT_EQ(progress.numberOfBytesDone(), 0);
    const AttachmentChecksumCalculationProgressBroadcast hashing;
    EXPECT_EQ(hashing.attachmentId(), 0);
    EXPECT_EQ(hashing.numberOfBytesDone(), 0);
}

// The largest chunk the uploader sends (7340032 bytes) fits one data frame with its
// envelope, compressed (incompressible data) or not.
TEST(AttachmentUpload, maximalChunkFitsOneFrame)
{
    // The buffer starts with undefined contents. Its size is a multiple of 4, so the 1835008
    // numbers written by fillRange() cover it to the last byte, and the fixed seed gives the same
    // bytes on each run.
    QByteArray chunk(7340032, Qt::Uninitialized);
    QRandomGenerator generator(11);
    generator.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
    // The offset is that of a fourth full chunk: 3 * 7340032 = 22020096, the number expected in
    // the text at the end.
    const AppendAttachmentChunkRequest sent(7, 11, 7340032LL * 3, chunk);
    for (const bool allowCompression : {false, true}) {
        const QByteArray envelope = sent.toByteArray(allowCompression);
        EXPECT_LE(envelope.size(), DataFrame::DefaultMaxDataLength);
        std::unique_ptr<NetworkMessage> received(NetworkMessage::createFromByteArray(envelope));
        // The pointer refers to the object owned by received. It is null if the factory returned
        // nothing or another class, and ASSERT_TRUE then ends the test before it is used.
        const auto *read = dynamic_cast<AppendAttachmentChunkRequest *>(received.get());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->chunkOffset(), 7340032LL * 3);
        // Compared as a boolean, so a mismatch reports false and does not print millions of bytes.
        EXPECT_TRUE(read->chunkData() == chunk);
    }
    EXPECT_EQ(sent.toString(), "AppendAttachmentChunkRequest[m_attachmentId=11, m_chunkOffset=22020096, "
                               "m_chunkData.size()=7340032]");
}

} // namespace
