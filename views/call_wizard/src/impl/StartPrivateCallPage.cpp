/*
 * Centres the peer and an error line above the button row, and allows a call only while the peer
 * is among the room's callable users. A click replaces this page with the dialing page. The
 * constructor sets no error text; whoever shows the page after a failed dialing does so through
 * setErrorText().
 */
#include "impl/StartPrivateCallPage.h"

#include "Model.h"
#include "ModelUtil.h"
#include "User.h"
#include "ViewContext.h"
#include "impl/CallWizardImpl.h"
#include "impl/PeerWidget.h"
#include "impl/PrivateOutgoingDialingPage.h"
#include "intercom/IntercomState.h"
#include "palette/MPalette.h"
#include "widgets/label/MLabel.h"

#include <QVBoxLayout>

namespace call_wizard_impl {

StartPrivateCallPage::StartPrivateCallPage(CallWizardImpl *wizard)
    : StartCallPage(wizard)
    , m_peerWidget(new PeerWidget(wizard->roomId(), wizard->viewContext(), this))
    , m_errorLabel(new MLabel(this))
{
    m_errorLabel->setTextColor(MPalette::instance(this)->red());
    QVBoxLayout *layout = pageLayout();
    layout->addStretch();
    layout->addWidget(m_peerWidget);
    layout->addWidget(m_errorLabel, 0, Qt::AlignCenter);
    layout->addStretch();
    addButtonRow();
}

void StartPrivateCallPage::setErrorText(const QString &text)
{
    m_errorLabel->setText(text);
}

bool StartPrivateCallPage::canStartCall() const
{
    Model *model = wizard()->viewContext()->model();
    // The peer is looked up on each check instead of being kept, so the answer follows the model.
    const qint64 peer = ModelUtil::privateRoomPeer(wizard()->roomId(), model).userId();
    return CallebleUsersWatcher::instance(wizard()->roomId(), model)->callebleUserIds().contains(peer);
}

void StartPrivateCallPage::startCall(bool withVideo)
{
    // The omitted third argument is StartDialing, so this page dials anew, unlike a wizard
    // reopened during a dialing.
    wizard()->setCurrentPage(new PrivateOutgoingDialingPage(withVideo, wizard()));
}

} // namespace call_wizard_impl
