/*
 * Plain holder of the flags and personal permissions attached to one membership. The setters
 * change one value each and check nothing. The byte form is produced and read through a table
 * defined in the source file, so users of this header do not depend on the serialization code.
 */
#pragma once

#include "RoomPermissions.h"

#include <QByteArray>
#include <QString>

// A member's personal settings in a room.
class UserToRoomRelationProperties
{
public:
    // Starts with all flags off and default-constructed permissions, which is also what
    // fromByteArray() returns for bytes it cannot parse.
    UserToRoomRelationProperties() = default;

    bool isModerator() const { return m_isModerator; }
    bool isArchived() const { return m_isArchived; }
    bool isPinned() const { return m_isPinned; }
    bool isNotificationsMuted() const { return m_isNotificationsMuted; }
    const RoomPermissions &personalRoomPermissions() const { return m_personalRoomPermissions; }

    void setModerator(bool value) { m_isModerator = value; }
    void setArchived(bool value) { m_isArchived = value; }
    void setPinned(bool value) { m_isPinned = value; }
    void setNotificationsMuted(bool value) { m_isNotificationsMuted = value; }
    void setPersonalRoomPermissions(const RoomPermissions &value) { m_personalRoomPermissions = value; }

    bool operator==(const UserToRoomRelationProperties &other) const;
    bool operator!=(const UserToRoomRelationProperties &other) const { return !(*this == other); }

    QByteArray toByteArray() const;
    static UserToRoomRelationProperties fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    // Only declared here; as a nested type it may refer to the private members below.
    struct Fields;

    bool m_isModerator = false;
    bool m_isArchived = false;
    bool m_isPinned = false;
    bool m_isNotificationsMuted = false;
    RoomPermissions m_personalRoomPermissions;
};
