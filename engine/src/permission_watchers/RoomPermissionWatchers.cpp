/*
 * Decides who may create, clone, delete and moderate rooms, join or leave them, and change
 * memberships. A decision looks up what it needs through the engine, stops at the first condition
 * that fails and returns that denial, so the order of the checks settles both the reported reason
 * and what an admin is exempt from. Rules reuse each other: cloning ends in the rule for creating
 * public rooms, and adding or removing users first asks about moderation. Two watchers keep
 * arguments in fields and call refresh() once these are set; the others are static functions.
 */
#include "RoomPermissionWatchers.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "PermissionStateWatchers.h"
#include "PermissionUtil.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

#include <QDebug>

namespace {

// Shared by the delete and moderate rules, which both check the status before they look at the
// room.
const QString userStatusMustBeActive = QStringLiteral("UserStatus must be active.");
const QString onlyPublicIsAllowed = QStringLiteral("Only RoomType::Public is allowed");

// The result can be null, so callers test isNull() before they read the room's type or properties.
Room findRoom(Engine *engine, qint64 roomId)
{
    return engine->roomEngine()->findRoomByRoomId(roomId);
}

// Doubles as the membership test: a null relation means that the user is not in the room.
UserToRoomRelation findRelation(Engine *engine, qint64 userId, qint64 roomId)
{
    return engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
}

} // namespace

Permission CreatePublicRoomPermissionWatcher::rule(const PermissionWatcher *watcher)
{
    // Reads only the requester and the engine from the watcher, which is why the clone rule can
    // pass its own watcher in.
    return permissionByState(
        PermissionUtil::finalPersonalGlobalPermissions(watcher->requesterUserId(), watcher->engine())
            .canCreatePublicRoom());
}

Permission ClonePublicRoomPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 roomId)
{
    const Room room = findRoom(watcher->engine(), roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("Only Public room can be cloned"));
    // The right to create public rooms is not enough for cloning: the requester must also be in
    // the source room.
    if (findRelation(watcher->engine(), watcher->requesterUserId(), roomId).isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(watcher->requesterUserId(), roomId));
    return CreatePublicRoomPermissionWatcher::rule(watcher);
}

Permission CreatePrivateRoomPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 otherUserId)
{
    // Comes before the permission lookup, so a chat with oneself gets this reason even if the
    // requester may not create private rooms at all.
    if (otherUserId == watcher->requesterUserId())
        return Permission::denied(QStringLiteral("Private chat with yourself"));
    if (PermissionUtil::finalPersonalGlobalPermissions(watcher->requesterUserId(), watcher->engine())
            .canCreatePrivateRoom()
        != PermissionState::Granted)
        return Permission::denied();
    // With no partner chosen there is no existing room to search for, and the general permission
    // settles the answer. This has to precede the lookup, which would otherwise take -1 for a user
    // id.
    if (otherUserId == -1)
        return Permission::granted();
    const Room existing
        = watcher->engine()->roomEngine()->findPrivateRoomByUserIds(watcher->requesterUserId(), otherUserId);
    // A pair of users gets one private room. If users 5 and 8 already share one, 5 asking about 8
    // is denied with an empty reason.
    return existing.isNull() ? Permission::granted() : Permission::denied();
}

Permission DeleteRoomPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 roomId)
{
    const User requester = watcher->engine()->userEngine()->findUserByUserId(watcher->requesterUserId());
    if (requester.isNull())
        return Permission::denied(EngineError::msgUserNotFoundByUserId(watcher->requesterUserId()));
    // Stands before the admin shortcut, so an admin whose status is not Active is denied here as
    // well.
    if (requester.status() != UserStatus::Active)
        return Permission::denied(userStatusMustBeActive);
    const Room room = findRoom(watcher->engine(), roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(roomId));
    // Comes before the membership lookup, so an active admin can delete a room without being in
    // it, whatever its type.
    if (watcher->isActiveAdmin(requester))
        return Permission::granted();
    const UserToRoomRelation relation = findRelation(watcher->engine(), watcher->requesterUserId(), roomId);
    if (relation.isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(watcher->requesterUserId(), roomId));
    // Membership is enough in a private room; the moderator flag counts only in public ones.
    if (room.roomType() == RoomType::Private)
        return Permission::granted();
    if (room.roomType() == RoomType::Public) {
        if (relation.properties().isModerator())
            return Permission::granted();
        return Permission::denied(QStringLiteral("Moderator or admin rights required"));
    }
    // Reached only for a type that is neither Private nor Public. A room type added later can be
    // deleted by active admins alone until it gets a branch of its own.
    return Permission::denied(QStringLiteral("Unhandled RoomType:") + room.roomType().name());
}

Permission ModeratePublicRoomPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 roomId)
{
    const User requester = watcher->engine()->userEngine()->findUserByUserId(watcher->requesterUserId());
    if (requester.isNull())
        return Permission::denied(EngineError::msgUserNotFoundByUserId(watcher->requesterUserId()));
    if (requester.status() != UserStatus::Active)
        return Permission::denied(userStatusMustBeActive);
    const Room room = findRoom(watcher->engine(), roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(roomId));
    const UserToRoomRelation relation = findRelation(watcher->engine(), watcher->requesterUserId(), roomId);
    // Unlike in the delete rule, membership is tested before admin rank, so even an active admin
    // has to be in the room to moderate it.
    if (relation.isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(watcher->requesterUserId(), roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("The meeting room type expected."));
    if (relation.properties().isModerator() || watcher->isActiveAdmin(requester))
        return Permission::granted();
    return Permission::denied(QStringLiteral("Moderator or admin rights required"));
}

Permission CanUserSelfAddToRoomPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 roomId)
{
    const Room room = findRoom(watcher->engine(), roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(onlyPublicIsAllowed);
    // Admins are exempt from the room's own setting, but not from the checks above: the room must
    // still exist and be public.
    if (watcher->isActiveAdmin())
        return Permission::granted();
    return Permission(room.properties().canUserSelfAddToThisRoom(), QString());
}

Permission CanUserSelfRemoveFromRoomPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 roomId)
{
    const Room room = findRoom(watcher->engine(), roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(onlyPublicIsAllowed);
    // Moderators are exempt from the setting too. That the last moderator cannot leave is enforced
    // by the removal rule, which asks this one.
    if (watcher->isRoomModerator(roomId) || watcher->isActiveAdmin())
        return Permission::granted();
    return Permission(room.properties().canUserSelfRemoveFromThisRoom(), QString());
}

AddUserToPublicRoomPermissionWatcher::AddUserToPublicRoomPermissionWatcher(qint64 userId, qint64 roomId,
                                                                           qint64 requesterUserId, Engine *engine,
                                                                           bool skipUserCheck, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_skipUserCheck(skipUserCheck)
{
    // Has to follow the initialisation of all three fields, since determinePermission() reads each
    // of them.
    refresh();
}

PermissionWatcher *AddUserToPublicRoomPermissionWatcher::clone(QObject *parent) const
{
    // m_skipUserCheck is passed on as well; without it a clone could deny a user that this watcher
    // lets through.
    return new AddUserToPublicRoomPermissionWatcher(m_userId, m_roomId, requesterUserId(), engine(), m_skipUserCheck,
                                                    parent);
}

Permission AddUserToPublicRoomPermissionWatcher::determinePermission() const
{
    // Denied only when both answers are denied. Their reasons are dropped, so the caller sees an
    // empty one.
    if (ask<ModeratePublicRoomPermissionWatcher>(m_roomId).isDenied()
        && ask<CanUserSelfAddToRoomPermissionWatcher>(m_roomId).isDenied())
        return Permission::denied();
    // With m_skipUserCheck set, an unknown user id passes this step but still goes through the
    // membership check below.
    if (!m_skipUserCheck && engine()->userEngine()->findUserByUserId(m_userId).isNull())
        return Permission::denied(QStringLiteral("User is not exists"));
    const Room room = findRoom(engine(), m_roomId);
    if (room.isNull())
        return Permission::denied(QStringLiteral("Room is not exists"));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("RoomType is not Public"));
    // Here a relation that exists is the failure, which keeps a user from being added twice.
    if (!findRelation(engine(), m_userId, m_roomId).isNull())
        return Permission::denied(QStringLiteral("User is already in Room"));
    return Permission::granted();
}

Permission RemoveUserFromPublicRoomPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 userId,
                                                           qint64 roomId)
{
    const bool isSelf = userId == watcher->requesterUserId();
    // Removing someone else takes moderation rights, while removing oneself goes on to the checks
    // below. An ordinary member 5 is denied here for user 8 but not for user 5.
    if (watcher->ask<ModeratePublicRoomPermissionWatcher>(roomId).isDenied() && !isSelf)
        return Permission::denied();
    const UserToRoomRelation relation = findRelation(watcher->engine(), userId, roomId);
    if (relation.isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(userId, roomId));
    // A public room keeps at least one moderator. With moderators {7}, the size 1 is below 2 and
    // removing 7 is denied; with {7, 9} it may go on. The limit also holds for admins and for
    // moderators who leave.
    if (relation.properties().isModerator()
        && watcher->engine()->userToRoomRelationEngine()->moderatorUserIdsByRoomId(roomId).size() < 2)
        return Permission::denied(QStringLiteral("Removing last Moderator from Public Room is forbidden"));
    // Leaving depends on the self-removal rule, which also denies it in rooms that are not public.
    if (isSelf && watcher->ask<CanUserSelfRemoveFromRoomPermissionWatcher>(roomId).isDenied())
        return Permission::denied();
    return Permission::granted();
}

Permission SetPublicRoomModeratorPermissionWatcher::rule(const PermissionWatcher *watcher, qint64 roomId, qint64 userId,
                                                         bool isModerator)
{
    const UserToRoomRelation requesterRelation = findRelation(watcher->engine(), watcher->requesterUserId(), roomId);
    // The requester has to be in the room even as an admin, because this check precedes the admin
    // test.
    if (requesterRelation.isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(watcher->requesterUserId(), roomId));
    if (!watcher->isActiveAdmin() && !requesterRelation.properties().isModerator())
        return Permission::denied(QStringLiteral("Room moderator or Admin privilege required"));
    const Room room = findRoom(watcher->engine(), roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(roomId));
    if (room.roomType() == RoomType::Private)
        return Permission::denied(QStringLiteral("Cannot set moderator for private room."));
    const UserToRoomRelation target = findRelation(watcher->engine(), userId, roomId);
    if (target.isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(userId, roomId));
    if (target.properties().isModerator()) {
        // A request that would change nothing is denied, here and in the last return, so a grant
        // means that the flag really changes.
        if (isModerator)
            return Permission::denied(QStringLiteral("The target user is already moderator"));
        FlatSet<qint64> moderators = watcher->engine()->userToRoomRelationEngine()->moderatorUserIdsByRoomId(roomId);
        // Removes the user from a local set to see who would remain. With moderators {7}, revoking
        // 7 leaves it empty and is denied; with {7, 9}, 9 remains and the request is granted.
        moderators.remove(userId);
        if (moderators.isEmpty())
            return Permission::denied(QStringLiteral("Cannot disable the last moderator in this room."));
        return Permission::granted();
    }
    if (isModerator)
        return Permission::granted();
    return Permission::denied(QStringLiteral("The target user is already not moderator"));
}

SetRoomPinnedOrArchivedOrMutedPermissionWatcher::SetRoomPinnedOrArchivedOrMutedPermissionWatcher(
    qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
{
    refresh();
}

PermissionWatcher *SetRoomPinnedOrArchivedOrMutedPermissionWatcher::clone(QObject *parent) const
{
    return new SetRoomPinnedOrArchivedOrMutedPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission SetRoomPinnedOrArchivedOrMutedPermissionWatcher::determinePermission() const
{
    if (findRoom(engine(), m_roomId).isNull()) {
        // A missing room or membership is reported in the log, while the denial itself carries an
        // empty reason. This runs on each evaluation, including the one started by the
        // constructor.
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(m_roomId);
        return Permission::denied();
    }
    if (findRelation(engine(), requesterUserId(), m_roomId).isNull()) {
        qCritical().noquote() << EngineError::msgUserToRoomRelationNotFound(requesterUserId(), m_roomId);
        return Permission::denied();
    }
    // Membership alone suffices, with no need for moderator or admin rank.
    return Permission::granted();
}

void SetRoomPinnedOrArchivedOrMutedPermissionWatcher::onEngineEvent(const EngineEvent &event)
{
    // The type is compared first because the cast is unchecked: only an event of this type may be
    // read as UserToRoomRelationUpdatedEngineEvent.
    if (event.type() == EngineEventType::UserToRoomRelationUpdated
        && static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).roomId() == m_roomId)
        refresh();
}
