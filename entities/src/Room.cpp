/*
 * Builds a non-null room from its full set of values and prints a room for diagnostics. The
 * printed text nests that of the properties, which in turn nests the permissions.
 */
#include "Room.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

// Clears the null flag whatever the arguments are, so even a room with id 0 counts as existing. No
// argument is checked.
Room::Room(long long roomId, RoomType roomType, const QString &roomName, const RoomProperties &properties,
           long long createdUtcMillis, long long lastModifiedUtcMillis)
    : m_isNull(false)
    , m_roomId(roomId)
    , m_roomType(roomType)
    , m_roomName(roomName)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

QString Room::toString() const
{
    // Q_FUNC_INFO names the function it stands in, so this line has to stay in the method whose
    // class it labels.
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    helper.append(QStringLiteral("m_roomType.name()"), m_roomType.name());
    helper.append(QStringLiteral("m_roomName"), m_roomName);
    helper.append(QStringLiteral("m_properties.toString()"), m_properties.toString());
    helper.append(QStringLiteral("m_createdUtcMillis"), QString::number(m_createdUtcMillis));
    helper.append(QStringLiteral("m_lastModifiedUtcMillis"), QString::number(m_lastModifiedUtcMillis));
    return helper.toString();
}
