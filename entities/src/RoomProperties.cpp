/*
 * Converts a room's properties to bytes and back through an ArgMap with four numbered keys. The
 * permissions are a map of their own, nested as a byte array under key 1, and the three flags are
 * stored as booleans. Reading replaces whatever is missing with a default and reports no error to
 * the caller.
 */
#include "RoomProperties.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgMap.h"

namespace {

// Writing and reading share these numbers, and they are part of the byte form: changing one makes
// existing bytes read as if that property were missing or another.
enum Key : short {
    SpecificRoomPermissionsKey = 1,
    AutoAddNewUsersToThisRoomKey = 2,
    CanUserSelfAddToThisRoomKey = 3,
    CanUserSelfRemoveFromThisRoomKey = 4,
};

} // namespace

RoomProperties::RoomProperties(const RoomPermissions &specificRoomPermissions,
                               bool autoAddNewUsersToThisRoom, bool canUserSelfAddToThisRoom,
                               bool canUserSelfRemoveFromThisRoom)
    : m_specificRoomPermissions(specificRoomPermissions)
    , m_autoAddNewUsersToThisRoom(autoAddNewUsersToThisRoom)
    , m_canUserSelfAddToThisRoom(canUserSelfAddToThisRoom)
    , m_canUserSelfRemoveFromThisRoom(canUserSelfRemoveFromThisRoom)
{
}

QString RoomProperties::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_specificRoomPermissions.toString()"), m_specificRoomPermissions.toString());
    helper.append(QStringLiteral("m_autoAddNewUsersToThisRoom"), m_autoAddNewUsersToThisRoom);
    helper.append(QStringLiteral("m_canUserSelfAddToThisRoom"), m_canUserSelfAddToThisRoom);
    helper.append(QStringLiteral("m_canUserSelfRemoveFromThisRoom"), m_canUserSelfRemoveFromThisRoom);
    return helper.toString();
}

QByteArray RoomProperties::toByteArray() const
{
    ArgMap map;
    map.insertByteArray(SpecificRoomPermissionsKey, m_specificRoomPermissions.toByteArray());
    map.insertBool(AutoAddNewUsersToThisRoomKey, m_autoAddNewUsersToThisRoom);
    map.insertBool(CanUserSelfAddToThisRoomKey, m_canUserSelfAddToThisRoom);
    map.insertBool(CanUserSelfRemoveFromThisRoomKey, m_canUserSelfRemoveFromThisRoom);
    return map.toByteArray();
}

RoomProperties RoomProperties::fromByteArray(const QByteArray &serializedForm)
{
    ArgMap map;
    // Unreadable bytes give a default-constructed value; the per-key defaults below apply only
    // once a map was read.
    if (!ArgMap::fromByteArray(serializedForm, &map))
        return RoomProperties();
    RoomProperties result;
    // If key 1 is missing, the inner reader gets empty bytes and finds no states in them, so every
    // permission is Inherited.
    result.m_specificRoomPermissions =
        RoomPermissions::fromByteArray(map.getByteArray(SpecificRoomPermissionsKey, QByteArray()));
    result.m_autoAddNewUsersToThisRoom = map.getBool(AutoAddNewUsersToThisRoomKey, false);
    result.m_canUserSelfAddToThisRoom = map.getBool(CanUserSelfAddToThisRoomKey, false);
    // Defaults to true, unlike the two flags above: a map holding only keys 1 to 3 lets users
    // leave the room by themselves.
    result.m_canUserSelfRemoveFromThisRoom = map.getBool(CanUserSelfRemoveFromThisRoomKey, true);
    return result;
}
