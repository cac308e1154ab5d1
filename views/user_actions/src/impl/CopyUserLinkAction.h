#pragma once

#include "InteractiveAction.h"

namespace user_actions_impl {

// Puts the in-app link of the user on the clipboard and says so in a toast.
class CopyUserLinkAction : public InteractiveAction
{
    Q_OBJECT

public:
    CopyUserLinkAction(qint64 userId, ViewContext *viewContext, QObject *parent);
    void onTriggered() override;

private:
    qint64 m_userId;
};

} // namespace user_actions_impl
