#pragma once

// Rules about rooms and membership: creating, cloning and deleting rooms, joining and
// leaving, adding and removing users, moderation, and one's own pin, archive and mute.

#include "PermissionWatcher.h"
#include "RulePermissionWatcher.h"

// One line per rule decided by the arguments alone: the watcher, then the types of what
// it is asked about (its constructor takes these, then the requester, the engine and the
// parent); each watcher's static rule() is in the source file.
//   CreatePrivateRoom: the other user, -1 for a private room with a user yet to be chosen.
//   SetPublicRoomModerator: room, user, and true to make the user moderator, false to revoke it.
#define OMBRIX_ROOM_PERMISSION_WATCHERS(X)                                                                             \
    X(CreatePublicRoomPermissionWatcher)                                                                               \
    X(ClonePublicRoomPermissionWatcher, qint64)                                                                        \
    X(CreatePrivateRoomPermissionWatcher, qint64)                                                                      \
    X(DeleteRoomPermissionWatcher, qint64)                                                                             \
    X(ModeratePublicRoomPermissionWatcher, qint64)                                                                     \
    X(CanUserSelfAddToRoomPermissionWatcher, qint64)                                                                   \
    X(CanUserSelfRemoveFromRoomPermissionWatcher, qint64)                                                              \
    X(RemoveUserFromPublicRoomPermissionWatcher, qint64, qint64)                                                       \
    X(SetPublicRoomModeratorPermissionWatcher, qint64, qint64, bool)

OMBRIX_ROOM_PERMISSION_WATCHERS(OMBRIX_RULE_PERMISSION_WATCHER)

class AddUserToPublicRoomPermissionWatcher : public PermissionWatcher
{
public:
    AddUserToPublicRoomPermissionWatcher(qint64 userId, qint64 roomId, qint64 requesterUserId, Engine *engine,
                                         bool skipUserCheck, QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

private:
    qint64 m_userId;
    qint64 m_roomId;
    bool m_skipUserCheck;
};

// Follows only updates of the room's memberships.
class SetRoomPinnedOrArchivedOrMutedPermissionWatcher : public PermissionWatcher
{
public:
    SetRoomPinnedOrArchivedOrMutedPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                                    QObject *parent);
    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;
    void onEngineEvent(const EngineEvent &event) override;

private:
    qint64 m_roomId;
};
