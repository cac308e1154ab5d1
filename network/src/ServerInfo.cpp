/*
 * Keeps what a server announced about itself and tells whether a protocol version or message type
 * can be used with it; the type check also consults a fixed baseline set.
 */
#include "ServerInfo.h"

#include "core/NetworkMessageType.h"
#include "prime/ToStringHelper.h"

ServerInfo::ServerInfo(short minProtocolVersion, short maxProtocolVersion, const QByteArray &serverId,
                       const FlatSet<short> &networkMessageTypesSupportedByServer)
    : m_isNull(false)
    , m_minProtocolVersion(minProtocolVersion)
    , m_maxProtocolVersion(maxProtocolVersion)
    , m_serverId(serverId)
    , m_networkMessageTypesSupportedByServer(networkMessageTypesSupportedByServer)
{
}

bool ServerInfo::isProtocolSupported(int protocolVersion) const
{
    // Both bounds are inclusive: with 18 to 21 announced, 21 passes and 22 fails. A null object
    // has the range 0 to 0, so 21 fails there.
    return protocolVersion >= m_minProtocolVersion && protocolVersion <= m_maxProtocolVersion;
}

bool ServerInfo::isNetworkMessageTypeSupportedByServer(const client_server_protocol::NetworkMessageType &type) const
{
    const short id = short(type.value());
    // Types in the baseline set count as supported even while the object is null and its own set
    // is empty.
    return m_networkMessageTypesSupportedByServer.contains(id)
           || client_server_protocol::NetworkMessageType::allAsOf_2024_08_17().contains(id);
}

QString ServerInfo::toString() const
{
    ToStringHelper h(QStringLiteral("ServerInfo"), QString());
    h.append("m_isNull", m_isNull);
    h.append("m_minProtocolVersion", QString::number(m_minProtocolVersion));
    h.append("m_maxProtocolVersion", QString::number(m_maxProtocolVersion));
    h.append("m_serverId", m_serverId);
    h.append("m_networkMessageTypesSupportedByServer", m_networkMessageTypesSupportedByServer);
    return h.toString();
}
