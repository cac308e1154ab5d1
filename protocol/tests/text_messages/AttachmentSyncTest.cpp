/*
 * Checks the messages that compare attachment lists step by step: a checksum per room, then
 * checksums per page of ids, then modification times for a range of ids, then the attachments
 * themselves. Table entries go through checkRoundTrip for writing and checkRead for reading lists
 * that are short, long or wrongly typed. The last test recomputes page and summary checksums
 * independently of the paging code and sends them through toArgs() and fromArgs(). Much of the
 * detail lies in nested encodings, where one argument holds a serialized list or packed 64-bit
 * integers.
 */
#include "TextMessagesTestSupport.h"

#include "attachment/AttachmentIdToLastModifiedRequest.h"
#include "attachment/AttachmentIdToLastModifiedResponse.h"
#include "attachment/AttachmentPagesRequest.h"
#include "attachment/AttachmentPagesResponse.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"
#include "attachment/AttachmentSummaryChecksumsResponse.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/AttachmentsResponse.h"
#include "serializers/AttachmentSerializer.h"

#include <QCryptographicHash>

using namespace client_server_protocol;
using namespace text_messages_test;

namespace {

// The ids are given in descending order, 12 before 11. Callers use this both for the message and
// for the expected bytes, so the two sides always describe the same set.
AttachmentSet twoAttachments()
{
    return AttachmentSet(QList<Attachment>{sampleAttachment(12), sampleAttachment(11)});
}

// SHA-1 over little-endian id and time pairs, computed here from the raw bytes.
QByteArray pageChecksum(std::initializer_list<qint64> idTimePairs)
{
    // The pairs are packed without separators, so {11, 2000} hashes 16 bytes: eight for the id and
    // eight for the time.
    return QCryptographicHash::hash(le64(idTimePairs), QCryptographicHash::Sha1);
}

const RoundTripCase roundTrips[] = {
    {"AttachmentSummaryChecksumsRequest",
     [] {
         return RoundTrip{61, std::make_shared<AttachmentSummaryChecksumsRequest>(7, 100), Args().i32(7).i32(100),
                          "AttachmentSummaryChecksumsRequest[requestId()=7, m_attachmentsPerPage=100]"};
     }},
    {"AttachmentSummaryChecksumsResponse",
     [] {
         const QByteArray checksum = QByteArray::fromHex("0102");
         // The map is one bytes argument that itself holds a serialized list, in which a 64-bit
         // room id is followed by its checksum. The text shows the checksum in hex, hence 5:0102.
         return RoundTrip{62,
                          std::make_shared<AttachmentSummaryChecksumsResponse>(7, QMap<qint64, QByteArray>{{5, checksum}}),
                          Args().i32(7).bytes(Args().i64(5).bytes(checksum).list().data()),
                          noErrorHead("AttachmentSummaryChecksumsResponse", 7) + ", m_roomIdToChecksumMap={5:0102}]"};
     }},
    {"AttachmentPagesRequest",
     [] {
         return RoundTrip{63, std::make_shared<AttachmentPagesRequest>(7, 5, 100), Args().i32(7).i64(5).i32(100),
                          "AttachmentPagesRequest[requestId()=7, m_roomId=5, m_attachmentsPerPage=100]"};
     }},
    {"AttachmentPagesResponse",
     [] {
         const QByteArray checksum = pageChecksum({11, 2000});
         // Pages are nested twice. The innermost list holds first id, last id and checksum; its
         // bytes become one element of the page list, whose bytes are in turn the third argument.
         // With the single attachment 11, first and last id are equal and the text shows 11-11.
         return RoundTrip{64,
                          std::make_shared<AttachmentPagesResponse>(
                              7, 5, EntityPageList(QList<EntityPage>{EntityPage(11, 11, checksum)})),
                          Args().i32(7).i64(5).bytes(Args().bytes(Args().i64(11).i64(11).bytes(checksum).list().data()).list().data()),
                          noErrorHead("AttachmentPagesResponse", 7) + ", m_roomId=5, m_attachmentPages=EntityPageList[{11-11:"
                              + QString::fromLatin1(checksum.toHex()) + "}]]"};
     }},
    {"AttachmentPagesResponseEmpty",
     [] {
         // An empty page list travels as empty bytes, not as a serialized list with no elements.
         return RoundTrip{64, std::make_shared<AttachmentPagesResponse>(7, 5, EntityPageList()),
                          Args().i32(7).i64(5).bytes(""),
                          noErrorHead("AttachmentPagesResponse", 7) + ", m_roomId=5, m_attachmentPages=EntityPageList[]]"};
     }},
    {"AttachmentIdToLastModifiedRequest",
     [] {
         // The range is flattened into two 64-bit arguments, start before end, rather than packed
         // into one.
         return RoundTrip{65, std::make_shared<AttachmentIdToLastModifiedRequest>(7, 5, EntityIdRange(10, 20)),
                          Args().i32(7).i64(5).i64(10).i64(20),
                          "AttachmentIdToLastModifiedRequest[requestId()=7, m_roomId=5, "
                          "m_attachmentIdRange=QString EntityIdRange[10..20]]"};
     }},
    {"AttachmentIdToLastModifiedResponse",
     [] {
         // The reply repeats the range that was asked for, though the map covers only id 11 of it.
         // Unlike the room checksums, this map is packed raw: 16 bytes per entry with no list
         // encoding around it.
         return RoundTrip{66,
                          std::make_shared<AttachmentIdToLastModifiedResponse>(7, 5, EntityIdRange(10, 20),
                                                                               EntityIdToLastModifiedMap{{11, 2000}}),
                          Args().i32(7).i64(5).i64(10).i64(20).bytes(le64({11, 2000})),
                          noErrorHead("AttachmentIdToLastModifiedResponse", 7)
                              + ", m_roomId=5, m_requestedAttachmentIdRange=QString EntityIdRange[10..20], "
                                "m_attachmentIdToLastModifiedMap=EntityIdToLastModifiedMap[11:2000]]"};
     }},
    {"AttachmentsRequest",
     [] {
         // The set drops the repeated 12 and sorts the rest, so the ids 12, 11, 12 are sent as 11,
         // 12 in 16 bytes and the text reports a size of 2.
         return RoundTrip{114, std::make_shared<AttachmentsRequest>(7, FlatSet<qint64>{12, 11, 12}),
                          Args().i32(7).bytes(le64({11, 12})), "AttachmentsRequest[requestId()=7, m_attachmentIds.size()=2]"};
     }},
    {"AttachmentsResponse",
     [] {
         // The expected bytes come from AttachmentSerializer itself, so this entry covers how the
         // set is placed in the message, not the byte format of an attachment.
         return RoundTrip{115, std::make_shared<AttachmentsResponse>(7, twoAttachments()),
                          Args().i32(7).bytes(AttachmentSerializer::toByteArray(twoAttachments())),
                          noErrorHead("AttachmentsResponse", 7) + ", m_attachments.size()=2]"};
     }},
    {"AttachmentsResponseEmpty",
     [] {
         return RoundTrip{115, std::make_shared<AttachmentsResponse>(7, AttachmentSet()), Args().i32(7).bytes(""),
                          noErrorHead("AttachmentsResponse", 7) + ", m_attachments.size()=0]"};
     }},
};

class AttachmentSyncRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(AttachmentSyncRoundTrip, travelsThroughEnvelopeAndFactory)
{
    checkRoundTrip(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, AttachmentSyncRoundTrip, ::testing::ValuesIn(roundTrips), CaseName());

std::vector<ReadCase> readCases()
{
    // The page size counts only when the list has exactly two elements. Lists of one and of three
    // both fall back to 10, even though the longer one carries 100 in the second place. With two
    // elements the type matters as well, so a 16-bit 100 is refused.
    const ArgList summaryOne = Args().i32(7);
    const ArgList summaryTwo = Args().i32(7).i32(100);
    const ArgList summaryThree = Args().i32(7).i32(100).i32(1);
    const ArgList summaryInt16 = Args().i32(7).i16(100);
    // The pages request follows the same pattern one element later: two elements give a page size
    // of 10, and three use the size sent, here 30.
    const ArgList pagesTwo = Args().i32(7).i64(5);
    const ArgList pagesThree = Args().i32(7).i64(5).i32(30);
    // Two ids take 16 bytes and "abcd" adds 4. The id reader uses the whole eight-byte groups and
    // ignores the rest, so it still yields two ids.
    const ArgList idsTwentyBytes = Args().i32(7).bytes(le64({12, 11}) + "abcd");
    // The same four extra bytes make the map reader fail, since 20 is not a multiple of its
    // 16-byte entries. It reports the bad length first, then the refused argument list.
    const ArgList mapTwentyBytes = Args().i32(7).i64(5).i64(10).i64(20).bytes(le64({11, 2000}) + "abcd");
    const ArgList rangeAsInt32 = Args().i32(7).i64(5).i32(10).i64(20);
    const ArgList attachmentsThird = Args().i32(7).bytes("").str("other sender");
    // The bytes hold a well-formed list, but its first element is a 64-bit integer where the
    // attachment reader wants a byte array, so decoding stops at index 0. Empty bytes, as in the
    // list before, are instead a valid empty set.
    const ArgList attachmentsUndecodable = Args().i32(7).bytes(Args().i64(1).list().data());
    const ArgList attachmentsMissing = Args().i32(7);
    // The inner list has an integer where the checksum bytes belong. Two diagnostics are expected,
    // innermost first: one for the inner list, then one for the whole argument list.
    const ArgList summaryMapNotPairs = Args().i32(7).bytes(Args().i64(5).i64(6).list().data());
    return {
        {"SummaryOfOneElementUsesTen", reader<AttachmentSummaryChecksumsRequest>(), summaryOne, false, {},
         "AttachmentSummaryChecksumsRequest[requestId()=7, m_attachmentsPerPage=10]"},
        {"SummaryOfTwoElementsUsesItsSize", reader<AttachmentSummaryChecksumsRequest>(), summaryTwo, false, {},
         "AttachmentSummaryChecksumsRequest[requestId()=7, m_attachmentsPerPage=100]"},
        {"SummaryOfThreeElementsUsesTen", reader<AttachmentSummaryChecksumsRequest>(), summaryThree, false, {},
         "AttachmentSummaryChecksumsRequest[requestId()=7, m_attachmentsPerPage=10]"},
        {"SummaryPageSizeAsInt16", reader<AttachmentSummaryChecksumsRequest>(), summaryInt16, true,
         {wrongArgs(summaryInt16)}},
        {"PagesOfTwoElementsUseTen", reader<AttachmentPagesRequest>(), pagesTwo, false, {},
         "AttachmentPagesRequest[requestId()=7, m_roomId=5, m_attachmentsPerPage=10]"},
        {"PagesOfThreeElementsUseTheirSize", reader<AttachmentPagesRequest>(), pagesThree, false, {},
         "AttachmentPagesRequest[requestId()=7, m_roomId=5, m_attachmentsPerPage=30]"},
        {"IdsOfTwentyBytesGiveTwo", reader<AttachmentsRequest>(), idsTwentyBytes, false, {},
         "AttachmentsRequest[requestId()=7, m_attachmentIds.size()=2]"},
        {"MapOfTwentyBytes", reader<AttachmentIdToLastModifiedResponse>(), mapTwentyBytes, true,
         {"Invalid byteArray.length(): 20", wrongArgs(mapTwentyBytes)}},
        {"RangeStartAsInt32", reader<AttachmentIdToLastModifiedRequest>(), rangeAsInt32, true,
         {wrongArgs(rangeAsInt32)}},
        {"ThirdElementIgnored", reader<AttachmentsResponse>(), attachmentsThird, false, {},
         noErrorHead("AttachmentsResponse", 7) + ", m_attachments.size()=0]"},
        {"UndecodableAttachments", reader<AttachmentsResponse>(), attachmentsUndecodable, true,
         {"\"Cannot read QByteArray by index 0\"", wrongArgs(attachmentsUndecodable)}},
        {"AttachmentsMissing", reader<AttachmentsResponse>(), attachmentsMissing, true, {wrongArgs(attachmentsMissing)}},
        {"SummaryMapNotPairs", reader<AttachmentSummaryChecksumsResponse>(), summaryMapNotPairs, true,
         {wrongArgs(Args().i64(5).i64(6)), wrongArgs(summaryMapNotPairs)}},
    };
}

class AttachmentSyncRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(AttachmentSyncRead, readsOrRefuses)
{
    checkRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, AttachmentSyncRead, ::testing::ValuesIn(readCases()), CaseName());

TEST(AttachmentSync, checksumsIdsAndRanges)
{
    // Three pages of 100, 100 and 50 attachments, hashed here entry by entry.
    EntityIdToLastModifiedMap map;
    for (qint64 id = 1; id <= 250; ++id)
        map.insert(id * 3, 1000000 + id);
    const EntityPageList pages = map.paginate(100);
    // This must be an assertion, because the loop below indexes pages 0 to 2 and would run past
    // the end of a shorter list.
    ASSERT_EQ(pages.size(), 3);
    QByteArray summaryInput;
    for (int page = 0; page < 3; ++page) {
        QByteArray hashed;
        const qint64 first = page * 100 + 1;
        // The minimum cuts the last page short: for page 2, first is 201 and first + 99 is 300, so
        // last becomes 250. The expected id ranges are therefore 3 to 300, 303 to 600 and 603 to
        // 750.
        const qint64 last = qMin<qint64>(first + 99, 250);
        for (qint64 id = first; id <= last; ++id)
            hashed += le64({id * 3, 1000000 + id});
        const QByteArray checksum = QCryptographicHash::hash(hashed, QCryptographicHash::Sha1);
        EXPECT_EQ(pages.at(page), EntityPage(first * 3, last * 3, checksum));
        // The summary hashes the raw 20-byte page checksums joined in page order, 60 bytes in all.
        // Neither hex text nor the page bounds go into it.
        summaryInput += checksum;
    }
    const QByteArray summary = QCryptographicHash::hash(summaryInput, QCryptographicHash::Sha1);

    const AttachmentPagesResponse pagesSent(7, 5, pages);
    const AttachmentPagesResponse pagesRead = AttachmentPagesResponse::fromArgs(pagesSent.toArgs());
    EXPECT_EQ(pagesRead.attachmentPages(), pages);
    // The checksum is calculated from the pages that were read back, so a receiver of the page
    // list can arrive at the same summary as the sender.
    EXPECT_EQ(pagesRead.attachmentPages().calculateChecksum(), summary);

    const AttachmentSummaryChecksumsResponse summaryRead =
        AttachmentSummaryChecksumsResponse::fromArgs(AttachmentSummaryChecksumsResponse(7, {{5, summary}}).toArgs());
    EXPECT_EQ(summaryRead.roomIdToChecksumMap().value(5), summary);

    // The bytes here are unsorted and contain 12 twice, which the message's own writer would not
    // produce. Reading them must still give a proper set.
    EXPECT_EQ(AttachmentsRequest::fromArgs(Args().i32(7).bytes(le64({12, 11, 12}))).attachmentIds(),
              (FlatSet<qint64>{11, 12}));
    // A default range is written as the pair 0 and 0, keeping the argument count at four, and
    // reads back as an ordinary range from 0 to 0.
    const AttachmentIdToLastModifiedRequest nullRange(7, 5, EntityIdRange());
    EXPECT_EQ(nullRange.toArgs(), ArgList(Args().i32(7).i64(5).i64(0).i64(0)));
    EXPECT_EQ(AttachmentIdToLastModifiedRequest::fromArgs(nullRange.toArgs()).attachmentIdRange(), EntityIdRange(0, 0));
    // A default pages response has room id -1, not 0.
    EXPECT_EQ(AttachmentPagesResponse().roomId(), -1);
    // The argument count does not grow with the number of attachments: the request id is one
    // element and the whole set is the other.
    EXPECT_EQ(AttachmentsResponse(7, twoAttachments()).toArgs().size(), 2);
}

} // namespace
