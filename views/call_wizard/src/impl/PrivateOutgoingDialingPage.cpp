/*
 * Covers the waiting phase of an outgoing call in a private room. Constructing the page starts the
 * dialing, unless it only has to show one that is already running. After that the page is left in
 * one of two ways: cancel() ends the dialing on the user's click, while handle() reacts when the
 * callee's state moves on from dialing. Both replace the page through the wizard, with the talking
 * page after an answer and otherwise with the start page and a reason.
 */
#include "impl/PrivateOutgoingDialingPage.h"

#include "CallManager.h"
#include "CallStateTimeoutCountdown.h"
#include "Model.h"
#include "ModelUtil.h"
#include "User.h"
#include "ViewContext.h"
#include "call/CallEndReason.h"
#include "call/CallPeers.h"
#include "dpi/DpiInfo.h"
#include "impl/CallWizardImpl.h"
#include "impl/CancelDialingButton.h"
#include "impl/DialingLabel.h"
#include "impl/PeerWidget.h"
#include "impl/PrivateTalkingPage.h"
#include "impl/StartPrivateCallPage.h"

#include <QVBoxLayout>

namespace call_wizard_impl {

PrivateOutgoingDialingPage::PrivateOutgoingDialingPage(bool withVideo, CallWizardImpl *wizard, Dialing dialing)
    : CallWizardPage(wizard)
    , m_withVideo(withVideo)
    , m_calleeUserId(ModelUtil::privateRoomPeer(wizard->roomId(), wizard->viewContext()->model()).userId())
    , m_cancelButton(new CancelDialingButton(this))
{
    ViewContext *viewContext = wizard->viewContext();
    const qint64 roomId = wizard->roomId();
    if (dialing == StartDialing)
        CallManager::instance(viewContext)->startOutgoingDialing(roomId, FlatSet<qint64>{m_calleeUserId});

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // This stretch and the one below the label share the spare height equally, which centres the
    // peer and the label between the page's top and the cancel button. The countdown stays at the
    // bottom edge.
    layout->addStretch();
    layout->addWidget(new PeerWidget(roomId, viewContext, this));
    layout->addWidget(new DialingLabel(this), 0, Qt::AlignCenter);
    layout->addStretch();
    layout->addSpacing(dpi.dipToLogicalY(16));
    layout->addWidget(m_cancelButton, 0, Qt::AlignCenter);
    layout->addSpacing(dpi.dipToLogicalY(16));
    layout->addWidget(new CallStateTimeoutCountdown(m_calleeUserId, roomId, viewContext, this));

    connect(m_cancelButton, &CancelDialingButton::clicked, this, &PrivateOutgoingDialingPage::cancel);
}

void PrivateOutgoingDialingPage::cancel()
{
    CallWizardImpl *wizard = this->wizard();
    CallManager::instance(wizard->viewContext())->cancelOutgoingDialing(wizard->roomId(), FlatSet<qint64>{m_calleeUserId});
    auto *start = new StartPrivateCallPage(wizard);
    start->setErrorText(
        client_server_protocol::CallEndReason(client_server_protocol::CallEndReason::DialingCanceledByCaller).displayText());
    wizard->setCurrentPage(start);
}

void PrivateOutgoingDialingPage::handle(const CallPeersChangedModelEvent &event)
{
    // Events in which nobody left the dialing state, or in which the first to leave is another
    // user, don't concern this page and keep it open.
    const QList<CallPeer> left = event.transitionsFrom(CallState::OutgoingDialingInProgress);
    if (left.isEmpty() || left.first().userId() != m_calleeUserId)
        return;
    // The transition only tells that the dialing is over; how it ended is read from the callee's
    // entry in the new peers.
    const CallState state = event.newCallPeers().value(m_calleeUserId).callState();
    if (state == CallState::OnTheLineInCall) {
        // The video choice made when the dialing started is carried over into the call.
        wizard()->setCurrentPage(new PrivateTalkingPage(m_withVideo, wizard()));
        return;
    }
    // Every state other than on the line counts as an unsuccessful dialing, and its display name
    // becomes the reason shown on the start page.
    auto *start = new StartPrivateCallPage(wizard());
    start->setErrorText(state.displayName());
    wizard()->setCurrentPage(start);
}

} // namespace call_wizard_impl
