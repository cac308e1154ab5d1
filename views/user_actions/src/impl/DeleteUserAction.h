#pragma once

#include "impl/UserConfirmationAction.h"

namespace user_actions_impl {

// Starts the deletion of an account; the user stays accented while the box asks.
class DeleteUserAction : public UserConfirmationAction
{
    Q_OBJECT

public:
    DeleteUserAction(qint64 userId, ViewContext *viewContext, QObject *parent);

protected:
    QString confirmationTitle() const override;
    QString confirmationText(const User &user) const override;
    int boxOptions() const override;
    std::unique_ptr<client_server_protocol::Request> createRequest() const override;
};

} // namespace user_actions_impl
