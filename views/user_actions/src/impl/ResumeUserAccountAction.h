/*
 * Binds the resuming of one user id to its own title, question, box options and request.
 */
#pragma once

#include "impl/UserConfirmationAction.h"

namespace user_actions_impl {

// Makes a suspended account active again.
class ResumeUserAccountAction : public UserConfirmationAction
{
    Q_OBJECT

public:
    ResumeUserAccountAction(qint64 userId, ViewContext *viewContext, QObject *parent);

protected:
    QString confirmationTitle() const override;
    QString confirmationText(const User &user) const override;
    int boxOptions() const override;
    // Builds a new request on each call and hands its ownership to the caller.
    std::unique_ptr<client_server_protocol::Request> createRequest() const override;
};

} // namespace user_actions_impl
