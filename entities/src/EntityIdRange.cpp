/*
 * Writes a range as its class name followed by bracketed text: the two bounds joined by dots, or
 * Null.
 */
#include "EntityIdRange.h"

#include "prime/StringUtil.h"

QString EntityIdRange::toString() const
{
    const QString body = m_isNull ? QStringLiteral("Null")
                                  : QString::number(m_minEntityId) + QStringLiteral("..")
                                        + QString::number(m_maxEntityId);
    return StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO) + QLatin1Char('[') + body
        + QLatin1Char(']');
}
