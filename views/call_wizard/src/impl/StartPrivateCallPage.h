#pragma once

#include "impl/StartCallPage.h"

class MLabel;

namespace call_wizard_impl {

class PeerWidget;

// The other member of a private room with the video and voice call buttons; shows why
// the last dialing ended.
class StartPrivateCallPage : public StartCallPage
{
    Q_OBJECT

public:
    explicit StartPrivateCallPage(CallWizardImpl *wizard);

    void setErrorText(const QString &text);
    MLabel *errorLabel() const { return m_errorLabel; }

protected:
    bool canStartCall() const override;
    void startCall(bool withVideo) override;

private:
    PeerWidget *m_peerWidget;
    MLabel *m_errorLabel;
};

} // namespace call_wizard_impl
