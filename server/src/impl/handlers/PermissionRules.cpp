/*
 * Stores the basic permission layers, works out a user's final permissions and guards requests
 * with them. The layers are kept as bytes under fixed names in the server properties, and
 * storedLayer() turns them back into permissions. The final functions load the user, and for rooms
 * also the membership and the room, and leave the combining to EffectivePermissions. The require
 * functions test one key of that result and refuse the request themselves. Nothing is remembered
 * here between calls, so each check works from what the database returns at that moment.
 */
#include "impl/handlers/PermissionRules.h"

#include "EffectivePermissions.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/ServerDatabase.h"
#include "impl/handlers/HandlerUtil.h"

#include <QDebug>

namespace ombrix_server_impl {

namespace {

// Getter and setter must use the same name. If one is changed, permissions already stored under
// the old name are no longer found, and the layer reads as all granted.
const QString BasicGlobalName = QStringLiteral("BasicGlobalPermissions");
const QString BasicPublicRoomName = QStringLiteral("BasicPublicRoomPermissions");
const QString BasicPrivateRoomName = QStringLiteral("BasicPrivateRoomPermissions");

// A layer never set grants everything, while one that does not parse denies everything, so damaged
// data cannot widen anyone's rights. The stored bytes are left as they are.
template<typename Permissions>
Permissions storedLayer(ServerDatabase &database, const QString &name)
{
    const QByteArray bytes = database.serverProperty(name);
    if (bytes.isEmpty())
        return Permissions::allGranted();
    Permissions permissions;
    if (!Permissions::fromByteArray(bytes, &permissions)) {
        qCritical().noquote() << "The stored" << name << "do not read back; everything is denied.";
        return Permissions::allDenied();
    }
    return permissions;
}

} // namespace

GlobalPermissions basicGlobalPermissions(ServerDatabase &database)
{
    return storedLayer<GlobalPermissions>(database, BasicGlobalName);
}

RoomPermissions basicPublicRoomPermissions(ServerDatabase &database)
{
    return storedLayer<RoomPermissions>(database, BasicPublicRoomName);
}

RoomPermissions basicPrivateRoomPermissions(ServerDatabase &database)
{
    return storedLayer<RoomPermissions>(database, BasicPrivateRoomName);
}

bool setBasicGlobalPermissions(ServerDatabase &database, const GlobalPermissions &permissions)
{
    return database.setServerProperty(BasicGlobalName, permissions.toByteArray());
}

bool setBasicPublicRoomPermissions(ServerDatabase &database, const RoomPermissions &permissions)
{
    return database.setServerProperty(BasicPublicRoomName, permissions.toByteArray());
}

bool setBasicPrivateRoomPermissions(ServerDatabase &database, const RoomPermissions &permissions)
{
    return database.setServerProperty(BasicPrivateRoomName, permissions.toByteArray());
}

GlobalPermissions finalGlobalPermissions(ServerDatabase &database, qint64 userId)
{
    const User user = database.findUser(userId);
    // A missing, inactive or administrator user gets by without the stored layer, so its read is
    // skipped and a default one stands in; finalGlobal() has to settle these cases from the user
    // alone.
    if (user.isNull() || user.status() != UserStatus::Active || user.isAdmin())
        return EffectivePermissions::finalGlobal(user, GlobalPermissions());
    return EffectivePermissions::finalGlobal(user, basicGlobalPermissions(database));
}

// Without a user or a membership everything is denied, which holds for administrators too: their
// role does not help in a room they do not belong to.
RoomPermissions finalRoomPermissions(ServerDatabase &database, qint64 userId, qint64 roomId)
{
    const User user = database.findUser(userId);
    const UserToRoomRelation relation = database.findRelation(userId, roomId);
    if (user.isNull() || relation.isNull())
        return RoomPermissions::allDenied();
    const Room room = database.findRoom(roomId);
    if (room.isNull() || user.isAdmin() || user.status() != UserStatus::Active)
        return EffectivePermissions::finalRoom(user, room, relation, RoomPermissions(), RoomPermissions());
    // Only the basic layer that fits the room's type is read, and the other argument is a default.
    // For a group chat the public layer is loaded and the private one stays empty.
    return room.roomType() == RoomType::Private
        ? EffectivePermissions::finalRoom(user, room, relation, RoomPermissions(), basicPrivateRoomPermissions(database))
        : EffectivePermissions::finalRoom(user, room, relation, basicPublicRoomPermissions(database), RoomPermissions());
}

bool requireGlobalPermission(HandlerContext &context, const client_server_protocol::NetworkMessage &message,
                             GlobalPermissionKey key)
{
    // Only Granted passes; any other state is refused.
    if (finalGlobalPermissions(context.core.database(), context.connection.userId()).state(key)
        == PermissionState::Granted)
        return true;
    refuseRequest(context, message, permissionDeniedText());
    return false;
}

// True means go on. False means the refusal has been sent, so the caller must return without
// replying again.
bool requireRoomPermission(HandlerContext &context, const client_server_protocol::NetworkMessage &message,
                           qint64 roomId, RoomPermissionKey key)
{
    if (finalRoomPermissions(context.core.database(), context.connection.userId(), roomId).state(key)
        == PermissionState::Granted)
        return true;
    refuseRequest(context, message, permissionDeniedText());
    return false;
}

// Picks the key for where an action takes place, so that callers can check main thread and
// discussion with one call.
RoomPermissionKey threadKey(bool inDiscussion, RoomPermissionKey mainThread, RoomPermissionKey discussion)
{
    return inDiscussion ? discussion : mainThread;
}

UserList withPersonalDetailsFor(ServerDatabase &database, qint64 viewerId, const QList<User> &users)
{
    UserList list(users);
    // Only an explicit grant keeps the details. The clearing is done on the new list, so the
    // caller's users stay as they were.
    if (finalGlobalPermissions(database, viewerId).canSeeOtherUsersPropertiesPersonalDetails()
        != PermissionState::Granted)
        list.clearPersonalDetailsForAllUsers({viewerId});
    return list;
}

// One text for both guards, which does not tell the client which permission was missing.
QString permissionDeniedText()
{
    return QStringLiteral("Permission denied");
}

} // namespace ombrix_server_impl
