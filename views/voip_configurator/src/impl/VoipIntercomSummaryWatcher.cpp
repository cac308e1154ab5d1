/*
 * Condenses login state, the master user's rooms, the audio routes and the voice echo setting into
 * one value for the voice engine. Config, model, network and route signals all lead to
 * updateVoipIntercomSummary(), the first two through handlers that drop unrelated events. Each run
 * builds the summary from scratch and emits only when it differs from the stored one, so signals
 * without effect stay silent.
 */
#include "impl/VoipIntercomSummaryWatcher.h"

#include "Model.h"
#include "ModelEvent.h"
#include "Network.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "config_sections/DiagnosticsConfig.h"
#include "intercom/IntercomState.h"

namespace voip_configurator_impl {

VoipIntercomSummaryWatcher::VoipIntercomSummaryWatcher(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &VoipIntercomSummaryWatcher::onConfigUpdated);
    connect(viewContext->model(), &Model::modelEvent, this, &VoipIntercomSummaryWatcher::onModelEvent);
    connect(viewContext->network(), &Network::loginStatusChanged, this,
            &VoipIntercomSummaryWatcher::updateVoipIntercomSummary);
    connect(IntercomRoutesWatcher::instance(viewContext->model()), &IntercomRoutesWatcher::changed, this,
            &VoipIntercomSummaryWatcher::updateVoipIntercomSummary);
    // Picks up the state that already holds at construction. No listener can be connected to this
    // object yet, so an owner has to read the first value with voipIntercomSummary().
    updateVoipIntercomSummary();
}

void VoipIntercomSummaryWatcher::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    // An event carries whole sets of sections; of these only the voice echo flag enters the
    // summary, so old and new are compared on that flag alone.
    if (DiagnosticsConfig::getFrom(event.oldConfigSections()).isVoiceEchoEnabled()
        != DiagnosticsConfig::getFrom(event.newConfigSections()).isVoiceEchoEnabled())
        updateVoipIntercomSummary();
}

void VoipIntercomSummaryWatcher::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::MasterIntercomStateChanged)
        updateVoipIntercomSummary();
}

void VoipIntercomSummaryWatcher::updateVoipIntercomSummary()
{
    VoipIntercomSummary summary;
    if (m_viewContext->network()->isLoggedIn()) {
        Model *model = m_viewContext->model();
        const UserIntercomSummary &mine = model->masterUserIntercomSummary();
        // The echo test counts as a listener. With a room to stream to, none to receive from and
        // no routes, the summary is (false, true, false); switching the test on makes it (false,
        // true, true).
        const bool hasFarEndListener = IntercomRoutesWatcher::instance(model)->hasAudioRoutes()
            || DiagnosticsConfig::getFrom(ApplicationConfig::global()).isVoiceEchoEnabled();
        summary = VoipIntercomSummary(!mine.roomIdsToReceiveAudioFrom().isEmpty(),
                                      !mine.roomIdsToStreamAudioTo().isEmpty(), hasFarEndListener);
    }
    if (summary == m_voipIntercomSummary)
        return;
    // Stored before the signal, so that a slot calling voipIntercomSummary() reads the new value.
    m_voipIntercomSummary = summary;
    emit voipIntercomSummaryChanged();
}

} // namespace voip_configurator_impl
