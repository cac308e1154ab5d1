/*
 * Gathers what one target user should see: users and rooms with their last-modified times, and the
 * relations between them. The checksum condenses the whole chart to a short value, so two charts
 * can be compared without exchanging their contents. The two text forms differ in depth: one gives
 * sizes, the other the full contents.
 */
#include "UsersToRoomsChart.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ByteArrayWriter.h"

#include <QCryptographicHash>

UsersToRoomsChart::UsersToRoomsChart(qint64 targetUserId, const EntityIdToLastModifiedMap &userIdToLastModifiedPairs,
                                     const EntityIdToLastModifiedMap &roomIdToLastModifiedPairs,
                                     const UserToRoomRelationSet &userToRoomRelations)
    : m_isNull(false)
    , m_targetUserId(targetUserId)
    , m_userIdToLastModifiedPairs(userIdToLastModifiedPairs)
    , m_roomIdToLastModifiedPairs(roomIdToLastModifiedPairs)
    , m_userToRoomRelations(userToRoomRelations)
{
}

// Writes the fields in a fixed order and hashes the result with SHA-1, giving 20 raw bytes.
// Checksums can be compared only between sides that write the same values in the same order, so a
// change to any write below changes the result for the same chart. Two users and one room, for
// instance, give the flag, the target id and 3 * 2 = 6 numbers before the relations.
QByteArray UsersToRoomsChart::checksum() const
{
    ByteArrayWriter writer;
    writer.writeInt8(m_isNull ? 1 : 0);
    writer.writeInt64(m_targetUserId);
    for (auto it = m_userIdToLastModifiedPairs.cbegin(); it != m_userIdToLastModifiedPairs.cend(); ++it) {
        writer.writeInt64(it.key());
        writer.writeInt64(it.value());
    }
    for (auto it = m_roomIdToLastModifiedPairs.cbegin(); it != m_roomIdToLastModifiedPairs.cend(); ++it) {
        writer.writeInt64(it.key());
        writer.writeInt64(it.value());
    }
    for (const UserToRoomRelation &relation : m_userToRoomRelations) {
        writer.writeInt64(relation.userId());
        writer.writeInt64(relation.roomId());
        // The properties enter in their byte form, so a change to that form also changes the
        // checksum.
        writer.writeByteArray(relation.properties().toByteArray());
    }
    return QCryptographicHash::hash(writer.data(), QCryptographicHash::Sha1);
}

QString UsersToRoomsChart::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_targetUserId", QString::number(m_targetUserId));
    helper.append("m_userIdToLastModifiedPairs.size()", QString::number(m_userIdToLastModifiedPairs.size()));
    helper.append("m_roomIdToLastModifiedPairs.size()", QString::number(m_roomIdToLastModifiedPairs.size()));
    helper.append("m_userToRoomRelations.size()", QString::number(m_userToRoomRelations.size()));
    return helper.toString();
}

// The length grows with the chart, since each map and the relation set are written out in full;
// toString() stays short.
QString UsersToRoomsChart::toDetailedString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_targetUserId", QString::number(m_targetUserId));
    helper.append("m_userIdToLastModifiedPairs.toString()", m_userIdToLastModifiedPairs.toString());
    helper.append("m_roomIdToLastModifiedPairs.toString()", m_roomIdToLastModifiedPairs.toString());
    helper.append("m_userToRoomRelations.toString()", m_userToRoomRelations.toString());
    return helper.toString();
}
