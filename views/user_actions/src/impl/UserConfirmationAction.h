#pragma once

#include "InteractiveAction.h"

#include <memory>

class User;

namespace client_server_protocol {
class Request;
}

namespace user_actions_impl {

// The base of the actions that change one user's account after a confirmation: the box
// follows a copy of the action's permission watcher and sends the request itself on Yes,
// with the view context as requester, so that the request overlay shows a refusal.
class UserConfirmationAction : public InteractiveAction
{
    Q_OBJECT

public:
    enum BoxOption {
        NoOption = 0,
        PreConfirmation = 1,
        Destructive = 2,
        AccentUser = 4,
        // The text is HTML, with the name escaped; otherwise it shows as written.
        RichText = 8,
    };

    qint64 userId() const { return m_userId; }
    void onTriggered() override;

protected:
    UserConfirmationAction(qint64 userId, const SvgIcon &icon, const QString &text, ViewContext *viewContext,
                           QObject *parent);

    virtual QString confirmationTitle() const = 0;
    virtual QString confirmationText(const User &user) const = 0;
    virtual int boxOptions() const { return NoOption; }
    virtual std::unique_ptr<client_server_protocol::Request> createRequest() const = 0;

private:
    qint64 m_userId;
};

} // namespace user_actions_impl
