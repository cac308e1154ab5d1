#pragma once

#include "PingTimes.h"
#include "core/Message.h"

namespace client_server_protocol {

// Asks for the recent round-trip times of the users' connections, at most
// m_maxPingTimesCount per list.
class PingTimesRequest : public Message<PingTimesRequest, Request>
{
    OMBRIX_MESSAGE(PingTimesRequest)

public:
    PingTimesRequest() = default;
    PingTimesRequest(int requestId, int maxPingTimesCount)
        : Message(requestId)
        , m_maxPingTimesCount(maxPingTimesCount)
    {
    }

    int maxPingTimesCount() const { return m_maxPingTimesCount; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_maxPingTimesCount, Int32))

private:
    int m_maxPingTimesCount = 0;
};

// Per user id, lists of round-trip times: after the request id, pairs of Int64 user id
// and Int16List, to the end of the list. No error element on the wire.
class PingTimesResponse : public Message<PingTimesResponse, Response>
{
    OMBRIX_MESSAGE(PingTimesResponse)

public:
    static constexpr bool kErrorOnWire = false;

    PingTimesResponse() = default;
    PingTimesResponse(int requestId, const PingTimes &pingTimes)
        : Message(requestId, ResponseError()), m_pingTimes(pingTimes)
    {
    }

    const PingTimes &pingTimes() const { return m_pingTimes; }

    ArgList toArgs() const override
    {
        ArgList args;
        args.appendInt32(m_requestId);
        for (auto it = m_pingTimes.cbegin(); it != m_pingTimes.cend(); ++it) {
            args.appendInt64(it.key());
            args.appendInt16List(it.value());
        }
        return args;
    }

    // The pairs are bounded by the elements present; a pair element that is missing or
    // of another type gives id 0 or an empty list.
    static PingTimesResponse fromArgs(const ArgList &args)
    {
        int requestId = 0;
        if (!args.getInt32(0, &requestId)) {
            logReadFailure(args, ArgReader(args));
            return PingTimesResponse();
        }
        PingTimes pingTimes;
        for (qint64 i = 1; i < args.size(); i += 2) {
            qint64 userId = 0;
            QList<qint16> times;
            args.getInt64(i, &userId);
            args.getInt16List(i + 1, &times);
            pingTimes.insert(userId, times);
        }
        return PingTimesResponse(requestId, pingTimes);
    }

    QString toString() const override
    {
        ToStringHelper helper(NetworkMessageType(kType).name(), Response::toString());
        helper.append("m_pingTimes.toString()", m_pingTimes.toString());
        return helper.toString();
    }

private:
    PingTimes m_pingTimes;
};

} // namespace client_server_protocol
