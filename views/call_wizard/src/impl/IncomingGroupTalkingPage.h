#pragma once

#include "impl/CallWizardPage.h"

class InRoomUserPane;

namespace call_wizard_impl {

class TalkingToolBar;

// A group call I am on: the members with intercom on and the call's tool bar.
class IncomingGroupTalkingPage : public CallWizardPage
{
    Q_OBJECT

public:
    explicit IncomingGroupTalkingPage(CallWizardImpl *wizard);

    InRoomUserPane *memberPane() const { return m_memberPane; }
    TalkingToolBar *toolBar() const { return m_toolBar; }

protected:
    void handle(const CallPeersChangedModelEvent &event) override;

private:
    InRoomUserPane *m_memberPane;
    TalkingToolBar *m_toolBar;
};

} // namespace call_wizard_impl
