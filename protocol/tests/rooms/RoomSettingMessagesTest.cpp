/*
 * Checks the messages that change room settings or clear chat history, in the same table-driven
 * way on the wire and in text form. The three setting requests share one shape: request id, room
 * id, flag. ClearChatHistoryRequest is the involved one, since it selects messages either by age
 * or by a time range and sends both, with age -1 meaning that the range counts. The tests follow
 * that choice from writing through reading to the final range computed from the current time.
 */
#include "RoomsTestSupport.h"

#include "room/ClearChatHistoryRequest.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"

#include <QDateTime>

#include <limits>

using namespace client_server_protocol;
using namespace rooms_test;

namespace {

const QString kNoError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");
// Expected for a range of 0 to 0 and also for a null range, so the text can't tell the two apart.
// Tests that care must ask isNull().
const QString kEpochRange = QStringLiteral("Jan 1, 1970 00:00:00 - Jan 1, 1970 00:00:00");
// Equals 604800000, the number written out in the round trip case. The LL suffix keeps the product
// in 64 bits; with int, 25 days would already overflow, as 2160000000 is above 2147483647.
constexpr qint64 kSevenDays = 7 * 86400000LL;

// The text names only the room and the range. Neither the request id nor the age is printed, so
// errors in those show up in the argument lists and getters alone.
QString clearText(qint64 roomId, const QString &range)
{
    return QStringLiteral("ClearChatHistoryRequest[m_roomId=%1, m_topLevelTextMessageCreatedTimeRange=").arg(roomId) +
        range + "]";
}

} // namespace

// Unlike the picture responses, the responses here carry an error on the wire even on success,
// written by noError().
TEST(RoomSettingMessagesTest, RoundTrip)
{
    // The expected times are in UTC: 1754386200000 is 34200 seconds after midnight on Aug 5, 2025,
    // which gives 09:30:00. The setting requests print no request id, so only their argument lists
    // cover it. The default ClearChatHistoryRequest sends room id 0, not the -1 that the picture
    // requests use.
    const RoundTrip cases[] = {
        {std::make_shared<SetAutoAddNewUsersToRoomRequest>(1, 8, true),
         NetworkMessageType::SetAutoAddNewUsersToRoomRequest, Args().i32(1).i64(8).b(true),
         "SetAutoAddNewUsersToRoomRequest[m_roomId=8, m_autoAddNewUsersToRoom=true]"},
        {std::make_shared<SetAutoAddNewUsersToRoomResponse>(1, ResponseError()),
         NetworkMessageType::SetAutoAddNewUsersToRoomResponse, Args().i32(1).noError(),
         "SetAutoAddNewUsersToRoomResponse[m_requestId=1, " + kNoError + "]"},
        {std::make_shared<SetCanUsersSelfAddToRoomRequest>(2, 8, false),
         NetworkMessageType::SetCanUsersSelfAddToRoomRequest, Args().i32(2).i64(8).b(false),
         "SetCanUsersSelfAddToRoomRequest[m_roomId=8, m_canUsersSelfAddToRoom=false]"},
        {std::make_shared<SetCanUsersSelfAddToRoomResponse>(2, ResponseError("Denied")),
         NetworkMessageType::SetCanUsersSelfAddToRoomResponse, Args().i32(2).error(1, "Denied"),
         "SetCanUsersSelfAddToRoomResponse[m_requestId=2, m_error=ResponseError[m_errorCode=1, m_errorText=Denied]]"},
        {std::make_shared<SetCanUsersSelfRemoveFromRoomRequest>(3, 9, true),
         NetworkMessageType::SetCanUsersSelfRemoveFromRoomRequest, Args().i32(3).i64(9).b(true),
         "SetCanUsersSelfRemoveFromRoomRequest[m_roomId=9, m_canUsersSelfRemoveFromRoom=true]"},
        {std::make_shared<SetCanUsersSelfRemoveFromRoomResponse>(3, ResponseError()),
         NetworkMessageType::SetCanUsersSelfRemoveFromRoomResponse, Args().i32(3).noError(),
         "SetCanUsersSelfRemoveFromRoomResponse[m_requestId=3, " + kNoError + "]"},
        // By age: the range elements are 0 and 0.
        {std::make_shared<ClearChatHistoryRequest>(4, 8, kSevenDays), NetworkMessageType::ClearChatHistoryRequest,
         Args().i32(4).i64(8).i64(604800000).i64(0).i64(0), clearText(8, kEpochRange)},
        // By range: the age is -1.
        {std::make_shared<ClearChatHistoryRequest>(5, 8, TimeRange(1000, 2000)),
         NetworkMessageType::ClearChatHistoryRequest, Args().i32(5).i64(8).i64(-1).i64(1000).i64(2000),
         clearText(8, "Jan 1, 1970 00:00:01 - Jan 1, 1970 00:00:02")},
        {std::make_shared<ClearChatHistoryRequest>(6, 9, TimeRange(1754386200000, 1754415910000)),
         NetworkMessageType::ClearChatHistoryRequest,
         Args().i32(6).i64(9).i64(-1).i64(1754386200000).i64(1754415910000),
         clearText(9, "Aug 5, 2025 09:30:00 - Aug 5, 2025 17:45:10")},
        // The null request reads back as a request with the range 0 to 0.
        {std::make_shared<ClearChatHistoryRequest>(), NetworkMessageType::ClearChatHistoryRequest,
         Args().i32(0).i64(0).i64(-1).i64(0).i64(0), clearText(0, kEpochRange)},
        {std::make_shared<ClearChatHistoryResponse>(4, ResponseError()), NetworkMessageType::ClearChatHistoryResponse,
         Args().i32(4).noError(), "ClearChatHistoryResponse[m_requestId=4, " + kNoError + "]"},
    };
    for (const RoundTrip &c : cases)
        checkRoundTrip(c);
}

// The age decides which fields are kept when reading: any range sent along with a real age is
// ignored, and the range is stored only when the age is -1.
TEST(RoomSettingMessagesTest, ReadTakesTheRangeOnlyWithoutAge)
{
    // Sends an age of 5 together with the range 1000 to 2000, a mix that the constructors for age
    // or range don't produce.
    const ClearChatHistoryRequest byAge =
        ClearChatHistoryRequest::fromArgs(Args().i32(5).i64(8).i64(5).i64(1000).i64(2000));
    // The checks below mean nothing on a null request, so the test stops here if reading failed.
    ASSERT_FALSE(byAge.isNull());
    EXPECT_EQ(byAge.requestId(), 5);
    EXPECT_EQ(byAge.roomId(), 8);
    EXPECT_EQ(byAge.olderThanInMillis(), 5);
    EXPECT_TRUE(byAge.topLevelTextMessageCreatedTimeRange().isNull());
    // Writing the message again gives 0 and 0 for the range, which shows that 1000 and 2000 were
    // dropped and not just hidden.
    EXPECT_EQ(byAge.toArgs(), Args().i32(5).i64(8).i64(5).i64(0).i64(0).list());

    const ClearChatHistoryRequest byRange =
        ClearChatHistoryRequest::fromArgs(Args().i32(5).i64(8).i64(-1).i64(1000).i64(2000));
    EXPECT_EQ(byRange.olderThanInMillis(), -1);
    EXPECT_FALSE(byRange.topLevelTextMessageCreatedTimeRange().isNull());
    EXPECT_EQ(byRange.topLevelTextMessageCreatedTimeRange().fromUtcInMillis(), 1000);
    EXPECT_EQ(byRange.topLevelTextMessageCreatedTimeRange().toUtcInMillis(), 2000);

    // A null request doesn't survive the wire as null. It sends age -1 with 0 and 0, which reads
    // back as a real range starting and ending at the epoch.
    const ClearChatHistoryRequest zeroRange = ClearChatHistoryRequest::fromArgs(ClearChatHistoryRequest().toArgs());
    EXPECT_FALSE(zeroRange.isNull());
    EXPECT_FALSE(zeroRange.topLevelTextMessageCreatedTimeRange().isNull());

    const SetCanUsersSelfRemoveFromRoomRequest setting =
        SetCanUsersSelfRemoveFromRoomRequest::fromArgs(Args().i32(3).i64(9).b(true));
    EXPECT_EQ(setting.roomId(), 9);
    EXPECT_TRUE(setting.canUsersSelfRemoveFromRoom());

    EXPECT_EQ(ClearChatHistoryRequest().olderThanInMillis(), -1);
    EXPECT_TRUE(ClearChatHistoryRequest().topLevelTextMessageCreatedTimeRange().isNull());
    EXPECT_EQ(ClearChatHistoryRequest().toString(), "ClearChatHistoryRequest[Null]");
    EXPECT_EQ(SetAutoAddNewUsersToRoomRequest().toString(), "SetAutoAddNewUsersToRoomRequest[Null]");
}

// Checks how a request becomes the range to clear: an explicit range is returned with the same
// milliseconds, and an age gives 0 up to now minus that age.
TEST(RoomSettingMessagesTest, LocalTimeRange)
{
    struct Case
    {
        const char *what;
        ClearChatHistoryRequest request;
        std::optional<TimeRange> range; // none: from 0 to now minus the age
        QStringList criticalLines;
    };
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // Age -1 is the marker for "no age", so it yields a null range and a critical line, while
    // -5000 is taken as a real age and puts the end five seconds after now. The null request also
    // yields a null range but logs nothing. For kMin the end is held at kMax because the
    // subtraction would overflow. For kMax the difference is a large negative number that still
    // fits, so the general formula applies.
    const Case cases[] = {
        {"null request", ClearChatHistoryRequest(), TimeRange(), {}},
        {"explicit range", ClearChatHistoryRequest(1, 8, TimeRange(1000, 2000)), TimeRange(1000, 2000), {}},
        {"range read from the null request",
         ClearChatHistoryRequest::fromArgs(ClearChatHistoryRequest().toArgs()),
         TimeRange(0, 0),
         {}},
        {"null range", ClearChatHistoryRequest(1, 8, TimeRange()), TimeRange(), {"No source of truth"}},
        {"age -1", ClearChatHistoryRequest(1, 8, -1), TimeRange(), {"No source of truth"}},
        {"seven days", ClearChatHistoryRequest(1, 8, kSevenDays), std::nullopt, {}},
        {"age 0", ClearChatHistoryRequest(1, 8, 0), std::nullopt, {}},
        {"negative age", ClearChatHistoryRequest(1, 8, -5000), std::nullopt, {}},
        // Ages whose difference with now leaves the 64-bit range end at its limits.
        {"smallest age", ClearChatHistoryRequest(1, 8, kMin), TimeRange(0, kMax), {}},
        {"largest age", ClearChatHistoryRequest(1, 8, kMax), std::nullopt, {}},
    };
    for (const Case &c : cases) {
        // Adds the case name to failure messages, as the checks below are shared by the whole
        // table.
        SCOPED_TRACE(c.what);
        testkit::LogCapture log;
        // The call reads the clock itself, so its exact result can't be known. Taking the time on
        // both sides brackets it: with before 1700000000000, after 3 ms later and an age of seven
        // days, the end must lie from 1699395200000 to 1699395200003.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const TimeRange range = c.request.toLocalTimeTopLevelTextMessageCreatedTimeRange();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        // Asks whether the case names an expected range, not whether that range is null. A case
        // with TimeRange() takes this branch and expects a null result.
        if (c.range) {
            EXPECT_EQ(range.isNull(), c.range->isNull());
            EXPECT_EQ(range.fromUtcInMillis(), c.range->fromUtcInMillis());
            EXPECT_EQ(range.toUtcInMillis(), c.range->toUtcInMillis());
        } else {
            // The subtractions below are done in the test and must not overflow, which is why the
            // kMin case states its range instead of coming here.
            const qint64 age = c.request.olderThanInMillis();
            EXPECT_FALSE(range.isNull());
            EXPECT_EQ(range.fromUtcInMillis(), 0);
            EXPECT_GE(range.toUtcInMillis(), before - age);
            EXPECT_LE(range.toUtcInMillis(), after - age);
        }
        // Compared for all cases, so one with an empty list also proves that no critical line was
        // logged.
        EXPECT_EQ(log.messages(QtCriticalMsg), c.criticalLines);
    }
}

// Besides refused input, the table ends with two accepted messages whose surplus last element is
// ignored.
TEST(RoomSettingMessagesTest, MalformedInput)
{
    const NetworkMessageType::Value settings[] = {NetworkMessageType::SetAutoAddNewUsersToRoomRequest,
                                                  NetworkMessageType::SetCanUsersSelfAddToRoomRequest,
                                                  NetworkMessageType::SetCanUsersSelfRemoveFromRoomRequest};
    QList<Received> cases;
    // Since the three requests have the same shape, each gets the same three faults: the flag is
    // missing, the flag is an i8 instead of a bool, or the room id is an i32.
    for (const NetworkMessageType::Value type : settings) {
        cases += refused(type, Args().i32(1).i64(8));
        cases += refused(type, Args().i32(1).i64(8).i8(1));
        cases += refused(type, Args().i32(1).i32(8).b(true));
    }
    // A lone i32 doesn't make up an error element, so that response is refused. The range elements
    // are required and type-checked even when the age is 5 and they would be ignored, because
    // reading the list comes before choosing between age and range.
    cases += {
        refused(NetworkMessageType::SetAutoAddNewUsersToRoomResponse, Args().i32(1)),
        refused(NetworkMessageType::SetCanUsersSelfAddToRoomResponse, Args().i32(1).i32(0)),
        refused(NetworkMessageType::SetCanUsersSelfRemoveFromRoomResponse, Args()),
        refused(NetworkMessageType::ClearChatHistoryRequest, Args().i32(4).i64(8).i64(5).i64(0)),
        refused(NetworkMessageType::ClearChatHistoryRequest, Args().i32(4).i64(8).i32(5).i64(0).i64(0)),
        refused(NetworkMessageType::ClearChatHistoryRequest, Args().i32(4).i64(8).i64(-1).i64(1000).i32(2000)),
        refused(NetworkMessageType::ClearChatHistoryResponse, Args().i32(4)),
        accepted(NetworkMessageType::ClearChatHistoryRequest, Args().i32(4).i64(8).i64(-1).i64(1000).i64(2000).b(true),
                 Args().i32(4).i64(8).i64(-1).i64(1000).i64(2000),
                 clearText(8, "Jan 1, 1970 00:00:01 - Jan 1, 1970 00:00:02")),
        accepted(NetworkMessageType::SetAutoAddNewUsersToRoomRequest, Args().i32(1).i64(8).b(true).i32(3),
                 Args().i32(1).i64(8).b(true),
                 "SetAutoAddNewUsersToRoomRequest[m_roomId=8, m_autoAddNewUsersToRoom=true]"),
    };
    for (const Received &c : cases)
        checkReceived(c);
}
