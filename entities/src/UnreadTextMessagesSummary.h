/*
 * Declares a value type that has no setters: a summary is filled by its constructor or by
 * fromByteArray and replaced as a whole by assignment.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// For one user, the ids of the unread text messages per room.
class UnreadTextMessagesSummary
{
public:
    UnreadTextMessagesSummary() = default;
    UnreadTextMessagesSummary(qint64 userId, const QMap<qint64, FlatSet<qint64>> &unreadTextMessageIdsByRoomId);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    const QMap<qint64, FlatSet<qint64>> &unreadTextMessageIdsByRoomIdMap() const
    {
        return m_unreadTextMessageIdsByRoomId;
    }

    int unreadTextMessagesTotalCount() const;
    int unreadTextMessagesByRoomCount(qint64 roomId) const;
    // Returns a set by value, empty for an unknown room; the map accessor above gives the stored
    // map by reference.
    FlatSet<qint64> unreadTextMessageIdsByRoomId(qint64 roomId) const;
    FlatSet<qint64> unreadTextMessageIdsInAllRooms() const;

    bool operator==(const UnreadTextMessagesSummary &other) const;
    bool operator!=(const UnreadTextMessagesSummary &other) const { return !(*this == other); }

    QString toString() const;
    QByteArray toByteArray() const;
    static UnreadTextMessagesSummary fromByteArray(const QByteArray &bytes);

private:
    // Becomes false only through the constructor with arguments, so a user without unread messages
    // is still a non-null summary.
    bool m_isNull = true;
    qint64 m_userId = 0;
    QMap<qint64, FlatSet<qint64>> m_unreadTextMessageIdsByRoomId;
};
