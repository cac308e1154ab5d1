/*
 * Answers questions about rooms that need more than one part of the model: the room pool for the
 * switches, the engine's tables for membership. Neither function changes anything, and failures
 * come back as a null user with a logged message.
 */
#include "ModelUtil.h"

#include "Engine.h"
#include "EngineError.h"
#include "MasterIntercomState.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

#include <QDebug>

// Stops at the first room with talk on; with no rooms in the pool the answer is false.
bool ModelUtil::isTalkToAnyRoomEnabled(Model *model)
{
    for (const CRoom *room : model->roomPool()->cRooms()) {
        if (room->masterIntercomState().isTalkEnabled())
            return true;
    }
    return false;
}

User ModelUtil::privateRoomPeer(qint64 roomId, Model *model)
{
    Engine *engine = model->engine();
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return User();
    }
    if (room.roomType() != RoomType::Private) {
        qCritical().noquote() << "Private room expected";
        return User();
    }
    // A local copy, so taking my id out below leaves the engine's data alone. With users 3 and 8
    // and my id 3, the set shrinks to 8, the peer.
    FlatSet<qint64> userIds = engine->userToRoomRelationEngine()->userIdsByRoomId(roomId);
    if (!userIds.remove(model->myUserId())) {
        qCritical().noquote() << "My user is not in the room.";
        return User();
    }
    if (userIds.isEmpty()) {
        qCritical().noquote() << "It's only my user in the room.";
        return User();
    }
    if (userIds.size() > 1) {
        qCritical().noquote() << "More than two users in a private room are not allowed.";
        return User();
    }
    // The checks above leave exactly one id, so begin() can be dereferenced.
    const User peer = engine->userEngine()->findUserByUserId(*userIds.begin());
    if (peer.isNull())
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(*userIds.begin());
    return peer;
}
