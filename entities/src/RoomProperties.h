/*
 * Bundles a room's own permissions with three flags for adding, joining and leaving, as a value
 * that is filled by the constructor and then only read. There are no setters, so a change means
 * building a new object or assigning over the old one. toByteArray() and fromByteArray() carry the
 * value to and from bytes.
 */
#pragma once

#include "RoomPermissions.h"

#include <QByteArray>
#include <QString>

// The settings of a room, kept as an ArgMap blob.
class RoomProperties
{
public:
    RoomProperties() = default;
    RoomProperties(const RoomPermissions &specificRoomPermissions, bool autoAddNewUsersToThisRoom,
                   bool canUserSelfAddToThisRoom, bool canUserSelfRemoveFromThisRoom);

    const RoomPermissions &specificRoomPermissions() const { return m_specificRoomPermissions; }
    bool autoAddNewUsersToThisRoom() const { return m_autoAddNewUsersToThisRoom; }
    bool canUserSelfAddToThisRoom() const { return m_canUserSelfAddToThisRoom; }
    bool canUserSelfRemoveFromThisRoom() const { return m_canUserSelfRemoveFromThisRoom; }

    friend bool operator==(const RoomProperties &a, const RoomProperties &b)
    {
        // A new field must be added here too, or two differing values would compare equal.
        return a.m_specificRoomPermissions == b.m_specificRoomPermissions
            && a.m_autoAddNewUsersToThisRoom == b.m_autoAddNewUsersToThisRoom
            && a.m_canUserSelfAddToThisRoom == b.m_canUserSelfAddToThisRoom
            && a.m_canUserSelfRemoveFromThisRoom == b.m_canUserSelfRemoveFromThisRoom;
    }
    friend bool operator!=(const RoomProperties &a, const RoomProperties &b) { return !(a == b); }

    QString toString() const;

    QByteArray toByteArray() const;
    // The defaults when the bytes are no ArgMap.
    static RoomProperties fromByteArray(const QByteArray &serializedForm);

private:
    RoomPermissions m_specificRoomPermissions;
    bool m_autoAddNewUsersToThisRoom = false;
    bool m_canUserSelfAddToThisRoom = false;
    // The one flag that starts as true: by default users may leave, but are neither added
    // automatically nor able to join by themselves.
    bool m_canUserSelfRemoveFromThisRoom = true;
};
