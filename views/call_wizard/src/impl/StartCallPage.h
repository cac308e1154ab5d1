#pragma once

#include "impl/CallWizardPage.h"

class MButton;
class QVBoxLayout;

namespace call_wizard_impl {

class StartCallButton;

// The base of the pages that start a call: the page's own content above a row of the video,
// voice and close buttons; the start buttons are enabled while the page can call someone.
class StartCallPage : public CallWizardPage
{
    Q_OBJECT

public:
    StartCallButton *videoButton() const { return m_videoButton; }
    StartCallButton *voiceButton() const { return m_voiceButton; }
    MButton *closeButton() const { return m_closeButton; }

protected:
    explicit StartCallPage(CallWizardImpl *wizard);

    // The page's vertical layout (margins 4 dip, spacing 0), empty until the page adds its
    // content; then addButtonRow() ends it.
    QVBoxLayout *pageLayout() const { return m_layout; }
    // Adds the button row below the content, connects the buttons and enables them; the
    // last step of a page's constructor.
    void addButtonRow();
    void adjustControls();

    virtual bool canStartCall() const = 0;
    virtual void startCall(bool withVideo) = 0;

private:
    StartCallButton *m_videoButton;
    StartCallButton *m_voiceButton;
    MButton *m_closeButton;
    QVBoxLayout *m_layout;
};

} // namespace call_wizard_impl
