#pragma once

#include "prime/FlatSet.h"

#include <QByteArray>
#include <QString>

namespace client_server_protocol {
class NetworkMessageType;
}

// What the server announced in the handshake of the current connection.
class ServerInfo
{
public:
    // Null: no handshake yet.
    ServerInfo() = default;
    ServerInfo(short minProtocolVersion, short maxProtocolVersion, const QByteArray &serverId,
               const FlatSet<short> &networkMessageTypesSupportedByServer);

    bool isNull() const { return m_isNull; }
    short minProtocolVersion() const { return m_minProtocolVersion; }
    short maxProtocolVersion() const { return m_maxProtocolVersion; }
    const QByteArray &serverId() const { return m_serverId; }
    const FlatSet<short> &networkMessageTypesSupportedByServer() const { return m_networkMessageTypesSupportedByServer; }

    bool isProtocolSupported(int protocolVersion) const;
    // Announced by the server, or in the set that every server accepts.
    bool isNetworkMessageTypeSupportedByServer(const client_server_protocol::NetworkMessageType &type) const;

    QString toString() const;

private:
    bool m_isNull = true;
    short m_minProtocolVersion = 0;
    short m_maxProtocolVersion = 0;
    QByteArray m_serverId;
    FlatSet<short> m_networkMessageTypesSupportedByServer;
};
