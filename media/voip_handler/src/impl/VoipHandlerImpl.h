#pragma once

#include "VoipHandler.h"

namespace voip_handler_impl {

// Holds the running flag only: no audio is captured, sent or played yet, and no signal
// is emitted.
class VoipHandlerImpl : public VoipHandler
{
    Q_OBJECT

public:
    explicit VoipHandlerImpl(QObject *parent);
    ~VoipHandlerImpl() override;

    void start(UdpActiveObject *udpActiveObject, const VoipConfig &voipConfig,
               const VoipIntercomSummary &voipIntercomSummary) override;
    void stop() override;
    bool isRunning() const override { return m_isRunning; }
    void setVoipConfig(const VoipConfig &voipConfig) override;
    void setVoipIntercomSummary(const VoipIntercomSummary &voipIntercomSummary) override;
    void setUdpFaultSimulatorConfig(const UdpFaultSimulatorConfig &config) override;

private:
    bool m_isRunning = false;
};

} // namespace voip_handler_impl
