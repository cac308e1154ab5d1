#pragma once

#include "impl/CallWizardPage.h"

class CallStateTimeoutCountdown;

namespace call_wizard_impl {

class CancelDialingButton;
class PeerWidget;

// I am dialing the other member of a private room: the callee, "Dialing...", the cancel
// button and the time left until the callee's dialing times out.
class PrivateOutgoingDialingPage : public CallWizardPage
{
    Q_OBJECT

public:
    enum Dialing {
        StartDialing,
        // A wizard reopened during the dialing shows it without dialing again.
        ShowRunningDialing,
    };

    PrivateOutgoingDialingPage(bool withVideo, CallWizardImpl *wizard, Dialing dialing = StartDialing);

    qint64 calleeUserId() const { return m_calleeUserId; }
    bool withVideo() const { return m_withVideo; }
    CancelDialingButton *cancelButton() const { return m_cancelButton; }

protected:
    void handle(const CallPeersChangedModelEvent &event) override;

private:
    void cancel();

    bool m_withVideo;
    qint64 m_calleeUserId;
    CancelDialingButton *m_cancelButton;
};

} // namespace call_wizard_impl
