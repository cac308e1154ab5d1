#pragma once

#include "UdpFaultSimulatorConfig.h"

#include <QObject>

namespace voip_handler_impl {

// Drops a share of the received voice packets, as configured (disabled at first).
class UdpFaultSimulator : public QObject
{
    Q_OBJECT

public:
    explicit UdpFaultSimulator(QObject *parent = nullptr);

    bool isEnabled() const { return m_config.m_isEnabled; }
    // A fresh random decision with the configured probability.
    bool ignoreUdpPacket() const;
    void setUdpFaultSimulatorConfig(const UdpFaultSimulatorConfig &config) { m_config = config; }

private:
    UdpFaultSimulatorConfig m_config;
};

} // namespace voip_handler_impl
