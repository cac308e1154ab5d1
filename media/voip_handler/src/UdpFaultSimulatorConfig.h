#pragma once

#include <QMetaType>
#include <QString>

// A developer tool: drop this share (0 to 100 percent) of the received voice packets.
class UdpFaultSimulatorConfig
{
public:
    UdpFaultSimulatorConfig() = default;
    UdpFaultSimulatorConfig(bool isEnabled, double udpPacketLossPercentage);

    QString toString() const;

    bool m_isEnabled = false;
    double m_udpPacketLossPercentage = 0.0;
};

Q_DECLARE_METATYPE(UdpFaultSimulatorConfig)
