#pragma once

#include "InteractiveAction.h"

namespace client_server_protocol {
class Response;
}

namespace user_actions_impl {

// Resets another user's password after a confirmation: the server sets a temporary
// password that the user must change after logging in with it, and the administrator is
// shown a login link carrying it.
class ForceUserToChangeItsPasswordAction : public InteractiveAction
{
    Q_OBJECT

public:
    ForceUserToChangeItsPasswordAction(qint64 userId, ViewContext *viewContext, QObject *parent);
    void onTriggered() override;

public slots:
    void onConfirmed();
    void onResponse(const client_server_protocol::Response &response);

private:
    qint64 m_userId;
};

} // namespace user_actions_impl
