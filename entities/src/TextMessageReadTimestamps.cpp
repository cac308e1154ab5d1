/*
 * Keeps one read time per user and converts the map to a flat run of id and time pairs and back.
 * The byte form has no count or header: the end of the bytes ends the list. Because the map is
 * sorted by user id, equal contents give equal bytes in whatever order the users were inserted.
 */
#include "TextMessageReadTimestamps.h"

#include "serialization/ByteArrayReader.h"
#include "serialization/ByteArrayWriter.h"

#include <QStringList>

void TextMessageReadTimestamps::insert(qint64 userId, qint64 readUtcMillis)
{
    // A second call for the same user replaces the earlier time.
    m_userIdToReadUtcMillis.insert(userId, readUtcMillis);
}

void TextMessageReadTimestamps::remove(qint64 userId)
{
    m_userIdToReadUtcMillis.remove(userId);
}

void TextMessageReadTimestamps::clear()
{
    m_userIdToReadUtcMillis.clear();
}

FlatSet<qint64> TextMessageReadTimestamps::userIds() const
{
    // QMap keys are already ascending and unique.
    FlatSet<qint64> ids;
    for (auto it = m_userIdToReadUtcMillis.cbegin(); it != m_userIdToReadUtcMillis.cend(); ++it)
        ids.insert(it.key());
    return ids;
}

QByteArray TextMessageReadTimestamps::toByteArray() const
{
    ByteArrayWriter writer;
    for (auto it = m_userIdToReadUtcMillis.cbegin(); it != m_userIdToReadUtcMillis.cend(); ++it) {
        // The id goes before the time, and fromByteArray() reads them in this order.
        writer.writeInt64(it.key());
        writer.writeInt64(it.value());
    }
    return writer.data();
}

TextMessageReadTimestamps TextMessageReadTimestamps::fromByteArray(const QByteArray &bytes)
{
    TextMessageReadTimestamps result;
    ByteArrayReader reader(&bytes);
    for (;;) {
        qint64 userId = 0;
        qint64 readUtcMillis = 0;
        // Running out of bytes is the normal way out of the loop. An entry is inserted only after
        // both reads succeed, so id, time, id yields one reader and the unfinished second pair is
        // dropped. Empty input yields no readers.
        if (!reader.readInt64(&userId) || !reader.readInt64(&readUtcMillis))
            break;
        // If an id occurs twice in the bytes, the later time wins.
        result.insert(userId, readUtcMillis);
    }
    return result;
}

QString TextMessageReadTimestamps::toString() const
{
    QStringList entries;
    for (auto it = m_userIdToReadUtcMillis.cbegin(); it != m_userIdToReadUtcMillis.cend(); ++it)
        entries.append(QString::number(it.key()) + u':' + QString::number(it.value()));
    return QStringLiteral("TextMessageReadTimestamps[") + entries.join(QStringLiteral(", ")) + u']';
}
