#pragma once

#include "impl/CallWizardPage.h"

class MButton;
class MLabel;

namespace call_wizard_impl {

class PeerWidget;
class StartCallButton;

// The other member of a private room with the video and voice call buttons; shows why
// the last dialing ended.
class StartPrivateCallPage : public CallWizardPage
{
    Q_OBJECT

public:
    explicit StartPrivateCallPage(CallWizardImpl *wizard);

    void setErrorText(const QString &text);
    MLabel *errorLabel() const { return m_errorLabel; }
    StartCallButton *videoButton() const { return m_videoButton; }
    StartCallButton *voiceButton() const { return m_voiceButton; }
    MButton *closeButton() const { return m_closeButton; }

private:
    void adjustControls();
    void startCall(bool withVideo);

    PeerWidget *m_peerWidget;
    MLabel *m_errorLabel;
    StartCallButton *m_videoButton;
    StartCallButton *m_voiceButton;
    MButton *m_closeButton;
};

} // namespace call_wizard_impl
