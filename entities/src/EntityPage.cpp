/*
 * Describes a page by its member names and values; the checksum is passed on as raw bytes, whereas
 * EntityPageList::toString writes hex.
 */
#include "EntityPage.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

QString EntityPage::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_minEntityId"), QString::number(m_minEntityId));
    helper.append(QStringLiteral("m_maxEntityId"), QString::number(m_maxEntityId));
    helper.append(QStringLiteral("m_checksum"), m_checksum);
    return helper.toString();
}
