#pragma once

#include "VoipConfigurator.h"

namespace voip_configurator_impl {

class VoipConfigManager;
class VoipIntercomSummaryWatcher;

// Starts the engine when listening or talking becomes enabled (with a fresh UDP handle),
// stops it when neither is, and passes every other change on to the running engine.
class VoipConfiguratorImpl : public VoipConfigurator
{
public:
    VoipConfiguratorImpl(VoipHandler *voipHandler, ViewContext *viewContext, QObject *parent);

    VoipIntercomSummaryWatcher *voipIntercomSummaryWatcher() const { return m_voipIntercomSummaryWatcher; }
    VoipConfigManager *voipConfigManager() const { return m_voipConfigManager; }

private:
    void onVoipIntercomSummaryChanged();
    void onVoipConfigChanged();
    void startEngine();

    VoipHandler *m_voipHandler;
    ViewContext *m_viewContext;
    VoipIntercomSummaryWatcher *m_voipIntercomSummaryWatcher;
    VoipConfigManager *m_voipConfigManager;
};

} // namespace voip_configurator_impl
