#pragma once

#include "impl/UserConfirmationAction.h"

namespace user_actions_impl {

// Admin role for a user who lacks it; the box needs the pre-confirmation tick.
class EnableUserAdminRoleAction : public UserConfirmationAction
{
    Q_OBJECT

public:
    EnableUserAdminRoleAction(qint64 userId, ViewContext *viewContext, QObject *parent);

protected:
    QString confirmationTitle() const override;
    QString confirmationText(const User &user) const override;
    int boxOptions() const override;
    std::unique_ptr<client_server_protocol::Request> createRequest() const override;
};

} // namespace user_actions_impl
