/*
 * Checks the request and response that carry one page of a room's messages, as argument lists, as
 * envelope bytes and as printed text. One table builds messages and states the arguments and text
 * expected of them; a second hands prepared argument lists to the readers and states whether the
 * read is refused and what gets logged. Both tables feed parameterised tests that leave the
 * checking to shared helpers, and the plain tests at the end cover the comment count reader,
 * default values and the logged function name. Comment counts are encoded here by hand,
 * independently of the class under test.
 */
#include "TextMessagesTestSupport.h"

#include "serializers/AttachmentSerializer.h"
#include "serializers/TextMessageSerializer.h"
#include "text_message/pagination/TextMessagesInRoomRequest.h"
#include "text_message/pagination/TextMessagesInRoomResponse.h"

using namespace client_server_protocol;
using namespace text_messages_test;

namespace {

// The comment count encoding as its table gives it: Int32 n, then n pairs.
QByteArray commentCounts(int n, const QList<std::pair<qint64, int>> &pairs)
{
    Args args;
    // n is written as given and not taken from pairs.size(), so a case can announce a count that
    // disagrees with what follows: -1 with no pairs, 1000000 with one, or 1 with two.
    args.i32(n);
    // Pairs keep their list order and repeats survive, which a QMap could not express: {7, 1}, {7,
    // 4} becomes Int64 7, Int32 1, Int64 7, Int32 4.
    for (const auto &[id, count] : pairs)
        args.i64(id).i32(count);
    return args.list().data();
}

// Numbers the sample messages upward from 100, so pageOf(25) covers 100 to 124; a case that refers
// to a message of the page must stay inside that range.
TextMessageSet pageOf(int count)
{
    QList<TextMessage> messages;
    for (int i = 0; i < count; ++i)
        messages.append(sampleTextMessage(100 + i));
    return TextMessageSet(messages);
}

// An entry holds a builder rather than a finished message, so nothing is constructed until the
// test calls build().
const RoundTripCase roundTrips[] = {
    {"TextMessagesInRoomRequestNext",
     [] {
         // The direction travels as a bool, with Next as true and Previous as false; the two
         // request cases together pin down both values.
         return RoundTrip{376, std::make_shared<TextMessagesInRoomRequest>(7, 5, 0, 300, 50, Next),
                          Args().i32(7).i64(5).i64(0).i64(300).i32(50).b(true),
                          "TextMessagesInRoomRequest[requestId()=7, m_roomId=5, m_parentTextMessageId=0, "
                          "m_boundaryTextMessageId=300, m_maxTextMessagesLimit=50, m_direction=Next]"};
     }},
    {"TextMessagesInRoomRequestPrevious",
     [] {
         return RoundTrip{376, std::make_shared<TextMessagesInRoomRequest>(7, 5, 42, 300, 20, Previous),
                          Args().i32(7).i64(5).i64(42).i64(300).i32(20).b(false),
                          "TextMessagesInRoomRequest[requestId()=7, m_roomId=5, m_parentTextMessageId=42, "
                          "m_boundaryTextMessageId=300, m_maxTextMessagesLimit=20, m_direction=Previous]"};
     }},
    {"TextMessagesInRoomResponse",
     [] {
         // The comment counts below use ids 100 and 107, which both lie within this page of 100 to
         // 124.
         const TextMessageSet messages = pageOf(25);
         const AttachmentSet attachments(QList<Attachment>{sampleAttachment(11), sampleAttachment(12)});
         const QMap<qint64, int> counts{{100, 2}, {107, 1}};
         // The message and attachment bytes come from their own serializers, so this case checks
         // where they are placed and not their inner format. The comment counts are spelled out by
         // hand, so their layout is checked here: Int32 2, then 100 and 2, then 107 and 1.
         return RoundTrip{377,
                          std::make_shared<TextMessagesInRoomResponse>(7, 5, 0, messages, attachments, counts),
                          Args()
                              .i32(7)
                              .i64(5)
                              .i64(0)
                              .bytes(TextMessageSerializer::toByteArray(messages, 2147483647, nullptr))
                              .bytes(AttachmentSerializer::toByteArray(attachments))
                              .bytes(commentCounts(2, {{100, 2}, {107, 1}})),
                          noErrorHead("TextMessagesInRoomResponse", 7)
                              + ", m_roomId=5, m_parentMessageId=0, m_textMessages.size()=25, "
                                "m_attachments.size()=2, m_commentCountByMessageId.size()=2]"};
     }},
    {"TextMessagesInRoomResponseEmpty",
     [] {
         // Empty message and attachment sets become zero-length byte arrays, but an empty count
         // map still writes Int32 0. The two forms are not interchangeable: the EmptyCountBytes
         // case below expects zero-length counts to be refused.
         return RoundTrip{377,
                          std::make_shared<TextMessagesInRoomResponse>(7, 5, 42, TextMessageSet(), AttachmentSet(),
                                                                       QMap<qint64, int>()),
                          Args().i32(7).i64(5).i64(42).bytes("").bytes("").bytes(commentCounts(0, {})),
                          noErrorHead("TextMessagesInRoomResponse", 7)
                              + ", m_roomId=5, m_parentMessageId=42, m_textMessages.size()=0, "
                                "m_attachments.size()=0, m_commentCountByMessageId.size()=0]"};
     }},
};

class TextMessagePageRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(TextMessagePageRoundTrip, travelsThroughEnvelopeAndFactory)
{
    checkRoundTrip(GetParam().build());
}

// GoogleTest takes the case names from the last argument and needs them to be unique within the
// suite and made of letters and digits, so a new entry must not reuse a name.
INSTANTIATE_TEST_SUITE_P(TextMessages, TextMessagePageRoundTrip, ::testing::ValuesIn(roundTrips), CaseName());

// Puts three byte arrays, unchecked, behind valid ids, so that a case can spoil one of them and
// leave the rest readable.
ArgList response(const QByteArray &messages, const QByteArray &attachments, const QByteArray &counts)
{
    return Args().i32(7).i64(5).i64(0).bytes(messages).bytes(attachments).bytes(counts);
}

// The lists are named because a refused case uses its list twice, as the input and inside the
// expected wrongArgs line.
std::vector<ReadCase> readCases()
{
    const ArgList boundaryAsInt32 = Args().i32(7).i64(5).i64(0).i32(300).i32(50).b(true);
    // Without the limit the bool moves to index 4, where an Int32 is due. The reader must refuse
    // this and not fall back to a default page size.
    const ArgList withoutLimit = Args().i32(7).i64(5).i64(0).i64(300).b(true);
    const ArgList withoutDirection = Args().i32(7).i64(5).i64(0).i64(300).i32(50);
    const ArgList requestExtra = Args().i32(7).i64(5).i64(0).i64(300).i32(50).b(false).i32(1);
    const ArgList repeatedId = response("", "", commentCounts(2, {{7, 1}, {7, 4}}));
    const ArgList negativeCount = response("", "", commentCounts(-1, {}));
    const ArgList emptyCounts = response("", "", "");
    // The reader must notice that the pairs run out after the first, however large the announced
    // count is.
    const ArgList countBeyondPairs = response("", "", commentCounts(1000000, {{7, 1}}));
    const ArgList countAsInt64 = response("", "", Args().i64(0).list().data());
    const ArgList pairMistyped = response("", "", Args().i32(1).i64(7).i64(1).list().data());
    // With a count of 1 the reader stops after 7:1, so 8:2 is left unread and the map has one
    // entry.
    const ArgList countsAfterPairsIgnored = response("", "", commentCounts(1, {{7, 1}, {8, 2}}));
    // The bytes are a valid argument list whose element 0 is an Int64 where the decoder wants a
    // ByteArray, so the failure arises inside the message serializer.
    const ArgList badMessages = response(Args().i64(1).list().data(), "", commentCounts(0, {}));
    const ArgList badAttachments = response("", Args().str("x").list().data(), commentCounts(0, {}));
    const ArgList fiveElements = Args().i32(7).i64(5).i64(0).bytes("").bytes("");
    // A missing element is found before any decoding: no serializer line.
    const ArgList badMessagesAndMissing = Args().i32(7).i64(5).i64(0).bytes(Args().i64(1).list().data()).bytes("");
    const QString head = noErrorHead("TextMessagesInRoomResponse", 7)
        + ", m_roomId=5, m_parentMessageId=0, m_textMessages.size()=0, m_attachments.size()=0, ";
    // Expected log lines are in the order they are written: a nested decoder reports first, then
    // the response reader reports its whole argument list.
    return {
        {"BoundaryAsInt32", reader<TextMessagesInRoomRequest>(), boundaryAsInt32, true, {wrongArgs(boundaryAsInt32)}},
        {"NoDefaultPageSize", reader<TextMessagesInRoomRequest>(), withoutLimit, true, {wrongArgs(withoutLimit)}},
        {"DirectionMissing", reader<TextMessagesInRoomRequest>(), withoutDirection, true,
         {wrongArgs(withoutDirection)}},
        {"RequestIgnoresTrailingElements", reader<TextMessagesInRoomRequest>(), requestExtra, false, {}},
        {"LaterPairReplacesEarlier", reader<TextMessagesInRoomResponse>(), repeatedId, false, {},
         head + "m_commentCountByMessageId.size()=1]"},
        {"NegativeCount", reader<TextMessagesInRoomResponse>(), negativeCount, true, {wrongArgs(negativeCount)}},
        {"EmptyCountBytes", reader<TextMessagesInRoomResponse>(), emptyCounts, true, {wrongArgs(emptyCounts)}},
        {"CountBeyondPairs", reader<TextMessagesInRoomResponse>(), countBeyondPairs, true,
         {wrongArgs(countBeyondPairs)}},
        {"CountAsInt64", reader<TextMessagesInRoomResponse>(), countAsInt64, true, {wrongArgs(countAsInt64)}},
        {"PairMistyped", reader<TextMessagesInRoomResponse>(), pairMistyped, true, {wrongArgs(pairMistyped)}},
        {"ElementsAfterPairsIgnored", reader<TextMessagesInRoomResponse>(), countsAfterPairsIgnored, false, {},
         head + "m_commentCountByMessageId.size()=1]"},
        {"UndecodableMessages", reader<TextMessagesInRoomResponse>(), badMessages, true,
         {"\"Cannot read QByteArray by index 0\"", wrongArgs(badMessages)}},
        {"UndecodableAttachments", reader<TextMessagesInRoomResponse>(), badAttachments, true,
         {"\"Cannot read QByteArray by index 0\"", wrongArgs(badAttachments)}},
        {"FiveElements", reader<TextMessagesInRoomResponse>(), fiveElements, true, {wrongArgs(fiveElements)}},
        {"ElementsCheckedBeforeDecoding", reader<TextMessagesInRoomResponse>(), badMessagesAndMissing, true,
         {wrongArgs(badMessagesAndMissing)}},
    };
}

class TextMessagePageRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(TextMessagePageRead, readsOrRefuses)
{
    checkRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, TextMessagePageRead, ::testing::ValuesIn(readCases()), CaseName());

TEST(TextMessagePage, commentCountsKeepTheLaterPairAndNoErrorReplyExists)
{
    // Starting with an unrelated entry shows that a successful read replaces the map: 1:1 is gone
    // afterwards and 7:4 alone remains.
    QMap<qint64, int> counts{{1, 1}};
    ASSERT_TRUE(TextMessagesInRoomResponse::fromByteArray(commentCounts(2, {{7, 1}, {7, 4}}), &counts));
    EXPECT_EQ(counts, (QMap<qint64, int>{{7, 4}}));
    EXPECT_FALSE(TextMessagesInRoomResponse::fromByteArray(commentCounts(-1, {}), &counts));
    EXPECT_EQ(counts, (QMap<qint64, int>{{7, 4}})); // unchanged on failure

    // No error reply can be created for this request, so a caller must expect null here.
    EXPECT_FALSE(NetworkMessage::createErrorResponse(TextMessagesInRoomRequest(4, 5, 0, 1, 10, Next),
                                                     ResponseError("Denied")));
    const TextMessagesInRoomRequest null;
    EXPECT_EQ(null.direction(), Previous);
    EXPECT_EQ(null.maxTextMessagesLimit(), 0);

    // The comment count writer does not hide the envelope writer of the message.
    const TextMessagesInRoomResponse page(7, 5, 0, TextMessageSet(), AttachmentSet(), {{7, 4}});
    std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(page.toByteArray(false)));
    // This assertion also catches a null result, and it is what makes the static_cast below valid.
    ASSERT_TRUE(dynamic_cast<TextMessagesInRoomResponse *>(read.get()));
    EXPECT_EQ(static_cast<TextMessagesInRoomResponse *>(read.get())->commentCountByMessageId(),
              (QMap<qint64, int>{{7, 4}}));
}

TEST(TextMessagePage, failureLineNamesTheReader)
{
    // The capture has to exist before the read, or the line would be missed.
    testkit::LogCapture log;
    EXPECT_TRUE(TextMessagesInRoomResponse::fromArgs(Args().i32(7)).isNull());
    ASSERT_EQ(log.lines().size(), 1);
    // The full signature is compared, including return type, namespace and parameter, so a change
    // to the declaration of fromArgs changes this text.
    EXPECT_EQ(log.lines().first().function, "static client_server_protocol::TextMessagesInRoomResponse "
                                            "client_server_protocol::TextMessagesInRoomResponse::fromArgs(const ArgList &)");
}

} // namespace
