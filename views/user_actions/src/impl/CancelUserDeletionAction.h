#pragma once

#include "InteractiveAction.h"

namespace user_actions_impl {

// Brings an account whose deletion is in progress back to Suspended, without asking.
class CancelUserDeletionAction : public InteractiveAction
{
    Q_OBJECT

public:
    CancelUserDeletionAction(qint64 userId, ViewContext *viewContext, QObject *parent);
    void onTriggered() override;

private:
    qint64 m_userId;
};

} // namespace user_actions_impl
