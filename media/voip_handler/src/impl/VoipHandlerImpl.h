#pragma once

#include "VoipHandler.h"

#include <QPointer>

#include "ServantThread.h"
#include "impl/VoipHandlerServant.h"

namespace voip_handler_impl {


// Runs the engine on a servant thread of its own at time-critical priority; the facade
// talks to the servant only through queued calls and hears it through queued signals.
class VoipHandlerImpl : public VoipHandler
{
    Q_OBJECT

public:
    explicit VoipHandlerImpl(QObject *parent);
    ~VoipHandlerImpl() override;

    void start(UdpActiveObject *udpActiveObject, const VoipConfig &voipConfig,
               const VoipIntercomSummary &voipIntercomSummary) override;
    void stop() override;
    bool isRunning() const override;
    void setVoipConfig(const VoipConfig &voipConfig) override;
    void setVoipIntercomSummary(const VoipIntercomSummary &voipIntercomSummary) override;
    void setUdpFaultSimulatorConfig(const UdpFaultSimulatorConfig &config) override;

    // The engine's servant while running, for inspection; it lives on the engine thread.
    VoipHandlerServant *servant() const { return m_servant; }

private:
    QPointer<ServantThread> m_thread;
    QPointer<VoipHandlerServant> m_servant;
};

} // namespace voip_handler_impl
