#pragma once

#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "impl/CallWizardPage.h"

#include <QPointer>

class CallStateTimeoutCountdown;

namespace call_wizard_impl {

class PeerWidget;

// The wizard's caller is calling me: the caller's pulsing picture with decline and accept
// buttons; once the ringing ended, why, and a close button.
class IncomingDialingPage : public CallWizardPage
{
    Q_OBJECT

public:
    explicit IncomingDialingPage(CallWizardImpl *wizard);

    PeerWidget *peerWidget() const { return m_peerWidget; }
    MLabel *errorLabel() const { return m_errorLabel; }
    MButton *declineButton() const { return m_declineButton; }
    MButton *acceptButton() const { return m_acceptButton; }
    MButton *closeButton() const { return m_closeButton; }

protected:
    void handle(const CallPeersChangedModelEvent &event) override;

private:
    void refresh();
    void relayout(bool ringing);
    void decline();
    void accept();

    PeerWidget *m_peerWidget;
    CallStateTimeoutCountdown *m_countdown;
    QPointer<MLabel> m_errorLabel;
    QPointer<MButton> m_declineButton;
    QPointer<MButton> m_acceptButton;
    QPointer<MButton> m_closeButton;
};

} // namespace call_wizard_impl
