/*
 * Fills in a sign info and marks it non-null, even when the sign list is empty.
 */
#include "EmoticonSignInfo.h"

EmoticonSignInfo::EmoticonSignInfo(const QList<QString> &signs, const QString &title, const QString &htmlTagName,
                                   int order)
    : m_isNull(false)
    , m_signs(signs)
    , m_title(title)
    , m_htmlTagName(htmlTagName)
    , m_order(order)
{
}
