/*
 * Carries a group call from dialing to talking on a single page. The constructor may start the
 * dialing, and handle() then follows the call peers: when nobody is dialed any more the cancel
 * button turns into a close button, when somebody gets on the line the tool bar takes its place,
 * and when the last one leaves the line the wizard closes. Cancelling leads back to the start page
 * instead.
 */
#include "impl/OutgoingGroupTalkingPage.h"

#include "CallManager.h"
#include "IntercomButtonStyle.h"
#include "InRoomUserPane.h"
#include "InRoomUserPaneFilter.h"
#include "MasterIntercomState.h"
#include "RoomPool.h"
#include "call/CallPeers.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/CallWizardImpl.h"
#include "impl/CancelDialingButton.h"
#include "impl/StartGroupCallPage.h"
#include "impl/TalkingToolBar.h"

#include <QVBoxLayout>

namespace call_wizard_impl {

OutgoingGroupTalkingPage::OutgoingGroupTalkingPage(const FlatSet<qint64> &calleeUserIds, bool withVideo,
                                                   CallWizardImpl *wizard, Dialing dialing)
    : CallWizardPage(wizard)
    , m_calleeUserIds(calleeUserIds)
    , m_withVideo(withVideo)
    , m_memberPane(InRoomUserPane::createImpl(wizard->roomId(), wizard->viewContext(), this))
    , m_cancelButton(new CancelDialingButton(this))
{
    // The callees are handed to the filter along with the intercom condition, before any dialing
    // starts.
    m_memberPane->setFilter(InRoomUserPaneFilter(InRoomUserPaneFilter::IntercomOn, calleeUserIds));
    if (dialing == StartDialing)
        CallManager::instance(wizard->viewContext())->startOutgoingDialing(wizard->roomId(), calleeUserIds);
    connect(m_cancelButton, &CancelDialingButton::clicked, this, &OutgoingGroupTalkingPage::cancel);
    relayout();
}

void OutgoingGroupTalkingPage::relayout()
{
    // The old layout must go before a new one can be set; the widgets survive it as children of
    // the page. The button and the tool bar are then added only if they exist at that moment.
    delete layout();
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memberPane);
    layout->addSpacing(dpi.dipToLogicalY(8));
    layout->addStretch();
    if (m_cancelButton) {
        layout->addWidget(m_cancelButton, 0, Qt::AlignCenter);
        layout->addSpacing(dpi.dipToLogicalY(12));
    }
    if (m_toolBar)
        layout->addWidget(m_toolBar);
}

void OutgoingGroupTalkingPage::cancel()
{
    CallWizardImpl *wizard = this->wizard();
    // The peers are asked anew instead of using the callees given at the start, since some may
    // have answered or stopped ringing. If 3 were called and 1 is still dialed, only that one is
    // cancelled.
    const FlatSet<qint64> dialed = wizard->callPeers()->userIdsByCallState(CallState::OutgoingDialingInProgress);
    // Nobody dialed any more: the button only closes the dialing.
    if (!dialed.isEmpty())
        CallManager::instance(wizard->viewContext())->cancelOutgoingDialing(wizard->roomId(), dialed);
    wizard->setCurrentPage(new StartGroupCallPage(wizard));
}

void OutgoingGroupTalkingPage::handle(const CallPeersChangedModelEvent &event)
{
    const CallPeerMap &oldPeers = event.oldCallPeers();
    const CallPeerMap &newPeers = event.newCallPeers();
    // This is the step from some dialed peers to none. Only the look changes: the click still runs
    // cancel(), which then finds nobody to cancel and just returns to the start page. In talking
    // mode the pointer is null and nothing is done.
    if (!oldPeers.callPeersByCallState(CallState::OutgoingDialingInProgress).isEmpty()
        && newPeers.callPeersByCallState(CallState::OutgoingDialingInProgress).isEmpty() && m_cancelButton) {
        m_cancelButton->setIcon(Glyphs::windowClose());
        m_cancelButton->setStyle(IntercomButtonStyle::silverLarge());
    }
    // Each callee who answers leads here, so switchToTalkingMode() must bear repeated calls.
    if (!event.transitionsTo(CallState::OnTheLineInCall).isEmpty()) {
        switchToTalkingMode();
        return;
    }
    if (!oldPeers.callPeersByCallState(CallState::OnTheLineInCall).isEmpty()
        && newPeers.callPeersByCallState(CallState::OnTheLineInCall).isEmpty())
        wizard()->close();
}

void OutgoingGroupTalkingPage::switchToTalkingMode()
{
    // Both flags are taken before the pointers change, since they decide at the end whether a new
    // layout is needed.
    const bool hadCancelButton = m_cancelButton;
    if (m_cancelButton) {
        m_cancelButton->hide();
        m_cancelButton->deleteLater();
        // Deletion waits for the event loop, so the pointer is cleared now to make relayout() skip
        // the button.
        m_cancelButton.clear();
    }
    const bool hadToolBar = m_toolBar;
    if (!m_toolBar) {
        m_toolBar = new TalkingToolBar(wizard(), this);
        CRoom *room = wizard()->cRoom();
        // The state is read, changed in one setting and written back, which keeps its other
        // settings. It happens only when the tool bar is first made, so a second callee who
        // answers does not undo a change of the video made during the call.
        MasterIntercomState state = room->masterIntercomState();
        state.setVideoStreamEnabled(m_withVideo);
        room->setMasterIntercomState(state);
    }
    // When a second callee answers, the tool bar is there and the button is gone, so the layout is
    // left alone.
    if (!hadToolBar || hadCancelButton)
        relayout();
}

} // namespace call_wizard_impl
