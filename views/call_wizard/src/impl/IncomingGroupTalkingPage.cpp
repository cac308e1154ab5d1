/*
 * Stacks the pane of members above the call's tool bar and watches the room's call peers to learn
 * when the call is over. It starts and ends no call itself; it closes the wizard when the last
 * peer has left the line.
 */
#include "impl/IncomingGroupTalkingPage.h"

#include "InRoomUserPane.h"
#include "InRoomUserPaneFilter.h"
#include "call/CallPeers.h"
#include "dpi/DpiInfo.h"
#include "impl/CallWizardImpl.h"
#include "impl/TalkingToolBar.h"

#include <QVBoxLayout>

namespace call_wizard_impl {

IncomingGroupTalkingPage::IncomingGroupTalkingPage(CallWizardImpl *wizard)
    : CallWizardPage(wizard)
    , m_memberPane(InRoomUserPane::createImpl(wizard->roomId(), wizard->viewContext(), this))
    , m_toolBar(new TalkingToolBar(wizard, this))
{
    m_memberPane->setFilter(InRoomUserPaneFilter(InRoomUserPaneFilter::IntercomOn, {}));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memberPane);
    layout->addSpacing(DpiInfo(this).dipToLogicalY(8));
    layout->addStretch();
    layout->addWidget(m_toolBar);
}

void IncomingGroupTalkingPage::handle(const CallPeersChangedModelEvent &event)
{
    // Only the step from some peers on the line to none closes the wizard. From 2 to 1 the call
    // goes on, and from 0 to 0 nobody has been on the line yet, so the page stays.
    if (!event.oldCallPeers().callPeersByCallState(CallState::OnTheLineInCall).isEmpty()
        && event.newCallPeers().callPeersByCallState(CallState::OnTheLineInCall).isEmpty())
        wizard()->close();
}

} // namespace call_wizard_impl
