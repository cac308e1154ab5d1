/*
 * Declares the per-user action set behind the UserActions interface. Callers get it through
 * instance() and see its members as plain QAction pointers, while the concrete action classes stay
 * in the source file.
 */
#pragma once

#include "UserActions.h"

// A forward declaration is enough for the pointers below; the source file needs the full types to
// convert them to QAction.
class InteractiveAction;
class ViewContext;

namespace user_actions_impl {

// The fourteen actions on one user, children of the set, which is a child of the view
// context named after the user id.
class UserActionsImpl : public UserActions
{
    Q_OBJECT

public:
    // Creates a new set without looking for an existing one; use instance() to share the set of a
    // user.
    UserActionsImpl(qint64 userId, ViewContext *viewContext);
    static UserActionsImpl *instance(qint64 userId, ViewContext *viewContext);

    qint64 userId() const { return m_userId; }
    QAction *openUserProfileAction() const override;
    QAction *editUserPictureAction() const override;
    QAction *copyUserLinkAction() const override;
    QList<QAction *> userAccountSettingsActions() const override;

private:
    qint64 m_userId;
    // These pointers do not own: the QObject parent deletes the actions, and they stay unchanged
    // for the life of the set.
    InteractiveAction *m_openUserProfileAction;
    InteractiveAction *m_editUserPictureAction;
    InteractiveAction *m_saveUserPictureAction;
    InteractiveAction *m_changeUserNameAction;
    InteractiveAction *m_changeUserPasswordAction;
    InteractiveAction *m_forceUserToChangeItsPasswordAction;
    InteractiveAction *m_suspendUserAccountAction;
    InteractiveAction *m_resumeUserAccountAction;
    InteractiveAction *m_enableUserAdminRoleAction;
    InteractiveAction *m_disableUserAdminRoleAction;
    InteractiveAction *m_deleteUserAction;
    InteractiveAction *m_cancelUserDeletionAction;
    InteractiveAction *m_webApiAccessTokenAction;
    InteractiveAction *m_copyUserLinkAction;
};

} // namespace user_actions_impl
