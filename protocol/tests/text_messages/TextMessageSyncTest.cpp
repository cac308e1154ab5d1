/*
 * Checks the messages by which two sides compare and fetch room messages: checksums per room,
 * pages with their checksums, modification times for an id range, and the messages themselves. As
 * a rule, a table of built messages fixes the arguments and printed text, and a table of prepared
 * argument lists fixes what the readers accept, refuse and log. Further tests recompute the
 * checksums against constants obtained elsewhere, and show how ids and ranges are normalised when
 * read. The last group measures serialized sizes to prove that a messages response cuts its list
 * to a byte budget and still fits into a data frame.
 */
#include "TextMessagesTestSupport.h"

#include "serializers/AttachmentSerializer.h"
#include "serializers/TextMessageSerializer.h"
#include "serialization/DataFrame.h"
#include "text_message/sync/LatestTextMessagesInRoomRequest.h"
#include "text_message/sync/LatestTextMessagesInRoomResponse.h"
#include "text_message/sync/TextMessageBundleRequest.h"
#include "text_message/sync/TextMessageBundleResponse.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedResponse.h"
#include "text_message/sync/TextMessagePagesRequest.h"
#include "text_message/sync/TextMessagePagesResponse.h"
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"
#include "text_message/sync/TextMessageSummaryChecksumsResponse.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/sync/TextMessagesResponse.h"

#include <QCryptographicHash>

using namespace client_server_protocol;
using namespace text_messages_test;

namespace {

// The largest 32-bit signed value, passed as the serializer's limit so that the expected bytes
// hold the full set and are never cut by a budget.
constexpr int unlimited = 2147483647;

// The samples are given with 43 before 42. Expected bytes are produced from the same set, so the
// cases that use it do not prescribe an element order of their own.
TextMessageSet twoMessages()
{
    return TextMessageSet(QList<TextMessage>{sampleTextMessage(43), sampleTextMessage(42)});
}

AttachmentSet oneAttachment()
{
    return AttachmentSet(QList<Attachment>{sampleAttachment()});
}

// The pages of {1:1000, 2:2000, 5:-1} by two, and their summary, computed outside the
// program (SHA-1 over little-endian id and time pairs; SHA-1 over the page checksums).
const QByteArray firstPageChecksum = QByteArray::fromHex("9eafb34dd8ec0d363df01bddfe9383303402a967");
// This page holds id 5 alone, so 16 bytes are hashed; the time of -1 takes its eight bytes like a
// positive one.
const QByteArray secondPageChecksum = QByteArray::fromHex("1989358d9e81658cab158a0fbba2d723bec556a0");
// Covers 40 bytes, the two 20-byte page checksums in page order, so swapping the pages would give
// another value.
const QByteArray summaryChecksum = QByteArray::fromHex("019ddf85cc7037403f649f6720e640245986e84c");

// Pages are nested: the outer list has one ByteArray per page, and that array is itself a list of
// first id, last id and checksum. A page with one entry repeats its id, as 5 and 5 do here.
QByteArray pageListBytes()
{
    return Args()
        .bytes(Args().i64(1).i64(2).bytes(firstPageChecksum).list().data())
        .bytes(Args().i64(5).i64(5).bytes(secondPageChecksum).list().data())
        .list()
        .data();
}

// Map and set cases are given in an order, or with repeats, that differs from the expected bytes
// where ordering matters, so they also show that the writers sort by id.
const RoundTripCase roundTrips[] = {
    {"TextMessageSummaryChecksumsRequest",
     [] {
         return RoundTrip{55, std::make_shared<TextMessageSummaryChecksumsRequest>(7, 100), Args().i32(7).i32(100),
                          "TextMessageSummaryChecksumsRequest[requestId()=7, m_textMessagesPerPage=100]"};
     }},
    {"TextMessageSummaryChecksumsResponse",
     [] {
         // The second value is two bytes long, which shows that a checksum is carried as it is,
         // without being held to the 20 bytes of SHA-1.
         const QMap<qint64, QByteArray> map{{5, summaryChecksum}, {9, QByteArray::fromHex("00ff")}};
         // Ids and checksums alternate in one flat list, in ascending room order and with no count
         // in front, so the reader has to rely on the number of elements being even.
         return RoundTrip{56, std::make_shared<TextMessageSummaryChecksumsResponse>(7, map),
                          Args().i32(7).bytes(Args().i64(5).bytes(summaryChecksum).i64(9).bytes(QByteArray::fromHex("00ff")).list().data()),
                          noErrorHead("TextMessageSummaryChecksumsResponse", 7)
                              + ", m_roomIdToChecksumMap={5:019ddf85cc7037403f649f6720e640245986e84c, 9:00ff}]"};
     }},
    {"TextMessageSummaryChecksumsResponseEmpty",
     [] {
         // With no leading count, an empty map is zero bytes long.
         return RoundTrip{56, std::make_shared<TextMessageSummaryChecksumsResponse>(7, QMap<qint64, QByteArray>()),
                          Args().i32(7).bytes(""),
                          noErrorHead("TextMessageSummaryChecksumsResponse", 7) + ", m_roomIdToChecksumMap={}]"};
     }},
    {"TextMessagePagesRequest",
     [] {
         return RoundTrip{57, std::make_shared<TextMessagePagesRequest>(7, 5, 100), Args().i32(7).i64(5).i32(100),
                          "TextMessagePagesRequest[requestId()=7, m_roomId=5, m_textMessagesPerPage=100]"};
     }},
    {"TextMessagePagesResponse",
     [] {
         const EntityPageList pages(QList<EntityPage>{EntityPage(1, 2, firstPageChecksum),
                                                      EntityPage(5, 5, secondPageChecksum)});
         return RoundTrip{58, std::make_shared<TextMessagePagesResponse>(7, 5, pages),
                          Args().i32(7).i64(5).bytes(pageListBytes()),
                          noErrorHead("TextMessagePagesResponse", 7)
                              + ", m_roomId=5, m_textMessagePages=EntityPageList[{1-2:"
                                "9eafb34dd8ec0d363df01bddfe9383303402a967}, {5-5:"
                                "1989358d9e81658cab158a0fbba2d723bec556a0}]]"};
     }},
    {"TextMessageIdToLastModifiedRequest",
     [] {
         // The range takes two elements of the outer list, first and last id, and is not nested in
         // a byte array.
         return RoundTrip{59, std::make_shared<TextMessageIdToLastModifiedRequest>(7, 5, EntityIdRange(10, 20)),
                          Args().i32(7).i64(5).i64(10).i64(20),
                          "TextMessageIdToLastModifiedRequest[requestId()=7, m_roomId=5, "
                          "m_textMessageIdRange=QString EntityIdRange[10..20]]"};
     }},
    {"TextMessageIdToLastModifiedResponse",
     [] {
         // The map is given with 15 before 10 but must be written by ascending id. The four Int64
         // values make 32 raw bytes, with neither type marks nor a count between them.
         return RoundTrip{60,
                          std::make_shared<TextMessageIdToLastModifiedResponse>(
                              7, 5, EntityIdRange(10, 20), EntityIdToLastModifiedMap{{15, 1500}, {10, 1000}}),
                          Args().i32(7).i64(5).i64(10).i64(20).bytes(le64({10, 1000, 15, 1500})),
                          noErrorHead("TextMessageIdToLastModifiedResponse", 7)
                              + ", m_roomId=5, m_requestedTextMessageIdRange=QString EntityIdRange[10..20], "
                                "m_textMessageIdToLastModifiedMap=EntityIdToLastModifiedMap[10:1000, 15:1500]]"};
     }},
    {"TextMessagesRequest",
     [] {
         // The set drops the second 9 and sorts the rest, so 9, 3, 9 is written as 3, 9 in 16
         // bytes and the printed size is 2.
         return RoundTrip{120, std::make_shared<TextMessagesRequest>(7, FlatSet<qint64>{9, 3, 9}),
                          Args().i32(7).bytes(le64({3, 9})),
                          "TextMessagesRequest[requestId()=7, m_textMessageIds.size()=2]"};
     }},
    {"TextMessagesRequestEmpty",
     [] {
         return RoundTrip{120, std::make_shared<TextMessagesRequest>(7, FlatSet<qint64>()), Args().i32(7).bytes(""),
                          "TextMessagesRequest[requestId()=7, m_textMessageIds.size()=0]"};
     }},
    {"TextMessagesResponse",
     [] {
         // An empty third element follows the messages. It has no counterpart in the printed text,
         // but leaving it out would change the argument list that is compared here.
         return RoundTrip{121, std::make_shared<TextMessagesResponse>(7, twoMessages()),
                          Args().i32(7).bytes(TextMessageSerializer::toByteArray(twoMessages(), unlimited, nullptr)).bytes(""),
                          noErrorHead("TextMessagesResponse", 7) + ", m_textMessages.size()=2]"};
     }},
    {"TextMessageBundleRequest",
     [] {
         // The map travels as one Int64 list element and not as raw bytes, alternating room id and
         // minimum message id. Rooms are sorted, so 3, 7 comes before 5, 100.
         return RoundTrip{385,
                          std::make_shared<TextMessageBundleRequest>(7, QMap<qint64, qint64>{{5, 100}, {3, 7}}),
                          Args().i32(7).i64s({3, 7, 5, 100}),
                          "TextMessageBundleRequest[requestId()=7, m_roomIdToMinTextMessageIdMap=[3=7, 5=100]]"};
     }},
    {"TextMessageBundleResponse",
     [] {
         return RoundTrip{386, std::make_shared<TextMessageBundleResponse>(7, twoMessages(), oneAttachment()),
                          Args()
                              .i32(7)
                              .bytes(TextMessageSerializer::toByteArray(twoMessages(), unlimited, nullptr))
                              .bytes(AttachmentSerializer::toByteArray(oneAttachment())),
                          noErrorHead("TextMessageBundleResponse", 7)
                              + ", m_textMessages.size()=2, m_attachments.size()=1]"};
     }},
    {"LatestTextMessagesInRoomRequest",
     [] {
         return RoundTrip{167, std::make_shared<LatestTextMessagesInRoomRequest>(7, 5, 100, 50),
                          Args().i32(7).i64(5).i64(100).i32(50),
                          "LatestTextMessagesInRoomRequest[requestId()=7, m_roomId=5, m_greaterThanTextMessageId=100, "
                          "m_maxTextMessagesLimit=50]"};
     }},
    {"LatestTextMessagesInRoomResponse",
     [] {
         // Position 3, between messages and attachments, is written as an empty byte array. It has
         // to stay, since the attachments are read from position 4.
         return RoundTrip{168,
                          std::make_shared<LatestTextMessagesInRoomResponse>(7, 5, twoMessages(), oneAttachment()),
                          Args()
                              .i32(7)
                              .i64(5)
                              .bytes(TextMessageSerializer::toByteArray(twoMessages(), unlimited, nullptr))
                              .bytes("")
                              .bytes(AttachmentSerializer::toByteArray(oneAttachment())),
                          noErrorHead("LatestTextMessagesInRoomResponse", 7)
                              + ", m_roomId=5, m_textMessages.size()=2, m_attachments.size()=1]"};
     }},
};

class TextMessageSyncRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(TextMessageSyncRoundTrip, travelsThroughEnvelopeAndFactory)
{
    checkRoundTrip(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, TextMessageSyncRoundTrip, ::testing::ValuesIn(roundTrips), CaseName());

// As in the expected lines further down, a failure inside nested bytes is logged before the line
// for the whole argument list; BundleDecoderFailureHasNoLineOfItsOwn is the exception.
std::vector<ReadCase> readCases()
{
    // The page size is used when the list has exactly two elements. One element gives 10, two give
    // the stated 100, and three give 10 again although 100 is still in its place.
    const ArgList summaryOne = Args().i32(7);
    const ArgList summaryTwo = Args().i32(7).i32(100);
    const ArgList summaryThree = Args().i32(7).i32(100).i32(1);
    // The fallback depends on the number of elements and not on their types: with two elements an
    // Int64 page size is refused, not replaced by 10.
    const ArgList summaryInt64 = Args().i32(7).i64(100);
    // Here the page size counts when there are exactly three elements, because the room id comes
    // before it; two or four elements give 10.
    const ArgList pagesTwo = Args().i32(7).i64(5);
    const ArgList pagesFour = Args().i32(7).i64(5).i32(100).i32(1);
    // The fallback covers the page size alone, so a missing room id is still an error.
    const ArgList pagesRoomMissing = Args().i32(7);
    // Id 5 has no checksum after it. The nested list is logged first on its own, then the whole
    // argument list.
    const ArgList summaryMapOdd = Args().i32(7).bytes(Args().i64(5).list().data());
    // A single byte 0xff cannot be decoded as an argument list, so the failure comes earlier than
    // in the odd-length case and logs a different first line.
    const ArgList summaryMapNoList = Args().i32(7).bytes("\xff");
    const ArgList pagesOfString = Args().i32(7).i64(5).bytes(Args().str("p").list().data());
    const ArgList rangeMissingEnd = Args().i32(7).i64(5).i64(10);
    // Two Int64 values and four more bytes make 20, which is not a multiple of the 16 bytes of one
    // pair. The map reader refuses it all and does not keep the pair 10:1000.
    const ArgList mapTwentyBytes = Args().i32(7).i64(5).i64(10).i64(20).bytes(le64({10, 1000}) + "abcd");
    // The same length of 20 is accepted for plain ids: 9 and 3 use 16 bytes and the remaining four
    // are ignored. This leniency differs from the map reader, so the two must not share a length
    // check without changing a case.
    const ArgList idsTwentyBytes = Args().i32(7).bytes(le64({9, 3}) + "abcd");
    // An Int64 list holds the same kind of values but is another element type than the raw byte
    // array the reader wants.
    const ArgList idsAsList = Args().i32(7).i64s({1, 2});
    // The third element may be of another type; an Int32 in place of the empty byte array does not
    // disturb the read.
    const ArgList messagesThirdAnyType = Args().i32(7).bytes("").i32(5);
    const ArgList messagesMissing = Args().i32(7);
    // Two levels of nesting reach the decoder of a single message. Its first Int64 is present, so
    // the failure is reported for index 1, where the next one is due.
    const ArgList messagesUndecodable = Args().i32(7).bytes(Args().bytes(Args().i64(1).list().data()).list().data());
    const ArgList bundleEven = Args().i32(7).i64s({5, 100, 3, 7});
    // The last room id, 3, has no minimum message id, so the list is refused as a whole, including
    // the complete pair 5, 100.
    const ArgList bundleOdd = Args().i32(7).i64s({5, 100, 3});
    // Room 5 occurs twice and the later pair wins, leaving 5=2.
    const ArgList bundleRepeated = Args().i32(7).i64s({5, 1, 5, 2});
    // The decoder's own line is the sole one expected; unlike the other responses with undecodable
    // content, this one adds no wrongArgs line.
    const ArgList bundleBadMessages = Args().i32(7).bytes(Args().i32(1).list().data()).bytes("");
    const ArgList bundleWithoutAttachments = Args().i32(7).bytes("");
    const ArgList latestRequestShort = Args().i32(7).i64(5).i64(100);
    // The reader steps over position 3 whatever its type, here a String, and takes the attachments
    // from position 4.
    const ArgList latestThirdAnyType = Args().i32(7).i64(5).bytes("").str("skip").bytes("");
    // The skipped position still counts: with four elements the attachments are missing and the
    // read is refused.
    const ArgList latestFour = Args().i32(7).i64(5).bytes("").bytes("");
    const ArgList latestBadAttachments = Args().i32(7).i64(5).bytes("").bytes("").bytes(Args().i64(1).list().data());
    const QString latestEmpty =
        noErrorHead("LatestTextMessagesInRoomResponse", 7) + ", m_roomId=5, m_textMessages.size()=0, "
                                                             "m_attachments.size()=0]";
    return {
        {"SummaryOfOneElementUsesTen", reader<TextMessageSummaryChecksumsRequest>(), summaryOne, false, {},
         "TextMessageSummaryChecksumsRequest[requestId()=7, m_textMessagesPerPage=10]"},
        {"SummaryOfTwoElementsUsesItsSize", reader<TextMessageSummaryChecksumsRequest>(), summaryTwo, false, {},
         "TextMessageSummaryChecksumsRequest[requestId()=7, m_textMessagesPerPage=100]"},
        {"SummaryOfThreeElementsUsesTen", reader<TextMessageSummaryChecksumsRequest>(), summaryThree, false, {},
         "TextMessageSummaryChecksumsRequest[requestId()=7, m_textMessagesPerPage=10]"},
        {"SummaryPageSizeAsInt64", reader<TextMessageSummaryChecksumsRequest>(), summaryInt64, true,
         {wrongArgs(summaryInt64)}},
        {"PagesOfTwoElementsUseTen", reader<TextMessagePagesRequest>(), pagesTwo, false, {},
         "TextMessagePagesRequest[requestId()=7, m_roomId=5, m_textMessagesPerPage=10]"},
        {"PagesOfFourElementsUseTen", reader<TextMessagePagesRequest>(), pagesFour, false, {},
         "TextMessagePagesRequest[requestId()=7, m_roomId=5, m_textMessagesPerPage=10]"},
        {"PagesWithoutRoom", reader<TextMessagePagesRequest>(), pagesRoomMissing, true, {wrongArgs(pagesRoomMissing)}},
        {"SummaryMapOfOddLength", reader<TextMessageSummaryChecksumsResponse>(), summaryMapOdd, true,
         {wrongArgs(Args().i64(5)), wrongArgs(summaryMapOdd)}},
        {"SummaryMapNoList", reader<TextMessageSummaryChecksumsResponse>(), summaryMapNoList, true,
         {"Cannot create args", wrongArgs(summaryMapNoList)}},
        {"PageOfString", reader<TextMessagePagesResponse>(), pagesOfString, true,
         {wrongArgs(Args().str("p")), wrongArgs(pagesOfString)}},
        {"RangeWithoutEnd", reader<TextMessageIdToLastModifiedRequest>(), rangeMissingEnd, true,
         {wrongArgs(rangeMissingEnd)}},
        {"MapOfTwentyBytes", reader<TextMessageIdToLastModifiedResponse>(), mapTwentyBytes, true,
         {"Invalid byteArray.length(): 20", wrongArgs(mapTwentyBytes)}},
        {"IdsOfTwentyBytesGiveTwo", reader<TextMessagesRequest>(), idsTwentyBytes, false, {},
         "TextMessagesRequest[requestId()=7, m_textMessageIds.size()=2]"},
        {"IdsAsInt64List", reader<TextMessagesRequest>(), idsAsList, true, {wrongArgs(idsAsList)}},
        {"MessagesThirdElementOfAnyType", reader<TextMessagesResponse>(), messagesThirdAnyType, false, {},
         noErrorHead("TextMessagesResponse", 7) + ", m_textMessages.size()=0]"},
        {"MessagesMissing", reader<TextMessagesResponse>(), messagesMissing, true, {wrongArgs(messagesMissing)}},
        {"MessagesUndecodable", reader<TextMessagesResponse>(), messagesUndecodable, true,
         {"\"Cannot read qint64 by index 1\"", wrongArgs(messagesUndecodable)}},
        {"BundleEvenList", reader<TextMessageBundleRequest>(), bundleEven, false, {},
         "TextMessageBundleRequest[requestId()=7, m_roomIdToMinTextMessageIdMap=[3=7, 5=100]]"},
        {"BundleOddList", reader<TextMessageBundleRequest>(), bundleOdd, true, {wrongArgs(bundleOdd)}},
        {"BundleLaterRoomWins", reader<TextMessageBundleRequest>(), bundleRepeated, false, {},
         "TextMessageBundleRequest[requestId()=7, m_roomIdToMinTextMessageIdMap=[5=2]]"},
        {"BundleDecoderFailureHasNoLineOfItsOwn", reader<TextMessageBundleResponse>(), bundleBadMessages, true,
         {"\"Cannot read QByteArray by index 0\""}},
        {"BundleWithoutAttachments", reader<TextMessageBundleResponse>(), bundleWithoutAttachments, true,
         {wrongArgs(bundleWithoutAttachments)}},
        {"LatestRequestWithoutLimit", reader<LatestTextMessagesInRoomRequest>(), latestRequestShort, true,
         {wrongArgs(latestRequestShort)}},
        {"LatestSkipsPositionThreeOfAnyType", reader<LatestTextMessagesInRoomResponse>(), latestThirdAnyType, false,
         {}, latestEmpty},
        {"LatestOfFourElements", reader<LatestTextMessagesInRoomResponse>(), latestFour, true, {wrongArgs(latestFour)}},
        {"LatestUndecodableAttachments", reader<LatestTextMessagesInRoomResponse>(), latestBadAttachments, true,
         {"\"Cannot read QByteArray by index 0\"", wrongArgs(latestBadAttachments)}},
    };
}

class TextMessageSyncRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(TextMessageSyncRead, readsOrRefuses)
{
    checkRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, TextMessageSyncRead, ::testing::ValuesIn(readCases()), CaseName());

// The page and summary checksums that travel are those both sides compute alike.
TEST(TextMessageSync, pageAndSummaryChecksumsMatchTheIndependentComputation)
{
    // The entries are out of order on purpose. Pages are cut after sorting by id and hold two
    // entries each, not two consecutive id values, so 1 and 2 form the first page and 5 the
    // second, while 3 and 4 belong to no page.
    const EntityIdToLastModifiedMap map{{5, -1}, {1, 1000}, {2, 2000}};
    const EntityPageList pages = map.paginate(2);
    const EntityPageList expected(QList<EntityPage>{EntityPage(1, 2, firstPageChecksum),
                                                    EntityPage(5, 5, secondPageChecksum)});
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(pages.calculateChecksum(), summaryChecksum);
    // An empty page list still has a 20-byte checksum, the SHA-1 digest of zero input bytes, and
    // not an empty array.
    EXPECT_EQ(EntityPageList().calculateChecksum(), QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890afd80709"));

    const TextMessagePagesResponse pagesSent(7, 5, pages);
    // Ties the computed pages to the hand-written bytes, so the checksums are compared as they
    // travel and not just in memory.
    EXPECT_EQ(pagesSent.toArgs(), ArgList(Args().i32(7).i64(5).bytes(pageListBytes())));
    // The factory hands over a raw pointer, which the unique_ptr must own; the cast check that
    // follows also fails on null.
    std::unique_ptr<NetworkMessage> pagesRead(NetworkMessage::createFromByteArray(pagesSent.toByteArray(true)));
    ASSERT_TRUE(dynamic_cast<TextMessagePagesResponse *>(pagesRead.get()));
    EXPECT_EQ(static_cast<TextMessagePagesResponse *>(pagesRead.get())->textMessagePages(), expected);

    const TextMessageSummaryChecksumsResponse summarySent(7, {{5, pages.calculateChecksum()}});
    std::unique_ptr<NetworkMessage> summaryRead(NetworkMessage::createFromByteArray(summarySent.toByteArray(true)));
    ASSERT_TRUE(dynamic_cast<TextMessageSummaryChecksumsResponse *>(summaryRead.get()));
    EXPECT_EQ(static_cast<TextMessageSummaryChecksumsResponse *>(summaryRead.get())->roomIdToChecksumMap(),
              (QMap<qint64, QByteArray>{{5, summaryChecksum}}));

    // The id-to-last-modified map travels as the same 16-byte pairs that are hashed.
    const TextMessageIdToLastModifiedResponse mapSent(7, 5, EntityIdRange(1, 5), map);
    // Three pairs of 16 bytes are collected in map order, 48 bytes in all, to be compared with
    // what the message carries.
    QByteArray hashedBytes;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        hashedBytes += le64({it.key(), it.value()});
    EXPECT_EQ(mapSent.toArgs(), ArgList(Args().i32(7).i64(5).i64(1).i64(5).bytes(hashedBytes)));
    // The first 32 bytes are the pairs 1:1000 and 2:2000, that is the first page, so hashing that
    // slice of the transmitted bytes must give its checksum.
    EXPECT_EQ(QCryptographicHash::hash(hashedBytes.left(32), QCryptographicHash::Sha1), firstPageChecksum);
}

TEST(TextMessageSync, idsAndRangesReadBackNormalised)
{
    // The bytes are neither sorted nor unique, so the reader itself has to normalise them and
    // cannot rely on the sender's order.
    const TextMessagesRequest ids = TextMessagesRequest::fromArgs(Args().i32(7).bytes(le64({9, 3, 9})));
    EXPECT_EQ(ids.textMessageIds(), (FlatSet<qint64>{3, 9}));

    // A null range is written as 0..0 and read back as that non-null range.
    const TextMessageIdToLastModifiedRequest nullRange(7, 5, EntityIdRange());
    EXPECT_EQ(nullRange.toArgs(), ArgList(Args().i32(7).i64(5).i64(0).i64(0)));
    // Nullness is lost on the way: after reading, isNull() can no longer tell that the sender had
    // no range.
    const TextMessageIdToLastModifiedRequest read = TextMessageIdToLastModifiedRequest::fromArgs(nullRange.toArgs());
    EXPECT_EQ(read.textMessageIdRange(), EntityIdRange(0, 0));
    EXPECT_FALSE(read.textMessageIdRange().isNull());

    // A default-made response reports room -1, so 0 must not be taken as the mark of an unset
    // room.
    EXPECT_EQ(TextMessagePagesResponse().roomId(), -1);
    // This request has no error reply either; the result is null.
    EXPECT_FALSE(NetworkMessage::createErrorResponse(TextMessagesRequest(4, {1}), ResponseError("Denied")));
}

// The budget of TextMessagesResponse: the longest prefix whose list encodes to at most
// 7549747 bytes. A message element takes 5 + 69 + text + properties bytes (ten elements:
// six Int64, an Int16, an Int8, the String and the properties' ByteArray).
qint64 elementSize(qsizetype textLength)
{
    // One byte is counted per character, which holds for the plain letters used here. The
    // properties are measured on the default sample, so the formula assumes that id and text do
    // not change them; the test asserts the sum before relying on it.
    return 5 + 69 + textLength + sampleTextMessage().properties().toByteArray().size();
}

// Message 100 + i gets a text of textLengths[i] letters, so that sizes can be set to the byte
// through the text alone.
TextMessageSet messagesOfTextLengths(const QList<qsizetype> &textLengths)
{
    QList<TextMessage> messages;
    for (qsizetype i = 0; i < textLengths.size(); ++i)
        messages.append(sampleTextMessage(100 + i, QString(textLengths.at(i), QLatin1Char('a'))));
    return TextMessageSet(messages);
}

// Describes one way of filling the budget, with the number of leading messages that must be
// written and the warnings that go with the cut.
struct BudgetCase
{
    const char *name;
    // Text lengths of messages 100, 101, ... given the length that fills the budget
    // exactly when the others have two million characters.
    std::function<QList<qsizetype>(qsizetype)> textLengths;
    // Number of messages in the written prefix; the warning text must account for the rest, so
    // with three messages and 2 written it names 1.
    qsizetype written;
    QStringList warnings;
};

// GoogleTest uses this operator to print the parameter, so a failing case shows its name.
std::ostream &operator<<(std::ostream &out, const BudgetCase &c)
{
    return out << c.name;
}

// Serializing stops at the first message that does not fit, and later ones are not tried. With
// lengths 10, 7549747, 10 one message is written and two are reported, although the third is small
// enough to fit. A text of 7549747 letters exceeds the budget even alone, since the element's
// other bytes come on top.
const BudgetCase budgetCases[] = {
    {"ExactlyAtTheBudget", [](qsizetype rest) { return QList<qsizetype>{2000000, 2000000, rest}; }, 3, {}},
    {"OneByteOver", [](qsizetype rest) { return QList<qsizetype>{2000000, 2000000, rest + 1}; }, 2,
     {"1 TextMessages were not serialized due to buffer overflow."}},
    {"FirstMessageLargerThanTheBudgetAlone", [](qsizetype) { return QList<qsizetype>{7549747, 10, 10}; }, 0,
     {"3 TextMessages were not serialized due to buffer overflow."}},
    {"MiddleMessageLargerThanTheBudgetAlone", [](qsizetype) { return QList<qsizetype>{10, 7549747, 10}; }, 1,
     {"2 TextMessages were not serialized due to buffer overflow."}},
};

class TextMessagesResponseBudget : public ::testing::TestWithParam<BudgetCase>
{
};

TEST_P(TextMessagesResponseBudget, writesTheLongestPrefixThatFits)
{
    // Confirms the size formula on one real message first. The extra 5 covers the message's
    // wrapping as an element of the list, which elementSize() includes and the serializer of a
    // single message does not.
    ASSERT_EQ(elementSize(3), 5 + TextMessageSerializer::toByteArray(sampleTextMessage(1, "abc")).size());
    // Takes from the budget the fixed bytes of three messages and the two texts of 2000000. With p
    // bytes of properties this leaves 7549747 - 3 * (74 + p) - 4000000 = 3549525 - 3p letters for
    // the last text, so one more letter passes the limit.
    const qsizetype rest = TextMessagesResponse::MaxSerializedTextMessagesSize - 3 * elementSize(0) - 4000000;
    const QList<qsizetype> textLengths = GetParam().textLengths(rest);
    const TextMessageSet messages = messagesOfTextLengths(textLengths);
    // Summed in 64 bits from the formula and compared with the real size, which also shows that
    // the list adds no bytes beyond its elements.
    qint64 unbudgetedSize = 0;
    for (const qsizetype length : textLengths)
        unbudgetedSize += elementSize(length);
    ASSERT_EQ(TextMessageSerializer::toByteArray(messages, unlimited, nullptr).size(), unbudgetedSize);
    // A written count of 0 gives an empty set, so the case with an oversized first message expects
    // a response without messages.
    const TextMessageSet prefix = messages.mid(0, GetParam().written);

    const TextMessagesResponse sent(7, messages);
    // Capturing starts just before toArgs(), so the warnings compared below stem from that one
    // write.
    testkit::LogCapture log;
    const ArgList args = sent.toArgs();
    EXPECT_EQ(log.messages(QtWarningMsg), GetParam().warnings);
    // Nothing in the arguments tells the receiver that messages were left out; the warning on the
    // sending side is the one trace checked here.
    EXPECT_EQ(args, ArgList(Args().i32(7).bytes(TextMessageSerializer::toByteArray(prefix, unlimited, nullptr)).bytes("")));

    // The envelope is written from the message again, so the earlier lines are dropped. Just
    // critical lines are compared at the end, and a repeated overflow warning does not matter.
    log.clear();
    const QByteArray envelope = sent.toByteArray(false);
    // This is the purpose of the budget: the limited list together with the envelope around it has
    // to stay within one data frame, so raising the budget must keep this true.
    EXPECT_LE(envelope.size(), DataFrame::DefaultMaxDataLength);
    std::unique_ptr<NetworkMessage> received(NetworkMessage::createFromByteArray(envelope));
    ASSERT_TRUE(dynamic_cast<TextMessagesResponse *>(received.get()));
    // The cut falls between messages, so what arrives decodes cleanly and equals the prefix.
    EXPECT_EQ(static_cast<TextMessagesResponse *>(received.get())->textMessages(), prefix);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, TextMessagesResponseBudget, ::testing::ValuesIn(budgetCases), CaseName());

} // namespace
