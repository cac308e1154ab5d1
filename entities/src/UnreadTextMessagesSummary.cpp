/*
 * Counts, merges, prints and serialises the unread message ids of one user, all from a single map
 * of room id to id set. A null summary and one without rooms are different states, and the byte
 * form keeps them apart: null becomes an empty array, while a summary without rooms still carries
 * the user id. QMap iterates in ascending key order, so text and bytes list the rooms by id.
 */
#include "UnreadTextMessagesSummary.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>
#include <QStringList>

UnreadTextMessagesSummary::UnreadTextMessagesSummary(qint64 userId,
                                                     const QMap<qint64, FlatSet<qint64>> &unreadTextMessageIdsByRoomId)
    : m_isNull(false)
    , m_userId(userId)
    , m_unreadTextMessageIdsByRoomId(unreadTextMessageIdsByRoomId)
{
}

// Adds up the set sizes per room, so an id present in two rooms would count twice here but appear
// once in unreadTextMessageIdsInAllRooms.
int UnreadTextMessagesSummary::unreadTextMessagesTotalCount() const
{
    qsizetype total = 0;
    for (const FlatSet<qint64> &ids : m_unreadTextMessageIdsByRoomId)
        total += ids.size();
    return int(total);
}

int UnreadTextMessagesSummary::unreadTextMessagesByRoomCount(qint64 roomId) const
{
    // value() yields an empty set for an unknown room, giving 0, and does not add the room to the
    // map.
    return int(m_unreadTextMessageIdsByRoomId.value(roomId).size());
}

FlatSet<qint64> UnreadTextMessagesSummary::unreadTextMessageIdsByRoomId(qint64 roomId) const
{
    return m_unreadTextMessageIdsByRoomId.value(roomId);
}

FlatSet<qint64> UnreadTextMessagesSummary::unreadTextMessageIdsInAllRooms() const
{
    FlatSet<qint64> result;
    for (const FlatSet<qint64> &ids : m_unreadTextMessageIdsByRoomId)
        result.unite(ids);
    return result;
}

// A room with an empty id set is still a map entry, so such a summary differs from one that lacks
// the room.
bool UnreadTextMessagesSummary::operator==(const UnreadTextMessagesSummary &other) const
{
    return m_isNull == other.m_isNull && m_userId == other.m_userId
           && m_unreadTextMessageIdsByRoomId == other.m_unreadTextMessageIdsByRoomId;
}

// Room 3 with the single id 10 is printed as {roomId=3, textMessageIds=[10]}.
QString UnreadTextMessagesSummary::toString() const
{
    if (m_isNull)
        return QStringLiteral("UnreadTextMessagesSummary[Null]");
    QString text = QStringLiteral("UnreadTextMessagesSummary[m_userId=") + QString::number(m_userId);
    for (auto it = m_unreadTextMessageIdsByRoomId.cbegin(); it != m_unreadTextMessageIdsByRoomId.cend(); ++it) {
        QStringList ids;
        for (const qint64 id : it.value())
            ids.append(QString::number(id));
        text += QStringLiteral(", {roomId=") + QString::number(it.key()) + QStringLiteral(", textMessageIds=[")
                + ids.join(u',') + QStringLiteral("]}");
    }
    return text + u']';
}

QByteArray UnreadTextMessagesSummary::toByteArray() const
{
    if (m_isNull)
        return QByteArray();
    ArgList args;
    args.appendInt64(m_userId);
    // No room count is written; the pairs of room id and id list simply run to the end of the
    // data. Nothing can be appended after them without changing the loop in fromByteArray.
    for (auto it = m_unreadTextMessageIdsByRoomId.cbegin(); it != m_unreadTextMessageIdsByRoomId.cend(); ++it) {
        args.appendInt64(it.key());
        args.appendInt64List(it.value());
    }
    return args.data();
}

UnreadTextMessagesSummary UnreadTextMessagesSummary::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return UnreadTextMessagesSummary();
    ArgReader reader(bytes);
    const qint64 userId = reader.nextInt64();
    QMap<qint64, FlatSet<qint64>> rooms;
    while (reader.hasNext()) {
        const qint64 roomId = reader.nextInt64();
        const QList<qint64> ids = reader.nextInt64List();
        // Checked before the insert, so a room whose id or list could not be read never enters the
        // map.
        if (reader.hasError())
            break;
        rooms.insert(roomId, FlatSet<qint64>(ids));
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        // A read error gives a null summary, dropping the rooms read before it, so partial counts
        // are never returned.
        return UnreadTextMessagesSummary();
    }
    return UnreadTextMessagesSummary(userId, rooms);
}
