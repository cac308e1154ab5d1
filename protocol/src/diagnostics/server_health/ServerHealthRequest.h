/*
 * Defines the exchange by which a client samples the server's state: the request carries nothing
 * but its id, and the response joins a serialized health sample with plain values about the
 * server. Reading a response takes two steps: the base class fills the fields, then this class's
 * own fromArgs rejects the message if the sample came out null. A response read this way that is
 * not null therefore has a sample that is not null.
 */
#pragma once

#include "OmbrixServerHealth.h"
#include "core/Message.h"
#include "serializers/ServerHealthSerializer.h"

namespace client_server_protocol {

// Asks for one health sample of the server.
class ServerHealthRequest : public Message<ServerHealthRequest, Request>
{
    OMBRIX_MESSAGE(ServerHealthRequest)

public:
    ServerHealthRequest() = default;
    explicit ServerHealthRequest(int requestId) : Message(requestId) {}
};

// The health sample with the server's version, protocol range, uptime and counts;
// no error element. The last three values are taken only when all three are present.
class ServerHealthResponse : public Message<ServerHealthResponse, Response>
{
    OMBRIX_MESSAGE(ServerHealthResponse)

public:
    static constexpr bool kErrorOnWire = false;

    ServerHealthResponse() = default;
    // The two protocol versions share a type, as do the two counts at the end, so the compiler
    // does not notice arguments given in the wrong order.
    ServerHealthResponse(int requestId, const OmbrixServerHealth &ombrixServerHealth,
                         const QString &ombrixServerVersion, qint16 ombrixServerMinProtocolVersion,
                         qint16 ombrixServerMaxProtocolVersion, qint64 ombrixServerUptimeInMillis,
                         int numberOfTcpConnections, int numberOfUserSessions)
        : Message(requestId, ResponseError())
        , m_ombrixServerHealth(ombrixServerHealth)
        , m_ombrixServerVersion(ombrixServerVersion)
        , m_ombrixServerMinProtocolVersion(ombrixServerMinProtocolVersion)
        , m_ombrixServerMaxProtocolVersion(ombrixServerMaxProtocolVersion)
        , m_ombrixServerUptimeInMillis(ombrixServerUptimeInMillis)
        , m_numberOfTcpConnections(numberOfTcpConnections)
        , m_numberOfUserSessions(numberOfUserSessions)
    {
    }

    const OmbrixServerHealth &ombrixServerHealth() const { return m_ombrixServerHealth; }
    const QString &ombrixServerVersion() const { return m_ombrixServerVersion; }
    qint16 ombrixServerMinProtocolVersion() const { return m_ombrixServerMinProtocolVersion; }
    qint16 ombrixServerMaxProtocolVersion() const { return m_ombrixServerMaxProtocolVersion; }
    qint64 ombrixServerUptimeInMillis() const { return m_ombrixServerUptimeInMillis; }
    int numberOfTcpConnections() const { return m_numberOfTcpConnections; }
    int numberOfUserSessions() const { return m_numberOfUserSessions; }

    // A health sample that is empty or does not decode fails the message.
    static ServerHealthResponse fromArgs(const ArgList &args)
    {
        // The qualified name matters: this fromArgs hides the one in the base class, and a plain
        // call would recurse without end. The health field is declared Decoding::Unchecked, so a
        // sample that does not decode gets past this call and is caught below.
        ServerHealthResponse message = Message::fromArgs(args);
        // A message that is already null failed in the base class's reading and is returned as it
        // is, without this error line.
        if (!message.isNull() && message.m_ombrixServerHealth.isNull()) {
            qCritical() << "Cannot create ChatServerHealth from QByteArray";
            return ServerHealthResponse();
        }
        return message;
    }

    // A full message has 8 elements: request id, sample, version, the two protocol versions,
    // uptime and the two counts. With 8 the size is above 7 and the last three are read; with 5, 6
    // or 7 they are all skipped. A new element placed before the uptime would shift this
    // threshold.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_ombrixServerHealth, Serialized<OmbrixServerHealth, ServerHealthSerializer, Decoding::Unchecked>)
            .withLabel("m_ombrixServerHealth.toString()"),
        OMBRIX_FIELD(m_ombrixServerVersion, String),
        OMBRIX_FIELD(m_ombrixServerMinProtocolVersion, Int16),
        OMBRIX_FIELD(m_ombrixServerMaxProtocolVersion, Int16),
        OMBRIX_FIELD(m_ombrixServerUptimeInMillis, Int64).whenSizeAbove(7),
        OMBRIX_FIELD(m_numberOfTcpConnections, Int32).withPrevious(),
        OMBRIX_FIELD(m_numberOfUserSessions, Int32).withPrevious())

private:
    OmbrixServerHealth m_ombrixServerHealth;
    QString m_ombrixServerVersion;
    short m_ombrixServerMinProtocolVersion = 0;
    short m_ombrixServerMaxProtocolVersion = 0;
    // Uptime and counts are also 0 when the message leaves them out, so 0 does not prove that
    // there are no connections or sessions.
    qint64 m_ombrixServerUptimeInMillis = 0;
    int m_numberOfTcpConnections = 0;
    int m_numberOfUserSessions = 0;
};

} // namespace client_server_protocol
