/*
 * Reduces the requester's final personal permissions in one room to a single granted or denied
 * answer. The states are read afresh on each evaluation, so no copy of them is kept here.
 */
#include "CanUseIntercomPermissionWatcher.h"

#include "PermissionUtil.h"

CanUseIntercomPermissionWatcher::CanUseIntercomPermissionWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine,
                                                                 QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent)
    , m_roomId(roomId)
{
    // Called in this body, where m_roomId is set and a virtual call reaches this class's
    // determinePermission(); inside the base constructor neither would hold.
    refresh();
}

PermissionWatcher *CanUseIntercomPermissionWatcher::clone(QObject *parent) const
{
    return new CanUseIntercomPermissionWatcher(m_roomId, requesterUserId(), engine(), parent);
}

Permission CanUseIntercomPermissionWatcher::determinePermission() const
{
    const RoomPermissions permissions =
        PermissionUtil::finalPersonalRoomPermissions(requesterUserId(), m_roomId, engine());
    if (permissions.canUseIntercom() == PermissionState::Denied)
        return Permission::denied();
    const PermissionState states[] = {permissions.canIntercomListen(), permissions.canIntercomTalk(),
                                      permissions.canIntercomWatchVideo(), permissions.canIntercomStreamVideo(),
                                      permissions.canRecordMeetings()};
    for (const PermissionState state : states) {
        // The test is for "not Denied", so four denied switches with canRecordMeetings() in
        // another state still give granted.
        if (state != PermissionState::Denied)
            return Permission::granted();
    }
    return Permission::denied();
}
