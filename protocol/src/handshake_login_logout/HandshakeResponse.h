/*
 * Carries the server's answer to a handshake: the protocol range it supports, where to connect,
 * its id and the message types it knows. The versions and the address pair are read
 * unconditionally, while the id and the type set are read only if elements remain, so a shorter
 * message stays readable.
 */
#pragma once

#include "core/Message.h"
#include "handshake_login_logout/HostPortElements.h"

#include <QMetaType>

namespace client_server_protocol {

// The server's side of the handshake: its protocol versions, an optional address to
// connect to instead, its id and every message type it understands.
class HandshakeResponse : public Message<HandshakeResponse, Response>
{
    OMBRIX_MESSAGE(HandshakeResponse)

public:
    HandshakeResponse() = default;
    // For a failed handshake: the versions stay 0, the redirect address is null, and the id and
    // the type set are empty.
    HandshakeResponse(int requestId, const ResponseError &error) : Message(requestId, error) {}
    HandshakeResponse(int requestId, const ResponseError &error, short minProtocolVersionSupportedByServer,
                      short maxProtocolVersionSupportedByServer, const HostPort &redirectHostPort,
                      const QByteArray &serverId, const FlatSet<short> &networkMessageTypesSupportedByServer)
        : Message(requestId, error)
        , m_minProtocolVersionSupportedByServer(minProtocolVersionSupportedByServer)
        , m_maxProtocolVersionSupportedByServer(maxProtocolVersionSupportedByServer)
        , m_redirectHostPort(redirectHostPort)
        , m_serverId(serverId)
        , m_networkMessageTypesSupportedByServer(networkMessageTypesSupportedByServer)
    {
    }

    short minProtocolVersionSupportedByServer() const { return m_minProtocolVersionSupportedByServer; }
    short maxProtocolVersionSupportedByServer() const { return m_maxProtocolVersionSupportedByServer; }
    // Null when the client is to stay on its address.
    const HostPort &redirectHostPort() const { return m_redirectHostPort; }
    const QByteArray &serverId() const { return m_serverId; }
    const FlatSet<short> &networkMessageTypesSupportedByServer() const { return m_networkMessageTypesSupportedByServer; }

    // The address takes two elements, host and port, and both are written even for a null address,
    // so the id after them keeps its place. A pair with port 0 reads back as null. The last two
    // fields are found by position: the type set can be sent only after an id element, even an
    // empty one.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_minProtocolVersionSupportedByServer, Int16),
        OMBRIX_FIELD(m_maxProtocolVersionSupportedByServer, Int16),
        OMBRIX_FIELD(m_redirectHostPort, OptionalHostPortElements).withLabel("m_redirectHostPort.toString()"),
        OMBRIX_FIELD(m_serverId, ByteArray).whenMore(),
        OMBRIX_FIELD(m_networkMessageTypesSupportedByServer, TypeIdSet).whenMore())

private:
    short m_minProtocolVersionSupportedByServer = 0;
    short m_maxProtocolVersionSupportedByServer = 0;
    HostPort m_redirectHostPort;
    QByteArray m_serverId;
    FlatSet<short> m_networkMessageTypesSupportedByServer;
};

} // namespace client_server_protocol

// Allows the response to be stored in a QVariant; the macro has to stand outside the namespace,
// with the full type name.
Q_DECLARE_METATYPE(client_server_protocol::HandshakeResponse)
