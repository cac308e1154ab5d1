#pragma once

#include "impl/CancelDialingButton.h"
#include "impl/TalkingToolBar.h"
#include "impl/CallWizardPage.h"
#include "prime/FlatSet.h"

#include <QPointer>

class InRoomUserPane;

namespace call_wizard_impl {


// A group call I started: the members with intercom on and the callees, the cancel button
// while dialing, then the call's tool bar once somebody answered.
class OutgoingGroupTalkingPage : public CallWizardPage
{
    Q_OBJECT

public:
    enum Dialing {
        StartDialing,
        // A wizard reopened during the dialing shows it without dialing again.
        ShowRunningDialing,
    };

    OutgoingGroupTalkingPage(const FlatSet<qint64> &calleeUserIds, bool withVideo, CallWizardImpl *wizard,
                             Dialing dialing = StartDialing);

    const FlatSet<qint64> &calleeUserIds() const { return m_calleeUserIds; }
    bool withVideo() const { return m_withVideo; }
    InRoomUserPane *memberPane() const { return m_memberPane; }
    CancelDialingButton *cancelButton() const { return m_cancelButton; }
    TalkingToolBar *toolBar() const { return m_toolBar; }

protected:
    void handle(const CallPeersChangedModelEvent &event) override;

private:
    void relayout();
    void cancel();
    void switchToTalkingMode();

    FlatSet<qint64> m_calleeUserIds;
    bool m_withVideo;
    InRoomUserPane *m_memberPane;
    QPointer<CancelDialingButton> m_cancelButton;
    QPointer<TalkingToolBar> m_toolBar;
};

} // namespace call_wizard_impl
