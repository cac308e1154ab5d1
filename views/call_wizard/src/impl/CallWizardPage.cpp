/*
 * Passes the model's call peer changes on to the shown page of a wizard. The constructor
 * subscribes to all model events, and onModelEvent filters them by type, room and current page
 * before calling the virtual handle.
 */
#include "impl/CallWizardPage.h"

#include "Model.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "impl/CallWizardImpl.h"

namespace call_wizard_impl {

CallWizardPage::CallWizardPage(CallWizardImpl *wizard)
    : QWidget(wizard)
    , m_wizard(wizard)
{
    connect(wizard->viewContext()->model(), &Model::modelEvent, this, &CallWizardPage::onModelEvent);
}

// Ignores the change; a page that must react overrides this.
void CallWizardPage::handle(const CallPeersChangedModelEvent &event)
{
    Q_UNUSED(event);
}

void CallWizardPage::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::CallPeersChanged)
        return;
    const auto &changed = static_cast<const CallPeersChangedModelEvent &>(event);
    // A replaced page waits for its deletion without acting.
    if (changed.roomId() == m_wizard->roomId() && m_wizard->currentPage() == this)
        handle(changed);
}

} // namespace call_wizard_impl
