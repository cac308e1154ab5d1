/*
 * Checks what the intercom summary messages write, read back and refuse. Tables of cases go
 * through expectRoundTrip and expectRejected, while the two tests between them build argument
 * lists by hand to look at grouping, duplicates and null values. A summary takes five elements, a
 * user id and four id lists, and the summaries response puts a run of such groups after its
 * request id.
 */
#include "UserMessagesTestSupport.h"

#include "user_intercom/SetUserIntercomSummaryRequest.h"
#include "user_intercom/SetUserIntercomSummaryResponse.h"
#include "user_intercom/UserIntercomSummariesRequest.h"
#include "user_intercom/UserIntercomSummariesResponse.h"
#include "user_intercom/UserIntercomSummaryChangedEvent.h"

using namespace client_server_protocol;
using namespace users_test;

namespace {

// The four sets differ from one another, so swapping two of them while reading or writing would
// change both the arguments and the debug text.
const UserIntercomSummary kAnn(5, FlatSet<qint64>{1, 2}, FlatSet<qint64>{}, FlatSet<qint64>{3}, FlatSet<qint64>{4, 9});
// Fills just the second set, the one kAnn leaves empty, so together the two summaries carry ids in
// each of the four positions.
const UserIntercomSummary kBob(8, FlatSet<qint64>{}, FlatSet<qint64>{6}, FlatSet<qint64>{}, FlatSet<qint64>{});

// One summary's five elements.
Args &appendSummary(Args &args, qint64 userId, const QList<long long> &receiveAudio)
{
    // Returns the caller's builder, so further elements can be chained on, as the nine-element
    // case does.
    return args.i64(userId).i64s(receiveAudio).i64s({}).i64s({}).i64s({});
}

TEST(UserIntercomMessages, RoundTrip)
{
    const QString noError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");
    // The summaries responses pass false because an extra element would start an incomplete group:
    // 1 + 2 * 5 = 11 elements are valid, 12 are not. Sets print in ascending order, so {9, 2}
    // appears as {2,9}. An error built from text alone gets code 1.
    const RoundTripCase cases[] = {
        {"summary changed", make<UserIntercomSummaryChangedEvent>(kAnn), 146,
         "UserIntercomSummaryChangedEvent[m_userIntercomSummary=" + kAnn.toString() + "]"},
        {"summaries request", make<UserIntercomSummariesRequest>(3), 147,
         "UserIntercomSummariesRequest[requestId()=3]"},
        {"two summaries", make<UserIntercomSummariesResponse>(3, QList<UserIntercomSummary>{kAnn, kBob}), 148,
         "UserIntercomSummariesResponse[m_requestId=3, " + noError + ", m_userIntercomSummaries={" + kAnn.toString()
             + ", " + kBob.toString() + "}]",
         false},
        {"no summaries", make<UserIntercomSummariesResponse>(4, QList<UserIntercomSummary>{}), 148,
         "UserIntercomSummariesResponse[m_requestId=4, " + noError + ", m_userIntercomSummaries={}]", false},
        {"set summary",
         make<SetUserIntercomSummaryRequest>(5, FlatSet<qint64>{9, 2}, FlatSet<qint64>{}, FlatSet<qint64>{7},
                                             FlatSet<qint64>{1, 3}),
         272,
         "SetUserIntercomSummaryRequest[requestId()=5, m_listenInRoomIds={2,9}, m_talkToRoomIds={}, "
         "m_watchVideoInRoomIds={7}, m_streamVideoToRoomIds={1,3}]"},
        {"set summary refused", make<SetUserIntercomSummaryResponse>(5, ResponseError(QStringLiteral("Busy"))), 273,
         "SetUserIntercomSummaryResponse[m_requestId=5, m_error=ResponseError[m_errorCode=1, m_errorText=Busy]]"},
    };
    for (const RoundTripCase &c : cases)
        expectRoundTrip(c);
}

TEST(UserIntercomMessages, SummaryListTakesEveryFullGroup)
{
    EXPECT_EQ(UserIntercomSummariesResponse().toString(),
              "UserIntercomSummariesResponse[Null, m_userIntercomSummaries={}]");

    // A request id with no groups after it is a valid, empty answer and must not read as a null
    // message.
    const UserIntercomSummariesResponse alone = UserIntercomSummariesResponse::fromArgs(Args().i32(6));
    EXPECT_FALSE(alone.isNull());
    EXPECT_EQ(alone.requestId(), 6);
    EXPECT_TRUE(alone.userIntercomSummaries().isEmpty());

    // One id and two groups of five make eleven elements. The repeated 4 in {4, 1, 4} collapses,
    // giving the set {1, 4}.
    Args eleven = Args().i32(6);
    appendSummary(eleven, 8, {4, 1, 4});
    appendSummary(eleven, 2, {});
    const UserIntercomSummariesResponse two = UserIntercomSummariesResponse::fromArgs(eleven);
    ASSERT_EQ(two.userIntercomSummaries().size(), 2);
    EXPECT_EQ(two.userIntercomSummaries().at(0),
              UserIntercomSummary(8, FlatSet<qint64>{1, 4}, FlatSet<qint64>{}, FlatSet<qint64>{}, FlatSet<qint64>{}));
    EXPECT_EQ(two.userIntercomSummaries().at(1).userId(), 2); // wire order kept

    // Different ids in the first and last lists tie listenInRoomIds to the first position and
    // streamVideoToRoomIds to the fourth.
    const SetUserIntercomSummaryRequest request
        = SetUserIntercomSummaryRequest::fromArgs(Args().i32(1).i64s({9, 2, 9}).i64s({}).i64s({}).i64s({5}));
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(request.listenInRoomIds(), (FlatSet<qint64>{2, 9}));
    EXPECT_EQ(request.streamVideoToRoomIds(), (FlatSet<qint64>{5}));
}

TEST(UserIntercomMessages, NullSummaryTravelsAsUserZero)
{
    const UserIntercomSummariesResponse sent(2, QList<UserIntercomSummary>{UserIntercomSummary()});
    // The wire has no null marker: the summary is written as id 0 with four empty lists.
    EXPECT_EQ(sent.toArgs(), ArgList(Args().i32(2).i64(0).i64s({}).i64s({}).i64s({}).i64s({})));
    const UserIntercomSummariesResponse read = UserIntercomSummariesResponse::fromArgs(sent.toArgs());
    ASSERT_EQ(read.userIntercomSummaries().size(), 1);
    // The null state is lost in transit, so isNull() cannot tell a receiver that a null summary
    // was sent.
    EXPECT_FALSE(read.userIntercomSummaries().at(0).isNull());
    EXPECT_EQ(read.userIntercomSummaries().at(0).userId(), 0);
}

TEST(UserIntercomMessages, RejectsMalformedArguments)
{
    // A full group and three elements of a second follow the id. As 8 is no multiple of 5, the
    // whole message is refused and the good first summary is not kept.
    Args nine = Args().i32(6);
    appendSummary(nine, 8, {1}).i64(2).i64s({}).i64s({});
    Args groupWithInt32Id = Args().i32(6).i32(8).i64s({}).i64s({}).i64s({}).i64s({});
    const MalformedCase cases[] = {
        {"event of four elements", readerOf<UserIntercomSummaryChangedEvent>(), Args().i64(5).i64s({1}).i64s({}).i64s({}),
         {wrongArgs("ArgList[Int64:5, Int64List(1)[1], Int64List(0)[], Int64List(0)[]]")}},
        {"event user id as Int32", readerOf<UserIntercomSummaryChangedEvent>(),
         Args().i32(5).i64s({}).i64s({}).i64s({}).i64s({}),
         {wrongArgs("ArgList[Int32:5, Int64List(0)[], Int64List(0)[], Int64List(0)[], Int64List(0)[]]")}},
        {"summaries request empty", readerOf<UserIntercomSummariesRequest>(), Args(), {wrongArgs("ArgList[]")}},
        {"summaries of nine elements", readerOf<UserIntercomSummariesResponse>(), nine,
         {wrongArgs("ArgList[Int32:6, Int64:8, Int64List(1)[1], Int64List(0)[], Int64List(0)[], Int64List(0)[], "
                    "Int64:2, Int64List(0)[], Int64List(0)[]]")}},
        {"summaries request id as Int64", readerOf<UserIntercomSummariesResponse>(), Args().i64(6),
         {wrongArgs("ArgList[Int64:6]")}},
        {"summary user id as Int32", readerOf<UserIntercomSummariesResponse>(), groupWithInt32Id,
         {wrongArgs("ArgList[Int32:6, Int32:8, Int64List(0)[], Int64List(0)[], Int64List(0)[], Int64List(0)[]]")}},
        {"set summary without last set", readerOf<SetUserIntercomSummaryRequest>(),
         Args().i32(1).i64s({}).i64s({}).i64s({}),
         {wrongArgs("ArgList[Int32:1, Int64List(0)[], Int64List(0)[], Int64List(0)[]]")}},
        {"set summary answer error as text", readerOf<SetUserIntercomSummaryResponse>(), Args().i32(1).str("x"),
         {wrongArgs("ArgList[Int32:1, String[x]]")}},
    };
    for (const MalformedCase &c : cases)
        expectRejected(c);
}

} // namespace
