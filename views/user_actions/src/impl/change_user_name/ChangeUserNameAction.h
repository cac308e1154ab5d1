#pragma once

#include "InteractiveAction.h"

namespace user_actions_impl {

// Renames a user; offered to active administrators only, on every user.
class ChangeUserNameAction : public InteractiveAction
{
    Q_OBJECT

public:
    ChangeUserNameAction(qint64 userId, ViewContext *viewContext, QObject *parent);
    void onTriggered() override;

private:
    qint64 m_userId;
};

} // namespace user_actions_impl
