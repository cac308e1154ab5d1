#pragma once

#include "impl/UserConfirmationAction.h"

namespace user_actions_impl {

// Takes the admin role from a user who has it.
class DisableUserAdminRoleAction : public UserConfirmationAction
{
    Q_OBJECT

public:
    DisableUserAdminRoleAction(qint64 userId, ViewContext *viewContext, QObject *parent);

protected:
    QString confirmationTitle() const override;
    QString confirmationText(const User &user) const override;
    int boxOptions() const override;
    std::unique_ptr<client_server_protocol::Request> createRequest() const override;
};

} // namespace user_actions_impl
