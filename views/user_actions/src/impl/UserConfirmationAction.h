#pragma once

#include "InteractiveAction.h"

namespace user_actions_impl {

// The actions that change one user's account after a confirmation, one row each of the
// table in UserConfirmationAction.cpp.
enum class UserConfirmationKind {
    EnableUserAdminRole,
    DisableUserAdminRole,
    SuspendUserAccount,
    ResumeUserAccount,
    DeleteUser,
};

// The base of those actions: the box follows a copy of the action's permission watcher and
// sends the request itself on Yes, with the view context as requester, so that the request
// overlay shows a refusal.
class UserConfirmationAction : public InteractiveAction
{
    Q_OBJECT

public:
    qint64 userId() const { return m_userId; }
    void onTriggered() override;

protected:
    UserConfirmationAction(UserConfirmationKind kind, qint64 userId, ViewContext *viewContext, QObject *parent);

private:
    UserConfirmationKind m_kind;
    qint64 m_userId;
};

template <UserConfirmationKind Kind>
class UserConfirmationActionOf : public UserConfirmationAction
{
public:
    UserConfirmationActionOf(qint64 userId, ViewContext *viewContext, QObject *parent)
        : UserConfirmationAction(Kind, userId, viewContext, parent)
    {
    }
};

class EnableUserAdminRoleAction final : public UserConfirmationActionOf<UserConfirmationKind::EnableUserAdminRole>
{
    using UserConfirmationActionOf::UserConfirmationActionOf;
};

class DisableUserAdminRoleAction final : public UserConfirmationActionOf<UserConfirmationKind::DisableUserAdminRole>
{
    using UserConfirmationActionOf::UserConfirmationActionOf;
};

class SuspendUserAccountAction final : public UserConfirmationActionOf<UserConfirmationKind::SuspendUserAccount>
{
    using UserConfirmationActionOf::UserConfirmationActionOf;
};

class ResumeUserAccountAction final : public UserConfirmationActionOf<UserConfirmationKind::ResumeUserAccount>
{
    using UserConfirmationActionOf::UserConfirmationActionOf;
};

class DeleteUserAction final : public UserConfirmationActionOf<UserConfirmationKind::DeleteUser>
{
    using UserConfirmationActionOf::UserConfirmationActionOf;
};

} // namespace user_actions_impl
