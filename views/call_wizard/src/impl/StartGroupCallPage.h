#pragma once

#include "impl/StartCallPage.h"
#include "prime/FlatSet.h"

namespace call_wizard_impl {

class GroupCalleesWidget;

// The callee chooser of a group room with the video and voice call buttons.
class StartGroupCallPage : public StartCallPage
{
    Q_OBJECT

public:
    explicit StartGroupCallPage(CallWizardImpl *wizard);

    // The selected users that can be called now.
    FlatSet<qint64> calleeUserIds() const;

    GroupCalleesWidget *calleesWidget() const { return m_callees; }

protected:
    bool canStartCall() const override;
    void startCall(bool withVideo) override;

private:
    GroupCalleesWidget *m_callees;
};

} // namespace call_wizard_impl
