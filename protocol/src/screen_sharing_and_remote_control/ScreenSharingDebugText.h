/*
 * Turns id sets and byte arrays into short text for the toString() methods of the screen sharing
 * messages.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace client_server_protocol::screen_sharing_debug_text {

// "[3,5]"
inline QString idList(const FlatSet<qint64> &ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts.append(QString::number(id));
    // Joining puts commas just between the parts, so an empty set gives [] and the single id 7
    // gives [7].
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// "QByteArray[size=12]"
inline QString byteCount(const QByteArray &bytes)
{
    return QStringLiteral("QByteArray[size=") + QString::number(bytes.size()) + QLatin1Char(']');
}

} // namespace client_server_protocol::screen_sharing_debug_text
