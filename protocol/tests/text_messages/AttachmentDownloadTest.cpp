/*
 * Checks how the attachment chunk and thumbnail messages turn into argument lists and back. Two
 * tables drive most of it: roundTrips pairs a message with the arguments and text expected of it,
 * and readCases pairs hand-built argument lists with the outcome of reading them. Parameterised
 * suites pass the entries to checkRoundTrip and checkRead from the support header. Two plain tests
 * follow, one for default values and error replies, the other for the serialized size of a very
 * large chunk.
 */
#include "TextMessagesTestSupport.h"

#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"
#include "attachment/thumbnail/AttachmentThumbnailResponse.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "serialization/DataFrame.h"

#include <QRandomGenerator>

using namespace client_server_protocol;
using namespace text_messages_test;

namespace {

// These eight bytes are the signature that opens a PNG file. The expected texts below state the
// length as 8, so a longer sample means changing them too.
const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");

// Each entry holds a function rather than a finished message, so the message is built only when
// the test body calls build(). The expected arguments are spelled out element by element instead
// of being taken from the message's own toArgs().
const RoundTripCase roundTrips[] = {
    {"AttachmentChunkRequest",
     [] {
         // The offset travels as a 64-bit integer and the length as a 32-bit one. The request id 7
         // leads the arguments but is absent from this class's text, unlike in the thumbnail
         // requests.
         return RoundTrip{42, std::make_shared<AttachmentChunkRequest>(7, 11, 131072, 262144),
                          Args().i32(7).i64(11).i64(131072).i32(262144),
                          "AttachmentChunkRequest[m_attachmentId=11, m_dataChunkOffset=131072, m_dataChunkLength=262144]"};
     }},
    {"AttachmentChunkResponse",
     [] {
         // A default ResponseError means success and travels as empty bytes; the element is not
         // left out. The text gives only the size of the data, here 64.
         return RoundTrip{43,
                          std::make_shared<AttachmentChunkResponse>(7, ResponseError(), 11, 131072, QByteArray(64, 'd')),
                          Args().i32(7).bytes("").i64(11).i64(131072).bytes(QByteArray(64, 'd')),
                          noErrorHead("AttachmentChunkResponse", 7)
                              + ", m_attachmentId=11, m_offset=131072, m_data.size()=64]"};
     }},
    {"AttachmentChunkResponseError",
     [] {
         // A failed reply keeps all five elements: the attachment id and offset are still filled
         // in and the data is empty bytes. An error made from text alone gets code 1.
         const ResponseError error("No file");
         return RoundTrip{43, std::make_shared<AttachmentChunkResponse>(7, error, 11, 131072, QByteArray()),
                          Args().i32(7).bytes(error.toByteArray()).i64(11).i64(131072).bytes(""),
                          "AttachmentChunkResponse[m_requestId=7, m_error=ResponseError[m_errorCode=1, "
                          "m_errorText=No file], m_attachmentId=11, m_offset=131072, m_data.size()=0]"};
     }},
    {"AttachmentThumbnailRequest",
     [] {
         return RoundTrip{110, std::make_shared<AttachmentThumbnailRequest>(7, 11), Args().i32(7).i64(11),
                          "AttachmentThumbnailRequest[requestId()=7, m_attachmentId=11]"};
     }},
    {"AttachmentThumbnailResponse",
     [] {
         return RoundTrip{111, std::make_shared<AttachmentThumbnailResponse>(7, ResponseError(), 11, png),
                          Args().i32(7).bytes("").i64(11).bytes(png),
                          noErrorHead("AttachmentThumbnailResponse", 7)
                              + ", m_attachmentId=11, m_thumbnailImageData.length()=8]"};
     }},
    {"AttachmentThumbnailResponseEmpty",
     [] {
         return RoundTrip{111, std::make_shared<AttachmentThumbnailResponse>(7, ResponseError(), 11, QByteArray()),
                          Args().i32(7).bytes("").i64(11).bytes(""),
                          noErrorHead("AttachmentThumbnailResponse", 7)
                              + ", m_attachmentId=11, m_thumbnailImageData.length()=0]"};
     }},
    {"SetAttachmentThumbnailRequest",
     [] {
         return RoundTrip{137, std::make_shared<SetAttachmentThumbnailRequest>(7, 11, png),
                          Args().i32(7).i64(11).bytes(png),
                          "SetAttachmentThumbnailRequest[requestId()=7, m_attachmentId=11, "
                          "m_thumbnailImageData.length()=8]"};
     }},
    {"SetAttachmentThumbnailResponse",
     [] {
         return RoundTrip{138, std::make_shared<SetAttachmentThumbnailResponse>(7, ResponseError()), Args().i32(7).bytes(""),
                          noErrorHead("SetAttachmentThumbnailResponse", 7) + "]"};
     }},
};

// GoogleTest tells suites apart by name across the whole test program, so this name must differ
// from those in the sibling files. The tables can reuse their names there because they sit in
// unnamed namespaces.
class AttachmentDownloadRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(AttachmentDownloadRoundTrip, travelsThroughEnvelopeAndFactory)
{
    checkRoundTrip(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, AttachmentDownloadRoundTrip, ::testing::ValuesIn(roundTrips), CaseName());

// The argument lists are named because a refused case needs the same list twice, as input and
// inside wrongArgs(). In each entry the flag after the list is true when reading must fail; then
// come the expected diagnostics and, for a successful read, the text of the resulting message.
std::vector<ReadCase> readCases()
{
    // The length is the one element that may be absent: the reader then fills in 1024000. A length
    // that is present with the wrong type, as in the next list, is refused instead of being
    // replaced by that default.
    const ArgList chunkThree = Args().i32(7).i64(11).i64(0);
    const ArgList chunkLengthInt64 = Args().i32(7).i64(11).i64(0).i64(5);
    const ArgList chunkFive = Args().i32(7).i64(11).i64(0).i32(5).str("x");
    const ArgList chunkOffsetMissing = Args().i32(7).i64(11);
    const ArgList responseGarbageError = Args().i32(7).bytes("\xff").i64(11).i64(0).bytes("");
    const ArgList responseDataMissing = Args().i32(7).bytes("").i64(11).i64(0);
    const ArgList thumbnailInt32 = Args().i32(7).bytes("").i32(11).bytes("");
    const ArgList setThumbnailNoImage = Args().i32(7).i64(11);
    return {
        {"ChunkOfThreeAsksForDefaultLength", reader<AttachmentChunkRequest>(), chunkThree, false, {},
         "AttachmentChunkRequest[m_attachmentId=11, m_dataChunkOffset=0, m_dataChunkLength=1024000]"},
        {"ChunkLengthAsInt64", reader<AttachmentChunkRequest>(), chunkLengthInt64, true, {wrongArgs(chunkLengthInt64)}},
        {"ChunkOfFiveIgnoresTheFifth", reader<AttachmentChunkRequest>(), chunkFive, false, {},
         "AttachmentChunkRequest[m_attachmentId=11, m_dataChunkOffset=0, m_dataChunkLength=5]"},
        {"ChunkWithoutOffset", reader<AttachmentChunkRequest>(), chunkOffsetMissing, true,
         {wrongArgs(chunkOffsetMissing)}},
        // Error bytes that do not decode are no read failure, and no success either.
        {"ChunkResponseUndecodableErrorIsAnError", reader<AttachmentChunkResponse>(), responseGarbageError, false,
         {"Invalid serializedResponseError"},
         "AttachmentChunkResponse[m_requestId=7, m_error=ResponseError[m_errorCode=1, "
         "m_errorText=The server sent an error that cannot be read], m_attachmentId=11, m_offset=0, "
         "m_data.size()=0]"},
        {"ChunkResponseWithoutData", reader<AttachmentChunkResponse>(), responseDataMissing, true,
         {wrongArgs(responseDataMissing)}},
        {"ThumbnailIdAsInt32", reader<AttachmentThumbnailResponse>(), thumbnailInt32, true, {wrongArgs(thumbnailInt32)}},
        {"SetThumbnailWithoutImage", reader<SetAttachmentThumbnailRequest>(), setThumbnailNoImage, true,
         {wrongArgs(setThumbnailNoImage)}},
    };
}

class AttachmentDownloadRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(AttachmentDownloadRead, readsOrRefuses)
{
    checkRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, AttachmentDownloadRead, ::testing::ValuesIn(readCases()), CaseName());

TEST(AttachmentDownload, nullRequestHoldsZeroLengthAndErrorReplyExistsForThumbnails)
{
    // A default-constructed request has length 0, not 1024000, so that default comes from reading
    // a short list and not from the constructor.
    const AttachmentChunkRequest null;
    EXPECT_EQ(null.attachmentId(), 0);
    EXPECT_EQ(null.dataChunkOffset(), 0);
    EXPECT_EQ(null.dataChunkLength(), 0);
    EXPECT_EQ(AttachmentChunkRequest(7, 11, 0, 10).toArgs().size(), 4);

    // The reply class follows from the request passed in. The assertion on the cast ends the test
    // on a null reply, before reply->error() would dereference it.
    const QSharedPointer<Response> reply =
        NetworkMessage::createErrorResponse(SetAttachmentThumbnailRequest(4, 11, png), ResponseError("Denied"));
    ASSERT_TRUE(reply.dynamicCast<SetAttachmentThumbnailResponse>());
    EXPECT_EQ(reply->error().errorText(), "Denied");
}

// A chunk the downloader asks for at most (7340032 bytes) fits one data frame.
TEST(AttachmentDownload, maximalChunkFitsOneFrame)
{
    // The buffer can start uninitialized because fillRange overwrites all of it: 7340032 / 4 is
    // exactly 1835008 words. A length that is not a multiple of four would leave its last bytes
    // unset.
    QByteArray data(7340032, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run. Pseudo-random bytes hardly compress, so
    // turning compression on does not make the size check easier to pass.
    QRandomGenerator generator(43);
    generator.fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
    const AttachmentChunkResponse sent(7, ResponseError(), 11, 0, data);
    for (const bool allowCompression : {false, true}) {
        const QByteArray envelope = sent.toByteArray(allowCompression);
        // The limit is compared with the whole envelope, so the ids, the error element and the
        // framing count as well as the chunk data.
        EXPECT_LE(envelope.size(), DataFrame::DefaultMaxDataLength);
        std::unique_ptr<NetworkMessage> received(NetworkMessage::createFromByteArray(envelope));
        const auto *read = dynamic_cast<AttachmentChunkResponse *>(received.get());
        ASSERT_TRUE(read);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two arrays of seven
        // megabytes each.
        EXPECT_TRUE(read->data() == data);
    }
}

} // namespace
