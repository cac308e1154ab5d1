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

const QString userStatusMustBeActive = QStringLiteral("UserStatus must be active.");
const QString onlyPublicIsAllowed = QStringLiteral("Only RoomType::Public is allowed");

Room findRoom(Engine *engine, qint64 roomId)
{
    return engine->roomEngine()->findRoomByRoomId(roomId);
}

UserToRoomRelation findRelation(Engine *engine, qint64 userId, qint64 roomId)
{
    return engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
}

} // namespace

CreatePublicRoomPermissionWatcher::CreatePublicRoomPermissionWatcher(qint64 requesterUserId, Engine *engine,
                                                                     QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
{
    refresh();
}

PermissionWatcher *CreatePublicRoomPermissionWatcher::clone(QObject *parent) const
{
    return new CreatePublicRoomPermissionWatcher(requesterUserId(), engine(), parent);
}

Permission CreatePublicRoomPermissionWatcher::determinePermission() const
{
    return permissionByState(
        PermissionUtil::finalPersonalGlobalPermissions(requesterUserId(), engine()).canCreatePublicRoom());
}

ClonePublicRoomPermissionWatcher::ClonePublicRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId,
                                                                   Engine *engine, QObject *parent)
    : CreatePublicRoomPermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
{
    refresh();
}

PermissionWatcher *ClonePublicRoomPermissionWatcher::clone(QObject *parent) const
{
    return new ClonePublicRoomPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission ClonePublicRoomPermissionWatcher::determinePermission() const
{
    const Room room = findRoom(engine(), m_roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(m_roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("Only Public room can be cloned"));
    if (findRelation(engine(), requesterUserId(), m_roomId).isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(requesterUserId(), m_roomId));
    return CreatePublicRoomPermissionWatcher::determinePermission();
}

CreatePrivateRoomPermissionWatcher::CreatePrivateRoomPermissionWatcher(qint64 otherUserId, qint64 requesterUserId,
                                                                       Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_otherUserId(otherUserId)
{
    refresh();
}

PermissionWatcher *CreatePrivateRoomPermissionWatcher::clone(QObject *parent) const
{
    return new CreatePrivateRoomPermissionWatcher(m_otherUserId, requesterUserId(), engine(), parent);
}

Permission CreatePrivateRoomPermissionWatcher::determinePermission() const
{
    if (m_otherUserId == requesterUserId())
        return Permission::denied(QStringLiteral("Private chat with yourself"));
    if (PermissionUtil::finalPersonalGlobalPermissions(requesterUserId(), engine()).canCreatePrivateRoom()
        != PermissionState::Granted)
        return Permission::denied();
    if (m_otherUserId == -1)
        return Permission::granted();
    const Room existing = engine()->roomEngine()->findPrivateRoomByUserIds(requesterUserId(), m_otherUserId);
    return existing.isNull() ? Permission::granted() : Permission::denied();
}

DeleteRoomPermissionWatcher::DeleteRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                                         QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
{
    refresh();
}

PermissionWatcher *DeleteRoomPermissionWatcher::clone(QObject *parent) const
{
    return new DeleteRoomPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission DeleteRoomPermissionWatcher::determinePermission() const
{
    const User requester = engine()->userEngine()->findUserByUserId(requesterUserId());
    if (requester.isNull())
        return Permission::denied(EngineError::msgUserNotFoundByUserId(requesterUserId()));
    if (requester.status() != UserStatus::Active)
        return Permission::denied(userStatusMustBeActive);
    const Room room = findRoom(engine(), m_roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(m_roomId));
    if (isActiveAdmin(requester))
        return Permission::granted();
    const UserToRoomRelation relation = findRelation(engine(), requesterUserId(), m_roomId);
    if (relation.isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(requesterUserId(), m_roomId));
    if (room.roomType() == RoomType::Private)
        return Permission::granted();
    if (room.roomType() == RoomType::Public) {
        if (relation.properties().isModerator())
            return Permission::granted();
        return Permission::denied(QStringLiteral("Moderator or admin rights required"));
    }
    return Permission::denied(QStringLiteral("Unhandled RoomType:") + room.roomType().name());
}

ModeratePublicRoomPermissionWatcher::ModeratePublicRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId,
                                                                         Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
{
    refresh();
}

PermissionWatcher *ModeratePublicRoomPermissionWatcher::clone(QObject *parent) const
{
    return new ModeratePublicRoomPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission ModeratePublicRoomPermissionWatcher::determinePermission() const
{
    const User requester = engine()->userEngine()->findUserByUserId(requesterUserId());
    if (requester.isNull())
        return Permission::denied(EngineError::msgUserNotFoundByUserId(requesterUserId()));
    if (requester.status() != UserStatus::Active)
        return Permission::denied(userStatusMustBeActive);
    const Room room = findRoom(engine(), m_roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(m_roomId));
    const UserToRoomRelation relation = findRelation(engine(), requesterUserId(), m_roomId);
    if (relation.isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(requesterUserId(), m_roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("The meeting room type expected."));
    if (relation.properties().isModerator() || isActiveAdmin(requester))
        return Permission::granted();
    return Permission::denied(QStringLiteral("Moderator or admin rights required"));
}

CanUserSelfAddToRoomPermissionWatcher::CanUserSelfAddToRoomPermissionWatcher(qint64 roomId, qint64 requesterUserId,
                                                                             Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
{
    refresh();
}

PermissionWatcher *CanUserSelfAddToRoomPermissionWatcher::clone(QObject *parent) const
{
    return new CanUserSelfAddToRoomPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission CanUserSelfAddToRoomPermissionWatcher::determinePermission() const
{
    const Room room = findRoom(engine(), m_roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(m_roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(onlyPublicIsAllowed);
    if (isActiveAdmin())
        return Permission::granted();
    return Permission(room.properties().canUserSelfAddToThisRoom(), QString());
}

CanUserSelfRemoveFromRoomPermissionWatcher::CanUserSelfRemoveFromRoomPermissionWatcher(qint64 roomId,
                                                                                       qint64 requesterUserId,
                                                                                       Engine *engine,
                                                                                       QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
{
    refresh();
}

PermissionWatcher *CanUserSelfRemoveFromRoomPermissionWatcher::clone(QObject *parent) const
{
    return new CanUserSelfRemoveFromRoomPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission CanUserSelfRemoveFromRoomPermissionWatcher::determinePermission() const
{
    const Room room = findRoom(engine(), m_roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(m_roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(onlyPublicIsAllowed);
    if (isRoomModerator(m_roomId) || isActiveAdmin())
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
    refresh();
}

PermissionWatcher *AddUserToPublicRoomPermissionWatcher::clone(QObject *parent) const
{
    return new AddUserToPublicRoomPermissionWatcher(m_userId, m_roomId, requesterUserId(), engine(), m_skipUserCheck,
                                                    parent);
}

Permission AddUserToPublicRoomPermissionWatcher::determinePermission() const
{
    if (ask<ModeratePublicRoomPermissionWatcher>(m_roomId).isDenied()
        && ask<CanUserSelfAddToRoomPermissionWatcher>(m_roomId).isDenied())
        return Permission::denied();
    if (!m_skipUserCheck && engine()->userEngine()->findUserByUserId(m_userId).isNull())
        return Permission::denied(QStringLiteral("User is not exists"));
    const Room room = findRoom(engine(), m_roomId);
    if (room.isNull())
        return Permission::denied(QStringLiteral("Room is not exists"));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("RoomType is not Public"));
    if (!findRelation(engine(), m_userId, m_roomId).isNull())
        return Permission::denied(QStringLiteral("User is already in Room"));
    return Permission::granted();
}

RemoveUserFromPublicRoomPermissionWatcher::RemoveUserFromPublicRoomPermissionWatcher(qint64 userId, qint64 roomId,
                                                                                     qint64 requesterUserId,
                                                                                     Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_userId(userId)
    , m_roomId(roomId)
{
    refresh();
}

PermissionWatcher *RemoveUserFromPublicRoomPermissionWatcher::clone(QObject *parent) const
{
    return new RemoveUserFromPublicRoomPermissionWatcher(m_userId, m_roomId, requesterUserId(), engine(), parent);
}

Permission RemoveUserFromPublicRoomPermissionWatcher::determinePermission() const
{
    const bool isSelf = m_userId == requesterUserId();
    if (ask<ModeratePublicRoomPermissionWatcher>(m_roomId).isDenied() && !isSelf)
        return Permission::denied();
    const UserToRoomRelation relation = findRelation(engine(), m_userId, m_roomId);
    if (relation.isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(m_userId, m_roomId));
    if (relation.properties().isModerator()
        && engine()->userToRoomRelationEngine()->moderatorUserIdsByRoomId(m_roomId).size() < 2)
        return Permission::denied(QStringLiteral("Removing last Moderator from Public Room is forbidden"));
    if (isSelf && ask<CanUserSelfRemoveFromRoomPermissionWatcher>(m_roomId).isDenied())
        return Permission::denied();
    return Permission::granted();
}

SetPublicRoomModeratorPermissionWatcher::SetPublicRoomModeratorPermissionWatcher(qint64 roomId, qint64 userId,
                                                                                 bool isModerator,
                                                                                 qint64 requesterUserId,
                                                                                 Engine *engine, QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
    , m_userId(userId)
    , m_isModerator(isModerator)
{
    refresh();
}

PermissionWatcher *SetPublicRoomModeratorPermissionWatcher::clone(QObject *parent) const
{
    return new SetPublicRoomModeratorPermissionWatcher(m_roomId, m_userId, m_isModerator, requesterUserId(), engine(),
                                                       parent);
}

Permission SetPublicRoomModeratorPermissionWatcher::determinePermission() const
{
    const UserToRoomRelation requesterRelation = findRelation(engine(), requesterUserId(), m_roomId);
    if (requesterRelation.isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(requesterUserId(), m_roomId));
    if (!isActiveAdmin() && !requesterRelation.properties().isModerator())
        return Permission::denied(QStringLiteral("Room moderator or Admin privilege required"));
    const Room room = findRoom(engine(), m_roomId);
    if (room.isNull())
        return Permission::denied(EngineError::msgRoomNotFoundByRoomId(m_roomId));
    if (room.roomType() == RoomType::Private)
        return Permission::denied(QStringLiteral("Cannot set moderator for private room."));
    const UserToRoomRelation target = findRelation(engine(), m_userId, m_roomId);
    if (target.isNull())
        return Permission::denied(EngineError::msgUserToRoomRelationNotFound(m_userId, m_roomId));
    if (target.properties().isModerator()) {
        if (m_isModerator)
            return Permission::denied(QStringLiteral("The target user is already moderator"));
        FlatSet<qint64> moderators = engine()->userToRoomRelationEngine()->moderatorUserIdsByRoomId(m_roomId);
        moderators.remove(m_userId);
        if (moderators.isEmpty())
            return Permission::denied(QStringLiteral("Cannot disable the last moderator in this room."));
        return Permission::granted();
    }
    if (m_isModerator)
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
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(m_roomId);
        return Permission::denied();
    }
    if (findRelation(engine(), requesterUserId(), m_roomId).isNull()) {
        qCritical().noquote() << EngineError::msgUserToRoomRelationNotFound(requesterUserId(), m_roomId);
        return Permission::denied();
    }
    return Permission::granted();
}

void SetRoomPinnedOrArchivedOrMutedPermissionWatcher::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::UserToRoomRelationUpdated
        && static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).roomId() == m_roomId)
        refresh();
}
