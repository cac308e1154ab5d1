/*
 * Cuts the user's selection down to those who can be called at this moment. The same intersection
 * enables the start buttons and supplies the callees on a click, so the two follow one rule.
 */
#include "impl/StartGroupCallPage.h"

#include "Model.h"
#include "ViewContext.h"
#include "impl/CallWizardImpl.h"
#include "impl/GroupCalleesWidget.h"
#include "impl/OutgoingGroupTalkingPage.h"
#include "intercom/IntercomState.h"

#include <QVBoxLayout>

namespace call_wizard_impl {

StartGroupCallPage::StartGroupCallPage(CallWizardImpl *wizard)
    : StartCallPage(wizard)
    , m_callees(new GroupCalleesWidget(wizard->roomId(), wizard->viewContext(), this))
{
    pageLayout()->addWidget(m_callees);
    // A new selection can empty or fill the intersection while the callable users stay the same.
    connect(m_callees, &GroupCalleesWidget::calleeSelectionChanged, this, &StartGroupCallPage::adjustControls);
    addButtonRow();
}

FlatSet<qint64> StartGroupCallPage::calleeUserIds() const
{
    const FlatSet<qint64> &callable =
        CallebleUsersWatcher::instance(wizard()->roomId(), wizard()->viewContext()->model())->callebleUserIds();
    // With b and c selected and only c callable the result is {c}. The selection is not changed,
    // so b counts again once callable.
    return FlatSet<qint64>::intersect(callable, m_callees->selectedUserIds());
}

bool StartGroupCallPage::canStartCall() const
{
    return !calleeUserIds().isEmpty();
}

void StartGroupCallPage::startCall(bool withVideo)
{
    wizard()->setCurrentPage(new OutgoingGroupTalkingPage(calleeUserIds(), withVideo, wizard()));
}

} // namespace call_wizard_impl
