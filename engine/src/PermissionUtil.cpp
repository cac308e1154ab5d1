#include "PermissionUtil.h"

#include "Engine.h"
#include "GlobalPermissionsChain.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPermissionsChain.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

#include <initializer_list>

namespace {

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

GlobalPermissions PermissionUtil::finalPersonalGlobalPermissions(qint64 userId, Engine *engine)
{
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull() || user.status() != UserStatus::Active)
        return GlobalPermissions::allDenied();
    if (user.isAdmin())
        return GlobalPermissions::allGranted();
    GlobalPermissionsChain chain;
    chain.append(engine->serverPropertyEngine()->basicGlobalPermissions());
    chain.append(user.properties().personalGlobalPermissions());
    return consistentForPermissionWatchers(chain.derivative());
}

RoomPermissions PermissionUtil::finalPersonalRoomPermissions(qint64 userId, qint64 roomId, Engine *engine)
{
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull() || user.status() != UserStatus::Active)
        return RoomPermissions::allDenied();
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull())
        return RoomPermissions::allDenied();
    const UserToRoomRelation relation =
        engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    if (relation.isNull())
        return RoomPermissions::allDenied();
    if (user.isAdmin())
        return RoomPermissions::allGranted();
    if (room.roomType() == RoomType::Private)
        return consistentForPermissionWatchers(engine->serverPropertyEngine()->basicPrivateRoomPermissions());

    RoomPermissionsChain chain;
    chain.append(engine->serverPropertyEngine()->basicPublicRoomPermissions(), false);
    if (!relation.properties().isModerator()) {
        chain.append(room.properties().specificRoomPermissions(), true);
        chain.append(relation.properties().personalRoomPermissions(), false);
    }
    return consistentForPermissionWatchers(chain.derivative());
}

GlobalPermissions PermissionUtil::consistentForPermissionWatchers(const GlobalPermissions &permissions)
{
    GlobalPermissions result = permissions;
    for (int key = 1; key <= GlobalPermissionKey::Count; ++key) {
        const auto k = GlobalPermissionKey::Value(key);
        if (result.state(k) == PermissionState::Inherited)
            result.setState(k, PermissionState::Denied);
    }
    if (result.canChangePassword() == PermissionState::Denied)
        result.setState(GlobalPermissionKey::CanRenewWebApiAccessToken, PermissionState::Denied);
    return result;
}

RoomPermissions PermissionUtil::consistentForPermissionWatchers(const RoomPermissions &permissions)
{
    RoomPermissions result = permissions;
    for (int key = 1; key <= RoomPermissionKey::Count; ++key) {
        const auto k = RoomPermissionKey::Value(key);
        if (result.state(k) == PermissionState::Inherited)
            result.setState(k, PermissionState::Denied);
    }
    for (const ConsistencyRule &rule : roomConsistencyRules) {
        if (result.state(rule.whenDenied) != PermissionState::Denied)
            continue;
        for (const RoomPermissionKey::Value key : rule.alsoDenied)
            result.setState(key, PermissionState::Denied);
    }
    return result;
}
