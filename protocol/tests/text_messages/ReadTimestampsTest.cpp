/*
 * Tests the request that carries message ids and their read times in two parallel lists. An id and
 * its time belong together by position, so order and repeats must come through unchanged, and the
 * lengths must agree unless no times are given. The tables check writing and reading; the final
 * test looks at the lists themselves, the origin of the log line and the error reply, which the
 * printed text cannot show because it gives only sizes.
 */
#include "TextMessagesTestSupport.h"

#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"

using namespace client_server_protocol;
using namespace text_messages_test;

namespace {

// Counts upward from first: numbers(3, 10) gives 10, 11, 12. A count of zero or less gives an
// empty list.
QList<qint64> numbers(int count, qint64 first)
{
    QList<qint64> list;
    for (int i = 0; i < count; ++i)
        list.append(first + i);
    return list;
}

const RoundTripCase roundTrips[] = {
    {"SetTextMessagesReadTimestampsRequest",
     [] {
         // Ids 1 to 40 go with times 1000 to 1039. The ranges do not overlap, so swapped lists
         // fail the argument comparison although both sizes in the text are 40.
         return RoundTrip{232,
                          std::make_shared<SetTextMessagesReadTimestampsRequest>(7, numbers(40, 1), numbers(40, 1000)),
                          Args().i32(7).i64s(numbers(40, 1)).i64s(numbers(40, 1000)),
                          "SetTextMessagesReadTimestampsRequest[requestId()=7, m_textMessageIds.size()=40, "
                          "m_readTimestamps.size()=40]"};
     }},
    {"SetTextMessagesReadTimestampsRequestKeepsOrder",
     [] {
         // Message 5 is paired with 30 and again with 20, message 3 with 10. Sorting either list
         // or dropping the repeated 5 would break the pairs, and the argument comparison is what
         // notices a changed order.
         return RoundTrip{232,
                          std::make_shared<SetTextMessagesReadTimestampsRequest>(7, QList<qint64>{5, 3, 5},
                                                                                 QList<qint64>{30, 10, 20}),
                          Args().i32(7).i64s({5, 3, 5}).i64s({30, 10, 20}),
                          "SetTextMessagesReadTimestampsRequest[requestId()=7, m_textMessageIds.size()=3, "
                          "m_readTimestamps.size()=3]"};
     }},
    {"SetTextMessagesReadTimestampsResponse",
     [] {
         return RoundTrip{233, std::make_shared<SetTextMessagesReadTimestampsResponse>(7, ResponseError()),
                          Args().i32(7).bytes(""), noErrorHead("SetTextMessagesReadTimestampsResponse", 7) + "]"};
     }},
};

class ReadTimestampsRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(ReadTimestampsRoundTrip, travelsThroughEnvelopeAndFactory)
{
    checkRoundTrip(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, ReadTimestampsRoundTrip, ::testing::ValuesIn(roundTrips), CaseName());

// The times are optional as a whole but not in part: their count must be zero or equal to the
// count of ids.
std::vector<ReadCase> readCases()
{
    // Leaving out the second list reads the same as sending it empty, so both rows expect the same
    // text.
    const ArgList idsOnly = Args().i32(7).i64s({1, 2, 3});
    const ArgList noTimestamps = Args().i32(7).i64s({1, 2, 3}).i64s({});
    // Three ids with two times. The element types are right, so the refusal is logged as a size
    // error and not as wrong arguments.
    const ArgList fewerTimestamps = Args().i32(7).i64s({1, 2, 3}).i64s({10, 20});
    const ArgList timestampsWithoutIds = Args().i32(7).i64s({}).i64s({10, 20});
    // The times may be absent, but an int32 in their place is not taken as absence.
    const ArgList timestampsAsInt32 = Args().i32(7).i64s({1}).i32(10);
    const ArgList idsMissing = Args().i32(7);
    const ArgList extra = Args().i32(7).i64s({1}).i64s({10}).str("x");
    const QString threeNoTimes = "SetTextMessagesReadTimestampsRequest[requestId()=7, m_textMessageIds.size()=3, "
                                 "m_readTimestamps.size()=0]";
    return {
        {"IdsOnly", reader<SetTextMessagesReadTimestampsRequest>(), idsOnly, false, {}, threeNoTimes},
        {"EmptyTimestamps", reader<SetTextMessagesReadTimestampsRequest>(), noTimestamps, false, {}, threeNoTimes},
        {"FewerTimestamps", reader<SetTextMessagesReadTimestampsRequest>(), fewerTimestamps, true,
         {"Wrong readTimestamps size"}},
        {"TimestampsWithoutIds", reader<SetTextMessagesReadTimestampsRequest>(), timestampsWithoutIds, true,
         {"Wrong readTimestamps size"}},
        {"TimestampsAsInt32", reader<SetTextMessagesReadTimestampsRequest>(), timestampsAsInt32, true,
         {wrongArgs(timestampsAsInt32)}},
        {"IdsMissing", reader<SetTextMessagesReadTimestampsRequest>(), idsMissing, true, {wrongArgs(idsMissing)}},
        {"TrailingElementsIgnored", reader<SetTextMessagesReadTimestampsRequest>(), extra, false, {}},
    };
}

class ReadTimestampsRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadTimestampsRead, readsOrRefuses)
{
    checkRead(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TextMessages, ReadTimestampsRead, ::testing::ValuesIn(readCases()), CaseName());

TEST(ReadTimestamps, listsKeepOrderAndRepeats)
{
    const SetTextMessagesReadTimestampsRequest read =
        SetTextMessagesReadTimestampsRequest::fromArgs(Args().i32(7).i64s({5, 3, 5}).i64s({30, 10, 20}));
    EXPECT_EQ(read.textMessageIds(), (QList<qint64>{5, 3, 5}));
    EXPECT_EQ(read.readTimestamps(), (QList<qint64>{30, 10, 20}));

    testkit::LogCapture log;
    // One id with two times. fromArgs() returns by value, so here a refusal shows as a null
    // request and not as a null pointer.
    EXPECT_TRUE(SetTextMessagesReadTimestampsRequest::fromArgs(Args().i32(7).i64s({1}).i64s({1, 2})).isNull());
    // One refusal logs one line. The test stops here otherwise, as first() needs a list that is
    // not empty.
    ASSERT_EQ(log.lines().size(), 1);
    // The line names the static reader by its full signature, so renaming it, moving it to another
    // namespace or changing its parameter changes this text.
    EXPECT_EQ(log.lines().first().function,
              "static client_server_protocol::SetTextMessagesReadTimestampsRequest "
              "client_server_protocol::SetTextMessagesReadTimestampsRequest::fromArgs(const ArgList &)");

    const QSharedPointer<Response> reply = NetworkMessage::createErrorResponse(
        SetTextMessagesReadTimestampsRequest(4, {1}, {2}), ResponseError("Denied"));
    // The cast succeeds only if the factory built this request's own response class. The id 4 is
    // taken over from the request.
    ASSERT_TRUE(reply.dynamicCast<SetTextMessagesReadTimestampsResponse>());
    EXPECT_EQ(reply->requestId(), 4);
}

} // namespace
