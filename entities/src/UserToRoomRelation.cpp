/*
 * Implements equality, hashing and text output for one membership. Equality and the hash both
 * cover the null flag, the two ids and the properties, and they have to stay in step for hashed
 * containers to work.
 */
#include "UserToRoomRelation.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ByteArrayWriter.h"

#include <QHashFunctions>

UserToRoomRelation::UserToRoomRelation(qint64 userId, qint64 roomId, const UserToRoomRelationProperties &properties)
    : m_isNull(false)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_properties(properties)
{
}

bool UserToRoomRelation::operator==(const UserToRoomRelation &other) const
{
    return m_isNull == other.m_isNull && m_userId == other.m_userId && m_roomId == other.m_roomId
           && m_properties == other.m_properties;
}

// Serializes the compared members into one buffer and hashes its bytes with the caller's seed.
// Equal relations must produce equal bytes, so do not write anything here that operator== ignores.
size_t UserToRoomRelation::hashCode(size_t seed) const
{
    ByteArrayWriter writer;
    writer.writeInt8(m_isNull ? 1 : 0);
    writer.writeInt64(m_userId);
    writer.writeInt64(m_roomId);
    writer.writeByteArray(m_properties.toByteArray());
    return qHash(QByteArrayView(writer.data()), seed);
}

QString UserToRoomRelation::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_userId", QString::number(m_userId));
    helper.append("m_roomId", QString::number(m_roomId));
    helper.append("m_properties.toString()", m_properties.toString());
    return helper.toString();
}
