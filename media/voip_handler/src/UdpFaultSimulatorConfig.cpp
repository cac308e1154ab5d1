/*
 * Stores the packet loss switch and percentage unchecked and prints both, so a percentage can be
 * set and shown while the switch is off.
 */
#include "UdpFaultSimulatorConfig.h"

#include "prime/ToStringHelper.h"

UdpFaultSimulatorConfig::UdpFaultSimulatorConfig(bool isEnabled, double udpPacketLossPercentage)
    : m_isEnabled(isEnabled)
    , m_udpPacketLossPercentage(udpPacketLossPercentage)
{
}

QString UdpFaultSimulatorConfig::toString() const
{
    ToStringHelper h(QStringLiteral("UdpFaultSimulatorConfig"), QString());
    h.append(QStringLiteral("m_isEnabled"), m_isEnabled);
    h.append(QStringLiteral("m_udpPacketLossPercentage"), QString::number(m_udpPacketLossPercentage, 'g', 6));
    return h.toString();
}
