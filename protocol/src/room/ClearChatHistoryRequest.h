#pragma once

#include "core/Message.h"
#include "time_util/TimeRange.h"

namespace client_server_protocol {

// Clears the top-level text messages of a room, selected either by age or by an explicit
// range of creation times.
class ClearChatHistoryRequest : public Message<ClearChatHistoryRequest, Request>
{
    OMBRIX_MESSAGE(ClearChatHistoryRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    ClearChatHistoryRequest() = default;
    // Messages older than the given age; no range.
    ClearChatHistoryRequest(int requestId, qint64 roomId, qint64 olderThanInMillis)
        : Message(requestId), m_roomId(roomId), m_olderThanInMillis(olderThanInMillis)
    {
    }
    // Messages created within the range; no age.
    ClearChatHistoryRequest(int requestId, qint64 roomId, const TimeRange &topLevelTextMessageCreatedTimeRange)
        : Message(requestId), m_roomId(roomId),
          m_topLevelTextMessageCreatedTimeRange(topLevelTextMessageCreatedTimeRange)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 olderThanInMillis() const { return m_olderThanInMillis; }
    const TimeRange &topLevelTextMessageCreatedTimeRange() const { return m_topLevelTextMessageCreatedTimeRange; }

    // The creation times of the messages to clear, on this machine's clock at the call;
    // null when nothing is to be cleared.
    TimeRange toLocalTimeTopLevelTextMessageCreatedTimeRange() const;

    // A range as its two ends; the null flag does not travel (a null range is 0, 0).
    struct TimeRangeElements
    {
        using Type = TimeRange;
        static void write(ArgList &args, const TimeRange &range)
        {
            args.appendInt64(range.fromUtcInMillis());
            args.appendInt64(range.toUtcInMillis());
        }
        static bool read(ArgReader &reader, TimeRange *range)
        {
            const qint64 from = reader.nextInt64();
            const qint64 to = reader.nextInt64();
            if (reader.hasError())
                return false;
            *range = TimeRange(from, to);
            return true;
        }
    };

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_olderThanInMillis, Int64).hidden(),
        OMBRIX_FIELD(m_topLevelTextMessageCreatedTimeRange, TimeRangeElements)
            .withLabel("m_topLevelTextMessageCreatedTimeRange.toString()"))

    // The range elements count only when the age is -1 (not set).
    static ClearChatHistoryRequest fromArgs(const ArgList &args)
    {
        ClearChatHistoryRequest message = Message::fromArgs(args);
        if (message.m_olderThanInMillis != -1)
            message.m_topLevelTextMessageCreatedTimeRange = TimeRange();
        return message;
    }

private:
    qint64 m_roomId = 0;
    qint64 m_olderThanInMillis = -1;
    TimeRange m_topLevelTextMessageCreatedTimeRange;
};

class ClearChatHistoryResponse : public Message<ClearChatHistoryResponse, Response>
{
    OMBRIX_MESSAGE(ClearChatHistoryResponse)

public:
    using Message::Message;
    ClearChatHistoryResponse() = default;
};

} // namespace client_server_protocol
