/*
 * Saves, restores, compares and prints a member's room settings. Both directions of the byte form
 * go through the Fields table, while equality and text output list the members by hand. A new
 * setting therefore has to be added in each of these places.
 */
#include "UserToRoomRelationProperties.h"

#include "PropertyBagFields.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

using namespace property_bag;

// Ties each field number to a member and its codec. The numbers belong to the byte form, so giving
// one to another member would make existing bytes load into the wrong setting. Being nested lets
// the table name private members.
struct UserToRoomRelationProperties::Fields
    : Table<Field<1, &UserToRoomRelationProperties::m_isModerator, BoolCodec>,
            Field<2, &UserToRoomRelationProperties::m_isArchived, BoolCodec>,
            Field<3, &UserToRoomRelationProperties::m_isPinned, BoolCodec>,
            Field<4, &UserToRoomRelationProperties::m_isNotificationsMuted, BoolCodec>,
            Field<5, &UserToRoomRelationProperties::m_personalRoomPermissions, ByteFormCodec<RoomPermissions>>>
{
};

// UserToRoomRelation hashes toByteArray(), so a member in the table but not compared here would
// let equal relations hash differently.
bool UserToRoomRelationProperties::operator==(const UserToRoomRelationProperties &other) const
{
    return m_isModerator == other.m_isModerator && m_isArchived == other.m_isArchived
           && m_isPinned == other.m_isPinned && m_isNotificationsMuted == other.m_isNotificationsMuted
           && m_personalRoomPermissions == other.m_personalRoomPermissions;
}

QByteArray UserToRoomRelationProperties::toByteArray() const
{
    return Fields::toArgMap(*this).toByteArray();
}

UserToRoomRelationProperties UserToRoomRelationProperties::fromByteArray(const QByteArray &bytes)
{
    UserToRoomRelationProperties result;
    ArgMap map;
    // Bytes that cannot be parsed as a map give default settings, with no log entry here.
    if (!ArgMap::fromByteArray(bytes, &map))
        return result;
    Fields::read(map, &result);
    return result;
}

QString UserToRoomRelationProperties::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isModerator", m_isModerator);
    helper.append("m_isArchived", m_isArchived);
    helper.append("m_isPinned", m_isPinned);
    helper.append("m_isNotificationsMuted", m_isNotificationsMuted);
    helper.append("m_personalRoomPermissions.toString()", m_personalRoomPermissions.toString());
    return helper.toString();
}
