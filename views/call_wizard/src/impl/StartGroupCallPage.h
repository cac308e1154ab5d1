#pragma once

#include "impl/CallWizardPage.h"
#include "prime/FlatSet.h"

class MButton;

namespace call_wizard_impl {

class GroupCalleesWidget;
class StartCallButton;

// The callee chooser of a group room with the video and voice call buttons.
class StartGroupCallPage : public CallWizardPage
{
    Q_OBJECT

public:
    explicit StartGroupCallPage(CallWizardImpl *wizard);

    // The selected users that can be called now.
    FlatSet<qint64> calleeUserIds() const;

    GroupCalleesWidget *calleesWidget() const { return m_callees; }
    StartCallButton *videoButton() const { return m_videoButton; }
    StartCallButton *voiceButton() const { return m_voiceButton; }
    MButton *closeButton() const { return m_closeButton; }

private:
    void adjustControls();
    void startCall(bool withVideo);

    GroupCalleesWidget *m_callees;
    StartCallButton *m_videoButton;
    StartCallButton *m_voiceButton;
    MButton *m_closeButton;
};

} // namespace call_wizard_impl
