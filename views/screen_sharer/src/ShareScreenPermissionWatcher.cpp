/*
 * Derives the right to share a screen from the requester's final permissions in the room and
 * supplies it to the base watcher through determinePermission.
 */
#include "ShareScreenPermissionWatcher.h"

#include "PermissionUtil.h"

ShareScreenPermissionWatcher::ShareScreenPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                                           QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
{
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class and m_roomId would be unset.
    refresh();
}

PermissionWatcher *ShareScreenPermissionWatcher::clone(QObject *parent) const
{
    return new ShareScreenPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission ShareScreenPermissionWatcher::determinePermission() const
{
    const RoomPermissions permissions =
        PermissionUtil::finalPersonalRoomPermissions(requesterUserId(), m_roomId, engine());
    // Every state other than Granted counts as denied.
    return permissions.canShareScreen() == PermissionState::Granted ? Permission::granted() : Permission::denied();
}
