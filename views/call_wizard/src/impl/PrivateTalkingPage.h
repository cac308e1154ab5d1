#pragma once

#include "impl/CallWizardPage.h"

class UserPictureWidget;

namespace call_wizard_impl {

class SelfView;
class TalkingToolBar;

// A private call: the other member's live picture filling the page, my own small picture
// in its corner and the call's tool bar at the bottom.
class PrivateTalkingPage : public CallWizardPage
{
    Q_OBJECT

public:
    PrivateTalkingPage(bool withVideo, CallWizardImpl *wizard);

    qint64 peerUserId() const { return m_peerUserId; }
    UserPictureWidget *picture() const { return m_picture; }
    SelfView *selfView() const { return m_selfView; }
    TalkingToolBar *toolBar() const { return m_toolBar; }

protected:
    bool event(QEvent *event) override;
    void handle(const CallPeersChangedModelEvent &event) override;

private:
    void relayout();

    qint64 m_peerUserId;
    UserPictureWidget *m_picture;
    SelfView *m_selfView;
    TalkingToolBar *m_toolBar;
};

} // namespace call_wizard_impl
