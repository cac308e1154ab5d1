/*
 * Decides whether a requester may act as administrator, see or change a user, or call the members
 * of a room. A constructor stores what the question is about and ends with refresh(); clone()
 * hands the same values to a new watcher under another parent; determinePermission() works out the
 * answer from the engine's current data and stores nothing. The checks in it run from top to
 * bottom and the first that matches returns, so their order settles both the answer and the text
 * that goes with a denial.
 */
#include "UserPermissionWatchers.h"

#include "Engine.h"
#include "EngineError.h"
#include "PermissionUtil.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationSet.h"

AdminActionPermissionWatcher::AdminActionPermissionWatcher(qint64 requesterUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
{
    // Called in the constructor body because virtual calls made while the base part is being built
    // don't reach this class's overrides, and a derived class's members aren't initialised by
    // then. The other constructors here end the same way.
    refresh();
}

PermissionWatcher *AdminActionPermissionWatcher::clone(QObject *parent) const
{
    // The copy goes through the ordinary constructor, so refresh() runs for it as well and only
    // the arguments are carried over.
    return new AdminActionPermissionWatcher(requesterUserId(), engine(), parent);
}

Permission AdminActionPermissionWatcher::determinePermission() const
{
    return isActiveAdmin() ? Permission::granted() : Permission::denied(QStringLiteral("Admin rights required"));
}

CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher::CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher(
    qint64 requesterUserId, qint64 targetUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_targetUserId(targetUserId)
{
    refresh();
}

PermissionWatcher *CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher::clone(QObject *parent) const
{
    // Both ids are qint64, so swapped arguments would still compile. The requester goes first
    // here, while the watchers based on UserTargetPermissionWatcher take the target first.
    return new CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher(requesterUserId(), m_targetUserId, engine(),
                                                                         parent);
}

Permission CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher::determinePermission() const
{
    // Must come before the permission is read: users see their own details even when they may not
    // see those of others.
    if (m_targetUserId == requesterUserId())
        return Permission::granted();
    // The target plays no further part, so the requester's global permission gives one answer for
    // all other users.
    return permissionByState(PermissionUtil::finalPersonalGlobalPermissions(requesterUserId(), engine())
                                 .canSeeOtherUsersPropertiesPersonalDetails());
}

CanRenewWebApiAccessTokenPermissionWatcher::CanRenewWebApiAccessTokenPermissionWatcher(qint64 targetUserId,
                                                                                       qint64 requesterUserId,
                                                                                       Engine *engine, QObject *parent)
    : UserTargetPermissionWatcher(targetUserId, requesterUserId, engine, parent)
{
    refresh();
}

PermissionWatcher *CanRenewWebApiAccessTokenPermissionWatcher::clone(QObject *parent) const
{
    return new CanRenewWebApiAccessTokenPermissionWatcher(targetUserId(), requesterUserId(), engine(), parent);
}

Permission CanRenewWebApiAccessTokenPermissionWatcher::determinePermission() const
{
    // Checked first so that admins renewing their own token don't depend on the personal
    // permission below.
    if (isActiveAdmin())
        return Permission::granted();
    // The personal permission covers the own token only. A non-admin asking about somebody else
    // falls through to the denial, whatever that permission says.
    if (targetUserId() == requesterUserId())
        return permissionByState(
            PermissionUtil::finalPersonalGlobalPermissions(requesterUserId(), engine()).canRenewWebApiAccessToken());
    return Permission::denied();
}

ForceUserToChangeItsPasswordPermissionWatcher::ForceUserToChangeItsPasswordPermissionWatcher(qint64 targetUserId,
                                                                                             qint64 requesterUserId,
                                                                                             Engine *engine,
                                                                                             QObject *parent)
    : UserTargetPermissionWatcher(targetUserId, requesterUserId, engine, parent)
{
    refresh();
}

PermissionWatcher *ForceUserToChangeItsPasswordPermissionWatcher::clone(QObject *parent) const
{
    return new ForceUserToChangeItsPasswordPermissionWatcher(targetUserId(), requesterUserId(), engine(), parent);
}

Permission ForceUserToChangeItsPasswordPermissionWatcher::determinePermission() const
{
    // Both conditions must hold: admin 4 asking about user 2 is granted, admin 4 asking about 4 is
    // denied, and so is non-admin 2 asking about 1. The text is empty in each case.
    return Permission(isActiveAdmin() && targetUserId() != requesterUserId(), QString());
}

SetUserPasswordPermissionWatcher::SetUserPasswordPermissionWatcher(qint64 targetUserId, qint64 requesterUserId,
                                                                   Engine *engine, QObject *parent)
    : UserTargetPermissionWatcher(targetUserId, requesterUserId, engine, parent)
{
    refresh();
}

PermissionWatcher *SetUserPasswordPermissionWatcher::clone(QObject *parent) const
{
    return new SetUserPasswordPermissionWatcher(targetUserId(), requesterUserId(), engine(), parent);
}

Permission SetUserPasswordPermissionWatcher::determinePermission() const
{
    // Admins pass for any target, themselves included, before canChangePassword is looked at.
    if (isActiveAdmin())
        return Permission::granted();
    if (targetUserId() != requesterUserId())
        return Permission::denied();
    // From here on requester and target are the same user, so this lookup serves for both.
    const User user = engine()->userEngine()->findUserByUserId(requesterUserId());
    if (user.isNull())
        return Permission::denied();
    // Has to stand before the canChangePassword check: a user who must choose a new password but
    // lacks that permission would otherwise be refused the very change demanded of them.
    if (user.properties().isUserForcedToChangeItsPassword())
        return Permission::granted();
    return permissionByState(
        PermissionUtil::finalPersonalGlobalPermissions(requesterUserId(), engine()).canChangePassword());
}

UpdateUserProfilePermissionWatcher::UpdateUserProfilePermissionWatcher(qint64 targetUserId, qint64 requesterUserId,
                                                                       Engine *engine, QObject *parent)
    : UserTargetPermissionWatcher(targetUserId, requesterUserId, engine, parent)
{
    refresh();
}

PermissionWatcher *UpdateUserProfilePermissionWatcher::clone(QObject *parent) const
{
    return new UpdateUserProfilePermissionWatcher(targetUserId(), requesterUserId(), engine(), parent);
}

Permission UpdateUserProfilePermissionWatcher::determinePermission() const
{
    // The target's state is examined before the question of who is asking, so a missing target or
    // one being deleted is refused to admins and to the target itself as well.
    const User target = engine()->userEngine()->findUserByUserId(targetUserId());
    if (target.isNull())
        return Permission::denied(EngineError::msgUserNotFoundByUserId(targetUserId()));
    if (target.status() == UserStatus::DeletionInProgress)
        return Permission::denied(QStringLiteral("User deletion is in progress."));
    if (targetUserId() == requesterUserId() || isActiveAdmin())
        return Permission::granted();
    return Permission::denied();
}

SetUserAdminRolePermissionWatcher::SetUserAdminRolePermissionWatcher(qint64 targetUserId, qint64 requesterUserId,
                                                                     bool isAdmin, Engine *engine, QObject *parent)
    : UserTargetPermissionWatcher(targetUserId, requesterUserId, engine, parent)
    , m_isAdmin(isAdmin)
{
    refresh();
}

PermissionWatcher *SetUserAdminRolePermissionWatcher::clone(QObject *parent) const
{
    return new SetUserAdminRolePermissionWatcher(targetUserId(), requesterUserId(), m_isAdmin, engine(), parent);
}

Permission SetUserAdminRolePermissionWatcher::determinePermission() const
{
    // Checked before the target is looked up, so a non-admin gets the same bare denial whether or
    // not the target exists.
    if (!isActiveAdmin())
        return Permission::denied();
    // Only admins get this far, so in practice this stops them from giving up their own role.
    if (targetUserId() == requesterUserId())
        return Permission::denied(QStringLiteral("You can't enable or disable the admin role for yourself."));
    const User target = engine()->userEngine()->findUserByUserId(targetUserId());
    if (target.isNull())
        return Permission::denied(EngineError::msgUserNotFoundByUserId(targetUserId()));
    // A request that would change nothing is denied. With m_isAdmin true, a target who is admin
    // gets the first text, while one who is not goes on to be granted.
    if (m_isAdmin == target.isAdmin())
        return Permission::denied(m_isAdmin ? QStringLiteral("The user already is admin")
                                            : QStringLiteral("The user already is not admin"));
    return Permission::granted();
}

SetUserStatusPermissionWatcher::SetUserStatusPermissionWatcher(qint64 targetUserId,
                                                               const QList<UserStatus> &allowedCurrentStatuses,
                                                               const UserStatus &newStatus, qint64 requesterUserId,
                                                               Engine *engine, QObject *parent)
    : UserTargetPermissionWatcher(targetUserId, requesterUserId, engine, parent)
    , m_allowedCurrentStatuses(allowedCurrentStatuses)
    , m_newStatus(newStatus)
{
    refresh();
}

PermissionWatcher *SetUserStatusPermissionWatcher::clone(QObject *parent) const
{
    return new SetUserStatusPermissionWatcher(targetUserId(), m_allowedCurrentStatuses, m_newStatus,
                                              requesterUserId(), engine(), parent);
}

Permission SetUserStatusPermissionWatcher::determinePermission() const
{
    if (!isActiveAdmin())
        return Permission::denied();
    if (targetUserId() == requesterUserId())
        return Permission::denied(QStringLiteral("You can't set user status for yourself."));
    const User target = engine()->userEngine()->findUserByUserId(targetUserId());
    if (target.isNull())
        return Permission::denied(EngineError::msgUserNotFoundByUserId(targetUserId()));
    // The caller's list is the first of two status checks. An empty list contains no status and
    // therefore denies every target.
    if (!m_allowedCurrentStatuses.contains(target.status()))
        return Permission::denied(QStringLiteral("Wrong current UserStatus: ") + target.status().name());
    // Being in the list is not enough, since the target's current status must also allow the step
    // to the new one. A target in a listed status that has no such step ends in the denial below,
    // which names the user and both statuses.
    if (target.status().isTransitionAllowed(m_newStatus.value()))
        return Permission::granted();
    return Permission::denied(QStringLiteral("Wrong user status transition for user ") + target.displayName()
                              + QStringLiteral(": from ") + target.status().name() + QStringLiteral(" to ")
                              + m_newStatus.name());
}

CanCallPermissionWatcher::CanCallPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                                   QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
{
    refresh();
}

PermissionWatcher *CanCallPermissionWatcher::clone(QObject *parent) const
{
    return new CanCallPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission CanCallPermissionWatcher::determinePermission() const
{
    // Both permissions must be exactly Granted; any other state counts as unable. Requester and
    // other members are measured by this same test.
    const auto canListenAndTalk = [this](qint64 userId) {
        const RoomPermissions permissions = PermissionUtil::finalPersonalRoomPermissions(userId, m_roomId, engine());
        return permissions.canIntercomListen() == PermissionState::Granted
            && permissions.canIntercomTalk() == PermissionState::Granted;
    };
    if (!canListenAndTalk(requesterUserId()))
        return Permission::denied();
    const Room room = engine()->roomEngine()->findRoomByRoomId(m_roomId);
    if (room.isNull())
        return Permission::denied();
    // In a public room the requester's own permissions are enough, and the other members are not
    // examined.
    if (room.roomType() == RoomType::Public)
        return Permission::granted();
    // In any other room a single member without both permissions blocks the call. With members 1,
    // 2 and 3 and requester 1, the result is denied if 3 can't talk, even though 2 can do both.
    for (const UserToRoomRelation &relation :
         engine()->userToRoomRelationEngine()->userToRoomRelationsByRoomId(m_roomId)) {
        // The requester has already passed the test above. If there is no other member, nothing is
        // left to refuse and the call is granted.
        if (relation.userId() != requesterUserId() && !canListenAndTalk(relation.userId()))
            return Permission::denied();
    }
    return Permission::granted();
}
