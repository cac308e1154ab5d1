/*
 * Decides what a user may do by early exits followed by a chain of permission layers. Users who
 * get nothing are turned away first, then administrators get everything, and only the rest have
 * their layers gathered and reduced by derivative(). The result passes through consistent(), which
 * settles undecided states and then lets denials spread to dependent permissions. The functions
 * keep no state, so the same inputs give the same answer.
 */
#include "EffectivePermissions.h"

#include "GlobalPermissionsChain.h"
#include "Room.h"
#include "RoomPermissionsChain.h"
#include "User.h"
#include "UserToRoomRelation.h"

#include <initializer_list>

namespace {

// If the first permission is denied, so are the listed ones. An initializer_list doesn't own its
// elements, so keep the rules as brace-initialised constants and don't copy lists out of
// temporaries.
struct ConsistencyRule
{
    RoomPermissionKey::Value whenDenied;
    std::initializer_list<RoomPermissionKey::Value> alsoDenied;
};

// Applied in order; each reads the states the earlier ones left.
const ConsistencyRule roomConsistencyRules[] = {
    {RoomPermissionKey::CanSendTextMessagesInMainThread,
     {RoomPermissionKey::CanEditOrDeleteOwnTextMessagesInMainThread,
      RoomPermissionKey::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread,
      RoomPermissionKey::CanSendFilesIntoRoomInMainThread, RoomPermissionKey::CanCreateIssues,
      RoomPermissionKey::CanCreateMeetings}},
    {RoomPermissionKey::CanEditOrDeleteOwnTextMessagesInMainThread,
     {RoomPermissionKey::CanAttachOrDeleteFilesInOwnTextMessagesInMainThread}},
    {RoomPermissionKey::CanSendTextMessagesInDiscussion,
     {RoomPermissionKey::CanEditOrDeleteOwnTextMessagesInDiscussion,
      RoomPermissionKey::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
      RoomPermissionKey::CanSendFilesIntoRoomInDiscussion}},
    {RoomPermissionKey::CanEditOrDeleteOwnTextMessagesInDiscussion,
     {RoomPermissionKey::CanAttachOrDeleteFilesInOwnTextMessagesInDiscussion}},
    {RoomPermissionKey::CanUseIntercom,
     {RoomPermissionKey::CanIntercomListen, RoomPermissionKey::CanIntercomTalk,
      RoomPermissionKey::CanIntercomWatchVideo, RoomPermissionKey::CanIntercomStreamVideo,
      RoomPermissionKey::CanRecordMeetings}},
};

} // namespace

GlobalPermissions EffectivePermissions::finalGlobal(const User &user, const GlobalPermissions &basicGlobal)
{
    // Must stay ahead of the administrator test, or an inactive administrator would be granted
    // everything.
    if (user.isNull() || user.status() != UserStatus::Active)
        return GlobalPermissions::allDenied();
    if (user.isAdmin())
        return GlobalPermissions::allGranted();
    GlobalPermissionsChain chain;
    // Layers go in from the general to the personal one; keep this order, as the chain receives
    // them in sequence.
    chain.append(basicGlobal);
    chain.append(user.properties().personalGlobalPermissions());
    return consistent(chain.derivative());
}

RoomPermissions EffectivePermissions::finalRoom(const User &user, const Room &room,
                                                const UserToRoomRelation &relation,
                                                const RoomPermissions &basicPublicRoom,
                                                const RoomPermissions &basicPrivateRoom)
{
    // The relation is tested here too, before the administrator test, so membership is required of
    // administrators as well.
    if (user.isNull() || user.status() != UserStatus::Active || room.isNull() || relation.isNull())
        return RoomPermissions::allDenied();
    if (user.isAdmin())
        return RoomPermissions::allGranted();
    // Leaves before the room's own layer, the personal layer and the moderator flag are looked at,
    // so none of them has an effect in a private room.
    if (room.roomType() == RoomType::Private)
        return consistent(basicPrivateRoom);

    RoomPermissionsChain chain;
    chain.append(basicPublicRoom, false);
    // A moderator's chain holds one layer and any other member's holds three, so restrictions set
    // for the room or the person don't reach moderators.
    if (!relation.properties().isModerator()) {
        chain.append(room.properties().specificRoomPermissions(), true);
        chain.append(relation.properties().personalRoomPermissions(), false);
    }
    return consistent(chain.derivative());
}

GlobalPermissions EffectivePermissions::consistent(const GlobalPermissions &permissions)
{
    GlobalPermissions result = permissions;
    // Keys are numbered from 1 up to and including Count; a key numbered outside this range would
    // keep its Inherited state.
    for (int key = 1; key <= GlobalPermissionKey::Count; ++key) {
        const auto k = GlobalPermissionKey::Value(key);
        if (result.state(k) == PermissionState::Inherited)
            result.setState(k, PermissionState::Denied);
    }
    // Runs after the loop, so a password permission that was merely inherited counts as denied
    // here too.
    if (result.canChangePassword() == PermissionState::Denied)
        result.setState(GlobalPermissionKey::CanRenewWebApiAccessToken, PermissionState::Denied);
    return result;
}

RoomPermissions EffectivePermissions::consistent(const RoomPermissions &permissions)
{
    RoomPermissions result = permissions;
    // Has to finish before the rules run, because they react only to Denied and would pass over an
    // Inherited state.
    for (int key = 1; key <= RoomPermissionKey::Count; ++key) {
        const auto k = RoomPermissionKey::Value(key);
        if (result.state(k) == PermissionState::Inherited)
            result.setState(k, PermissionState::Denied);
    }
    // One pass is enough because a rule that denies another rule's trigger stands before it. If
    // only editing own main-thread messages is denied, the second rule also denies attaching
    // files, while sending stays granted. Rules only take away, so applying them to a consistent
    // result changes nothing.
    for (const ConsistencyRule &rule : roomConsistencyRules) {
        if (result.state(rule.whenDenied) != PermissionState::Denied)
            continue;
        for (const RoomPermissionKey::Value key : rule.alsoDenied)
            result.setState(key, PermissionState::Denied);
    }
    return result;
}
