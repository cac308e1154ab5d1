/*
 * Answers repeated reads of a server property from a hash keyed by type and asks the wrapped DAO
 * only on a miss. A write goes to the DAO and then empties the hash, so the next read shows what
 * was really stored.
 */
#include "impl/ServerPropertyCache.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

namespace storage_cache_impl {

ServerPropertyCache::ServerPropertyCache(ServerPropertyDao *serverPropertyDao)
    : m_serverPropertyDao(serverPropertyDao)
{
}

void ServerPropertyCache::insertOrReplaceServerProperty(const ServerProperty &serverProperty)
{
    m_serverPropertyDao->insertOrReplaceServerProperty(serverProperty);
    m_hash.clear();
}

ServerProperty ServerPropertyCache::findServerPropertyByServerPropertyType(const ServerPropertyType &type)
{
    const auto it = m_hash.constFind(type);
    if (it != m_hash.cend())
        return it.value();
    const ServerProperty property = m_serverPropertyDao->findServerPropertyByServerPropertyType(type);
    // A default-constructed result is kept too, so a missing property is not queried again until
    // the hash is cleared.
    m_hash.insert(type, property);
    return property;
}

void ServerPropertyCache::clear()
{
    m_hash.clear();
}

QString ServerPropertyCache::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_hash.size()"), QString::number(m_hash.size()));
    return helper.toString();
}

} // namespace storage_cache_impl
