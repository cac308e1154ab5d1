#pragma once

#include "core/Message.h"
#include "handshake_login_logout/HostPortElements.h"

namespace client_server_protocol {

// Opens every connection: the client's protocol version, the server address as the user
// configured it, and every message type the client understands.
class HandshakeRequest : public Message<HandshakeRequest, Request>
{
    OMBRIX_MESSAGE(HandshakeRequest)

public:
    static constexpr FailureLog kFailureLog = FailureLog::ReaderErrorText;

    HandshakeRequest() = default;
    HandshakeRequest(int requestId, int clientProtocolVersion, const HostPort &ombrixServerHostPort,
                     const FlatSet<short> &networkMessageTypesSupportedByClient)
        : Message(requestId)
        , m_clientProtocolVersion(clientProtocolVersion)
        , m_ombrixServerHostPort(ombrixServerHostPort)
        , m_networkMessageTypesSupportedByClient(networkMessageTypesSupportedByClient)
    {
    }

    int clientProtocolVersion() const { return m_clientProtocolVersion; }
    const HostPort &ombrixServerHostPort() const { return m_ombrixServerHostPort; }
    const FlatSet<short> &networkMessageTypesSupportedByClient() const { return m_networkMessageTypesSupportedByClient; }

    // An absent address reads as the non-null pair of an empty host and port 0.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_clientProtocolVersion, Int32),
        OMBRIX_FIELD(m_ombrixServerHostPort, HostPortElements)
            .whenMore()
            .orElse(HostPort(QString(), 0))
            .withLabel("m_ombrixServerHostPort.toString()"),
        OMBRIX_FIELD(m_networkMessageTypesSupportedByClient, TypeIdSet).whenMore())

private:
    int m_clientProtocolVersion = 0;
    HostPort m_ombrixServerHostPort;
    FlatSet<short> m_networkMessageTypesSupportedByClient;
};

} // namespace client_server_protocol
