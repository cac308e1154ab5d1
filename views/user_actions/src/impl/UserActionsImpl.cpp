/*
 * Gathers the actions on one user into a set that is shared within a view context. Callers ask
 * instance(), which finds the set by an object name built from the user id or creates it on first
 * use. The constructor makes all the actions at once, and they live and die with the set. A
 * watcher on the user schedules the set's deletion when the user is deleted, so a pointer to the
 * set or its actions must not be kept beyond that.
 */
#include "impl/UserActionsImpl.h"

#include "impl/CancelUserDeletionAction.h"
#include "impl/CopyUserLinkAction.h"
#include "impl/UserConfirmationAction.h"
#include "impl/change_user_name/ChangeUserNameAction.h"
#include "impl/change_user_password/ChangeUserPasswordAction.h"
#include "impl/force_change_its_password/ForceUserToChangeItsPasswordAction.h"
#include "impl/user_picture/EditUserPictureAction.h"
#include "impl/user_picture/SaveUserPictureAction.h"
#include "impl/user_profile/OpenUserProfileAction.h"
#include "impl/web_api_access_token/WebApiAccessTokenAction.h"

#include "Model.h"
#include "ViewContext.h"
#include "entity_watchers/EntityWatchers.h"
#include "prime/StringUtil.h"

namespace user_actions_impl {

namespace {

// Builds the key of the lookup: a class name cut from the signature text, then the decimal id, so
// users 42 and 43 get names that differ only in their ending. The constructor and instance() must
// both use it, or instance() would never find an existing set and would create another on each
// call.
QString objectNameOf(qint64 userId)
{
    // Static, so the signature text is parsed once and later calls only append the id.
    static const QString className = StringUtil::fullClassNameFromFullMethodName(QStringLiteral(
        "static user_actions_impl::UserActionsImpl* user_actions_impl::UserActionsImpl::instance(qint64, ViewContext*)"));
    return className + QString::number(userId);
}

} // namespace

// Each action gets this set as its parent, so no destructor has to delete them.
UserActionsImpl::UserActionsImpl(qint64 userId, ViewContext *viewContext)
    : UserActions(viewContext)
    , m_userId(userId)
    , m_openUserProfileAction(new OpenUserProfileAction(userId, viewContext, this))
    , m_editUserPictureAction(new EditUserPictureAction(userId, viewContext, this))
    , m_saveUserPictureAction(new SaveUserPictureAction(userId, viewContext, this))
    , m_changeUserNameAction(new ChangeUserNameAction(userId, viewContext, this))
    , m_changeUserPasswordAction(new ChangeUserPasswordAction(userId, viewContext, this))
    , m_forceUserToChangeItsPasswordAction(new ForceUserToChangeItsPasswordAction(userId, viewContext, this))
    , m_suspendUserAccountAction(new SuspendUserAccountAction(userId, viewContext, this))
    , m_resumeUserAccountAction(new ResumeUserAccountAction(userId, viewContext, this))
    , m_enableUserAdminRoleAction(new EnableUserAdminRoleAction(userId, viewContext, this))
    , m_disableUserAdminRoleAction(new DisableUserAdminRoleAction(userId, viewContext, this))
    , m_deleteUserAction(new DeleteUserAction(userId, viewContext, this))
    , m_cancelUserDeletionAction(new CancelUserDeletionAction(userId, viewContext, this))
    , m_webApiAccessTokenAction(new WebApiAccessTokenAction(userId, viewContext, this))
    , m_copyUserLinkAction(new CopyUserLinkAction(userId, viewContext, this))
{
    setObjectName(objectNameOf(userId));
    auto *userWatcher = new UserWatcher(userId, viewContext->model()->engine(), this);
    // Deletion waits for the event loop because the signal comes from a child of this set;
    // deleting at once would destroy the sender while it is still emitting.
    connect(userWatcher, &UserWatcher::userDeleted, this, &QObject::deleteLater);
}

UserActionsImpl *UserActionsImpl::instance(qint64 userId, ViewContext *viewContext)
{
    // Matches both type and name, and only among direct children, so a set nested deeper under the
    // view context is not picked up. Another view context has its own set for the same user.
    if (auto *found = viewContext->findChild<UserActionsImpl *>(objectNameOf(userId), Qt::FindDirectChildrenOnly))
        return found;
    return new UserActionsImpl(userId, viewContext);
}

QAction *UserActionsImpl::openUserProfileAction() const
{
    return m_openUserProfileAction;
}

QAction *UserActionsImpl::editUserPictureAction() const
{
    return m_editUserPictureAction;
}

QAction *UserActionsImpl::copyUserLinkAction() const
{
    return m_copyUserLinkAction;
}

QList<QAction *> UserActionsImpl::userAccountSettingsActions() const
{
    // The order here is the order callers receive. Opening the profile and copying the link are
    // left out, having accessors of their own, so twelve of the fourteen actions are listed; a new
    // account action has to be added here as well as in the constructor.
    return {m_editUserPictureAction,      m_saveUserPictureAction,    m_changeUserNameAction,
            m_changeUserPasswordAction,   m_forceUserToChangeItsPasswordAction, m_webApiAccessTokenAction,
            m_suspendUserAccountAction,   m_resumeUserAccountAction,  m_enableUserAdminRoleAction,
            m_disableUserAdminRoleAction, m_deleteUserAction,         m_cancelUserDeletionAction};
}

} // namespace user_actions_impl
