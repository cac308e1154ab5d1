/*
 * Turns the intercom state into start, update and stop calls on the voice engine. The summary
 * watcher decides whether the engine runs, the config manager supplies its settings, and both
 * report by signal. A start always takes the current values from both.
 */
#include "impl/VoipConfiguratorImpl.h"

#include "Network.h"
#include "ViewContext.h"
#include "VoipHandler.h"
#include "impl/VoipConfigManager.h"
#include "impl/VoipIntercomSummaryWatcher.h"

#include <QMetaType>

namespace voip_configurator_impl {

VoipConfiguratorImpl::VoipConfiguratorImpl(VoipHandler *voipHandler, ViewContext *viewContext, QObject *parent)
    : VoipConfigurator(parent)
    , m_voipHandler(voipHandler)
    , m_viewContext(viewContext)
    , m_voipIntercomSummaryWatcher(new VoipIntercomSummaryWatcher(viewContext, this))
    , m_voipConfigManager(new VoipConfigManager(viewContext->profile(), this))
{
    // The engine passes both on to its own thread in queued calls.
    qRegisterMetaType<VoipConfig>("VoipConfig");
    qRegisterMetaType<VoipIntercomSummary>("VoipIntercomSummary");
    connect(m_voipIntercomSummaryWatcher, &VoipIntercomSummaryWatcher::voipIntercomSummaryChanged, this,
            &VoipConfiguratorImpl::onVoipIntercomSummaryChanged);
    connect(m_voipConfigManager, &VoipConfigManager::voipConfigChanged, this,
            &VoipConfiguratorImpl::onVoipConfigChanged);
    // The signals bring later changes only, so the present state is applied by hand; this may
    // already start the engine.
    onVoipIntercomSummaryChanged();
}

void VoipConfiguratorImpl::onVoipIntercomSummaryChanged()
{
    const VoipIntercomSummary &summary = m_voipIntercomSummaryWatcher->voipIntercomSummary();
    if (!summary.isListeningEnabled() && !summary.isTalkingEnabled()) {
        // Also reached when the engine is not running, for example from the constructor with both
        // switched off.
        m_voipHandler->stop();
        return;
    }
    // A running engine keeps its UDP handle and gets only the new summary.
    if (m_voipHandler->isRunning())
        m_voipHandler->setVoipIntercomSummary(summary);
    else
        startEngine();
}

void VoipConfiguratorImpl::startEngine()
{
    // The engine moves the handle to its own thread and owns it.
    m_voipHandler->start(m_viewContext->network()->createUdpActiveObject(nullptr), m_voipConfigManager->voipConfig(),
                         m_voipIntercomSummaryWatcher->voipIntercomSummary());
}

void VoipConfiguratorImpl::onVoipConfigChanged()
{
    // Sent without asking whether the engine runs; startEngine passes the current configuration
    // anyway.
    m_voipHandler->setVoipConfig(m_voipConfigManager->voipConfig());
}

} // namespace voip_configurator_impl
