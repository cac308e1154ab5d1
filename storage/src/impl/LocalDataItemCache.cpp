/*
 * Passes the local data item operations unchanged to the wrapped DAO and holds no items itself.
 * Results and errors are therefore those of the DAO, and there is no copy to keep in step with the
 * table. The DAO pointer is the sole state and must stay valid while the object is used.
 */
#include "impl/LocalDataItemCache.h"

#include "prime/StringUtil.h"

namespace storage_cache_impl {

LocalDataItemCache::LocalDataItemCache(LocalDataItemDao *localDataItemDao)
    : m_localDataItemDao(localDataItemDao)
{
}

qint64 LocalDataItemCache::nextLocalDataItemId()
{
    return m_localDataItemDao->nextLocalDataItemId();
}

void LocalDataItemCache::insertOrReplaceLocalDataItem(const LocalDataItem &item)
{
    m_localDataItemDao->insertOrReplaceLocalDataItem(item);
}

LocalDataItem LocalDataItemCache::findLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    return m_localDataItemDao->findLocalDataItemByLocalDataItemId(localDataItemId);
}

// The limit is not interpreted here; LocalDataItemDaoImpl takes -1 as no limit.
QList<LocalDataItem> LocalDataItemCache::selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                                        int limit)
{
    return m_localDataItemDao->selectLocalDataItemsByDataType(dataType, limit);
}

void LocalDataItemCache::deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    m_localDataItemDao->deleteLocalDataItemByLocalDataItemId(localDataItemId);
}

void LocalDataItemCache::deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType)
{
    m_localDataItemDao->deleteLocalDataItemsByDataType(dataType);
}

// "[Empty]" is fixed text, since there is no count to report.
QString LocalDataItemCache::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)) + QStringLiteral("[Empty]");
}

} // namespace storage_cache_impl
