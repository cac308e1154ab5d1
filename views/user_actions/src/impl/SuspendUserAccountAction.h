/*
 * Binds the suspending of one user id to its own title, question, box options and request.
 */
#pragma once

#include "impl/UserConfirmationAction.h"

namespace user_actions_impl {

// Suspends an active account.
class SuspendUserAccountAction : public UserConfirmationAction
{
    Q_OBJECT

public:
    SuspendUserAccountAction(qint64 userId, ViewContext *viewContext, QObject *parent);

protected:
    QString confirmationTitle() const override;
    QString confirmationText(const User &user) const override;
    int boxOptions() const override;
    // Builds a new request on each call and hands its ownership to the caller.
    std::unique_ptr<client_server_protocol::Request> createRequest() const override;
};

} // namespace user_actions_impl
