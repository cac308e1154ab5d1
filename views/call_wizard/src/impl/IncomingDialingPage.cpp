/*
 * Shows one caller in one of two modes, ringing or ended, and switches between them as the room's
 * call peers change. Each change reaches handle(), which closes the wizard if the caller's peer is
 * gone and otherwise lets refresh() compare the caller's state with the buttons on the page. Only
 * when the mode differs are buttons swapped and the layout built anew. Accepting tells CallManager
 * first and then replaces this page with a talking page.
 */
#include "impl/IncomingDialingPage.h"

#include "CallManager.h"
#include "CallStateTimeoutCountdown.h"
#include "IntercomButtonStyle.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/CallWizardImpl.h"
#include "impl/IncomingGroupTalkingPage.h"
#include "impl/Msg.h"
#include "impl/PeerWidget.h"
#include "impl/PrivateTalkingPage.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/layout/HSpacerItem.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace call_wizard_impl {

namespace {

MButton *createButton(const SvgIcon &icon, IntercomButtonStyle *style, const QString &toolTip, QWidget *parent)
{
    auto *button = new MButton(icon, parent);
    button->setStyle(style);
    button->setToolTip(toolTip);
    return button;
}

// A button may go from its own click handler: it leaves at once, and is deleted later.
template <typename Widget>
void discard(QPointer<Widget> &widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
    // The object lives on until the event loop deletes it, so the pointer is cleared now;
    // otherwise refresh() and relayout() would still take the widget for present.
    widget.clear();
}

} // namespace

// The picture and the countdown are made once and reused by each layout; they must exist before
// refresh(), which uses both through relayout().
IncomingDialingPage::IncomingDialingPage(CallWizardImpl *wizard)
    : CallWizardPage(wizard)
    , m_peerWidget(new PeerWidget(wizard->callerUserId(), wizard->roomId(), wizard->viewContext(), this))
    , m_countdown(new CallStateTimeoutCountdown(wizard->callerUserId(), wizard->roomId(), wizard->viewContext(), this))
{
    refresh();
}

void IncomingDialingPage::refresh()
{
    const bool ringing = wizard()->callerCallPeer().callState() == CallState::IncomingDialingInProgress;
    // The accept button doubles as the record of the mode: it exists just while the page shows
    // ringing. Further events in the same mode therefore create nothing twice, and a caller who
    // rings again brings the buttons back.
    if (!m_acceptButton && ringing) {
        m_peerWidget->setDialingAnimationEnabled(true);
        discard(m_errorLabel);
        m_declineButton = createButton(Glyphs::phoneOnHookFilled(), IntercomButtonStyle::redLarge(),
                                       Msg::decline_call(), this);
        m_acceptButton = createButton(Glyphs::phoneOffHookFilled(), IntercomButtonStyle::greenLarge(),
                                      Msg::accept_call(), this);
        connect(m_declineButton, &MButton::clicked, this, &IncomingDialingPage::decline);
        connect(m_acceptButton, &MButton::clicked, this, &IncomingDialingPage::accept);
        discard(m_closeButton);
    } else if (m_acceptButton && !ringing) {
        m_peerWidget->setDialingAnimationEnabled(false);
        if (!m_errorLabel) {
            // The reason is the caller's state at the moment the ringing ended. Later states do
            // not change the text, because refresh() returns early once the accept button is gone.
            m_errorLabel = new MLabel(wizard()->callerCallPeer().callState().displayName(), this);
            m_errorLabel->setTextColor(MPalette::instance(this)->red());
        }
        discard(m_declineButton);
        discard(m_acceptButton);
        if (!m_closeButton) {
            m_closeButton = createButton(Glyphs::windowClose(), IntercomButtonStyle::silverLarge(), QString(), this);
            connect(m_closeButton, &MButton::clicked, wizard(), &CallWizardImpl::close);
        }
    } else {
        // The mode is unchanged, so the widgets and the layout stay as they are.
        return;
    }
    relayout(ringing);
}

void IncomingDialingPage::relayout(bool ringing)
{
    // A widget can have only one layout, so the old one must go before the new one is set.
    // Deleting it removes the nested row and the spacers but not the widgets, which are children
    // of the page. On the first call there is none, and deleting null does nothing.
    delete layout();
    const DpiInfo dpi(this);
    auto *row = new QHBoxLayout();
    row->addStretch();
    if (ringing) {
        row->addWidget(m_declineButton);
        row->addItem(new HSpacerItem(dpi.dipToLogicalX(64), row));
        row->addWidget(m_acceptButton);
    } else {
        row->addWidget(m_closeButton);
    }
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_peerWidget, 0, Qt::AlignCenter);
    // The label exists only after the ringing has ended; discard() has cleared the pointer in the
    // other mode.
    if (m_errorLabel)
        layout->addWidget(m_errorLabel, 0, Qt::AlignCenter);
    layout->addStretch();
    layout->addLayout(row);
    layout->addSpacing(dpi.dipToLogicalY(12));
    layout->addWidget(m_countdown);
}

void IncomingDialingPage::decline()
{
    // The state is read again at the click, so a caller who no longer rings is not declined. The
    // page does not change here; it follows when the call peers change.
    if (wizard()->callerCallPeer().callState() != CallState::IncomingDialingInProgress)
        return;
    CallManager::instance(wizard()->viewContext())->declineIncomingCall(wizard()->roomId(), wizard()->callerUserId());
}

void IncomingDialingPage::accept()
{
    // Kept in a local so that the steps that replace this page do not depend on the page itself.
    CallWizardImpl *wizard = this->wizard();
    CallManager::instance(wizard->viewContext())->acceptIncomingCall(wizard->roomId(), wizard->callerUserId());
    if (wizard->isGroupRoom())
        wizard->setCurrentPage(new IncomingGroupTalkingPage(wizard));
    else
        wizard->setCurrentPage(new PrivateTalkingPage(false, wizard));
}

void IncomingDialingPage::handle(const CallPeersChangedModelEvent &event)
{
    Q_UNUSED(event);
    // A null peer has no state to show, so this is tested before refresh() reads one.
    if (wizard()->callerCallPeer().isNull())
        wizard()->close();
    else
        refresh();
}

} // namespace call_wizard_impl
