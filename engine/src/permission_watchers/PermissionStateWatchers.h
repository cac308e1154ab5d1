/*
 * Turns a getter of the requester's final permissions into a complete watcher type, so a simple
 * rule needs no class of its own. The constructors keep their arguments and call refresh();
 * determinePermission() then fetches the final permissions again, calls the getter given as
 * template argument and passes the resulting state through permissionByState(). The aliases at the
 * end bind the getters, and rules with more conditions can ask those types or call
 * permissionByState() directly.
 */
#pragma once

// The rules that one state of the requester's final permissions decides: granted when it
// is Granted, denied with an empty reason otherwise. One line per rule.

#include "Permission.h"
#include "PermissionUtil.h"
#include "PermissionWatcher.h"

// A state other than Granted is denied, so a state added later grants nothing until it is handled
// here.
inline Permission permissionByState(PermissionState state)
{
    return state == PermissionState::Granted ? Permission::granted() : Permission::denied();
}

// Decided by one of the requester's final room permissions in one room.
template <PermissionState (RoomPermissions::*State)() const>
class RoomPermissionStateWatcher final : public PermissionWatcher
{
public:
    RoomPermissionStateWatcher(qint64 roomId, qint64 requesterUserId, Engine *engine, QObject *parent)
        : PermissionWatcher(requesterUserId, engine, parent)
        , m_roomId(roomId)
    {
        // Must run here and not in the base constructor: during base construction a virtual call
        // would not reach this class's determinePermission(), and m_roomId would not be set yet.
        refresh();
    }

    PermissionWatcher *clone(QObject *parent) const override
    {
        return new RoomPermissionStateWatcher(m_roomId, requesterUserId(), engine(), parent);
    }

    Permission determinePermission() const override
    {
        // The parentheses around the .* expression are required, because a function call binds
        // tighter than .* does.
        return permissionByState(
            (PermissionUtil::finalPersonalRoomPermissions(requesterUserId(), m_roomId, engine()).*State)());
    }

    qint64 roomId() const { return m_roomId; }

private:
    qint64 m_roomId;
};

// Decided by one of the requester's final global permissions.
template <PermissionState (GlobalPermissions::*State)() const>
class GlobalPermissionStateWatcher final : public PermissionWatcher
{
public:
    GlobalPermissionStateWatcher(qint64 requesterUserId, Engine *engine, QObject *parent)
        : PermissionWatcher(requesterUserId, engine, parent)
    {
        refresh();
    }

    PermissionWatcher *clone(QObject *parent) const override
    {
        // The copy goes through the constructor, so it evaluates the permission itself instead of
        // taking over this watcher's result.
        return new GlobalPermissionStateWatcher(requesterUserId(), engine(), parent);
    }

    Permission determinePermission() const override
    {
        return permissionByState((PermissionUtil::finalPersonalGlobalPermissions(requesterUserId(), engine()).*State)());
    }
};

using CreateIssuesPermissionWatcher = RoomPermissionStateWatcher<&RoomPermissions::canCreateIssues>;
using CanSendNudgePermissionWatcher = RoomPermissionStateWatcher<&RoomPermissions::canSendNudge>;
using IntercomListenPermissionWatcher = RoomPermissionStateWatcher<&RoomPermissions::canIntercomListen>;
using IntercomTalkPermissionWatcher = RoomPermissionStateWatcher<&RoomPermissions::canIntercomTalk>;
using IntercomWatchVideoPermissionWatcher = RoomPermissionStateWatcher<&RoomPermissions::canIntercomWatchVideo>;
using IntercomStreamVideoPermissionWatcher = RoomPermissionStateWatcher<&RoomPermissions::canIntercomStreamVideo>;
using UiCanSeeUserPresenceStatusesPermissionWatcher =
    RoomPermissionStateWatcher<&RoomPermissions::uiCanSeeUserPresenceStatuses>;
using UiCanSeeRoomSidebarPermissionWatcher = RoomPermissionStateWatcher<&RoomPermissions::uiCanSeeRoomSidebar>;

using UiCanSeeTaskBoardPermissionWatcher = GlobalPermissionStateWatcher<&GlobalPermissions::uiCanSeeTaskBoard>;
using UiCanSeeMeetingBoardPermissionWatcher = GlobalPermissionStateWatcher<&GlobalPermissions::uiCanSeeMeetingBoard>;
using CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher =
    GlobalPermissionStateWatcher<&GlobalPermissions::canSeeOtherUsersPropertiesPersonalDetails>;
