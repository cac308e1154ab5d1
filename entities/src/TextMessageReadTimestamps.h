/*
 * Records the readers of a message as a map from user id to read time, with lookup by user, a
 * count and a byte form.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// Who has read a text message, and when (UTC milliseconds).
class TextMessageReadTimestamps
{
public:
    void insert(qint64 userId, qint64 readUtcMillis);
    void remove(qint64 userId);
    void clear();

    bool contains(qint64 userId) const { return m_userIdToReadUtcMillis.contains(userId); }
    qint64 countRead() const { return m_userIdToReadUtcMillis.size(); }
    FlatSet<qint64> userIds() const;
    // Refers to the live map, so inserting or removing a user while iterating over it is not
    // allowed.
    const QMap<qint64, qint64> &userIdToReadUtcMillis() const { return m_userIdToReadUtcMillis; }

    bool operator==(const TextMessageReadTimestamps &other) const
    {
        return m_userIdToReadUtcMillis == other.m_userIdToReadUtcMillis;
    }
    bool operator!=(const TextMessageReadTimestamps &other) const { return !(*this == other); }

    QByteArray toByteArray() const;
    static TextMessageReadTimestamps fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    // One entry per user, ascending by id; the order of the byte form and of toString() comes from
    // here.
    QMap<qint64, qint64> m_userIdToReadUtcMillis;
};
