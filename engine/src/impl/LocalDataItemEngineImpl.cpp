/*
 * Keeps local data items in the storage, among them batches of read timestamps waiting to be sent
 * to the server, and emits an event when one is created or deleted. Nothing is sent from here.
 */
#include "impl/LocalDataItemEngineImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "LocalDataItemDao.h"
#include "Storage.h"

namespace engine_impl {

namespace {

// Upper limit of ids in one item, which bounds the size of its data.
constexpr qsizetype MaxTextMessagesPerItem = 100;

} // namespace

LocalDataItemEngineImpl::LocalDataItemEngineImpl(Storage *storage, Engine *engine)
    : LocalDataItemEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

void LocalDataItemEngineImpl::scheduleSendingTextMessagesReadTimestampsToServer(
    const FlatSet<qint64> &textMessageIds, qint64 readTimestamp)
{
    LocalDataItemDao *dao = m_storage->localDataItemDao();
    const QList<qint64> &ids = textMessageIds.values();
    // With 250 ids the loop stores three items, for positions 0-99, 100-199 and 200-249; the min
    // keeps the last one within the list. An empty set stores nothing and emits nothing.
    for (qsizetype start = 0; start < ids.size(); start += MaxTextMessagesPerItem) {
        QMap<long long, long long> batch;
        const qsizetype end = std::min(ids.size(), start + MaxTextMessagesPerItem);
        for (qsizetype i = start; i < end; ++i)
            batch.insert(ids.at(i), readTimestamp);
        LocalDataItem item(dao->nextLocalDataItemId(), LocalDataItemDataType::Undefined, QByteArray());
        item.setDataAsTextMessagesReadTimestamps(batch);
        dao->insertOrReplaceLocalDataItem(item);
        emit engineEvent(LocalDataItemCreatedEngineEvent(item));
    }
}

QList<LocalDataItem> LocalDataItemEngineImpl::localDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                                       int limit)
{
    return m_storage->localDataItemDao()->selectLocalDataItemsByDataType(dataType, limit);
}

void LocalDataItemEngineImpl::deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    LocalDataItemDao *dao = m_storage->localDataItemDao();
    // Fetched first because the event carries the whole item. An unknown id is passed over without
    // a log entry or an event.
    const LocalDataItem item = dao->findLocalDataItemByLocalDataItemId(localDataItemId);
    if (item.isNull())
        return;
    dao->deleteLocalDataItemByLocalDataItemId(localDataItemId);
    emit engineEvent(LocalDataItemDeletedEngineEvent(item));
}

} // namespace engine_impl
