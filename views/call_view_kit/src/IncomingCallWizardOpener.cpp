/*
 * Listens to the model's events and turns two kinds of call state change into wizard popups,
 * keeping no call state itself.
 */
#include "IncomingCallWizardOpener.h"

#include "CallWizard.h"
#include "Model.h"
#include "ViewContext.h"
#include "call/CallPeers.h"

IncomingCallWizardOpener::IncomingCallWizardOpener(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->model(), &Model::modelEvent, this, &IncomingCallWizardOpener::onModelEvent);
}

void IncomingCallWizardOpener::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::CallPeersChanged)
        return;
    // The cast is valid only after the type check above.
    const auto &changed = static_cast<const CallPeersChangedModelEvent &>(event);
    // Both may hold for one event: the second popup refreshes the wizard of the first.
    if (!changed.transitionsTo(CallState::IncomingDialingInProgress).isEmpty())
        CallWizard::popup(changed.roomId(), m_viewContext);
    // The starting state matters: a peer that goes from OutgoingDialingInProgress to
    // OnTheLineInCall does not match, so an accepted outgoing call opens nothing here.
    if (!changed.transitionsFromTo(CallState::IncomingDialingInProgress, CallState::OnTheLineInCall).isEmpty())
        CallWizard::popup(changed.roomId(), m_viewContext);
}
