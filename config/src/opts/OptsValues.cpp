/*
 * Renders a node's values as debug text in insertion order, replacing a value with its length,
 * such as "<7 characters>", when its key contains "password" in any letter case, as
 * "proxyPassword" does.
 */
#include "opts/OptsValues.h"

#include <QStringList>

bool OptsValues::isPasswordKey(const QString &key)
{
    return key.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

QString OptsValues::maskedValue(const QString &value)
{
    return QStringLiteral("<%1 characters>").arg(value.size());
}

QString OptsValues::toString() const
{
    QStringList parts;
    parts.reserve(size());
    for (const Entry &e : entries())
        parts.append(e.key + QLatin1Char('=') + (isPasswordKey(e.key) ? maskedValue(e.value) : e.value));
    return QStringLiteral("OptsValues[") + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
