/*
 * Lets a client measure its round-trip time: the request carries the client's clock, and the
 * response returns that value, so the client can subtract it from its current time without relying
 * on the server's clock. The result of one ping can then travel in the next request.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Keeps the TLS connection alive and carries the previous round-trip time.
class TcpPingRequest : public Message<TcpPingRequest, Request>
{
    OMBRIX_MESSAGE(TcpPingRequest)

public:
    TcpPingRequest() = default;
    TcpPingRequest(int requestId, qint64 clientTimestampUtcInMillis, qint16 previousRoundTripTimeInMillis)
        : Message(requestId)
        , m_clientTimestampUtcInMillis(clientTimestampUtcInMillis)
        , m_previousRoundTripTimeInMillis(previousRoundTripTimeInMillis)
    {
    }

    qint64 clientTimestampUtcInMillis() const { return m_clientTimestampUtcInMillis; }
    qint16 previousRoundTripTimeInMillis() const { return m_previousRoundTripTimeInMillis; }

    // The request id and the time stamp make two elements, so the round-trip time is read only
    // from a list of three or more; otherwise it is 0.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_clientTimestampUtcInMillis, Int64),
        OMBRIX_FIELD(m_previousRoundTripTimeInMillis, Int16).whenSizeAbove(2))

private:
    qint64 m_clientTimestampUtcInMillis = 0;
    // 16 bits hold at most 32767 ms, so a longer time has to be limited before it is passed to the
    // constructor.
    short m_previousRoundTripTimeInMillis = 0;
};

// Echoes the client's time stamp and adds the server's; no error element on the wire.
class TcpPingResponse : public Message<TcpPingResponse, Response>
{
    OMBRIX_MESSAGE(TcpPingResponse)

public:
    static constexpr bool kErrorOnWire = false;

    TcpPingResponse() = default;
    // The error stays with the sender, as it has no element on the wire; both time stamps are 0.
    TcpPingResponse(int requestId, const ResponseError &error) : Message(requestId, error) {}
    TcpPingResponse(int requestId, qint64 clientTimestampUtcInMillis, qint64 serverTimestampUtcInMillis)
        : Message(requestId, ResponseError())
        , m_clientTimestampUtcInMillis(clientTimestampUtcInMillis)
        , m_serverTimestampUtcInMillis(serverTimestampUtcInMillis)
    {
    }

    qint64 clientTimestampUtcInMillis() const { return m_clientTimestampUtcInMillis; }
    qint64 serverTimestampUtcInMillis() const { return m_serverTimestampUtcInMillis; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_clientTimestampUtcInMillis, Int64),
        OMBRIX_FIELD(m_serverTimestampUtcInMillis, Int64).whenSizeAbove(2))

private:
    // An absent server time stamp also reads as 0, so 0 there does not mean a clock value.
    qint64 m_clientTimestampUtcInMillis = 0;
    qint64 m_serverTimestampUtcInMillis = 0;
};

} // namespace client_server_protocol
