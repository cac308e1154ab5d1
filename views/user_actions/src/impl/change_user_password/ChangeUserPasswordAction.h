#pragma once

#include "InteractiveAction.h"

namespace user_actions_impl {

// Sets a user's password: an administrator for anyone, a user for himself while he may.
class ChangeUserPasswordAction : public InteractiveAction
{
    Q_OBJECT

public:
    ChangeUserPasswordAction(qint64 userId, ViewContext *viewContext, QObject *parent);
    void onTriggered() override;

private:
    qint64 m_userId;
};

} // namespace user_actions_impl
