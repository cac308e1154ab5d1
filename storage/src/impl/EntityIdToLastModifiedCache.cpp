/*
 * Holds one heap-allocated map per room, filled by the loader when a read first needs it. Reads go
 * through getOrCreateMap, while the insert and delete notifications change only maps that are
 * already there. The cache owns the maps, so a pointer from getOrCreateMap is valid only until
 * clear or destruction.
 */
#include "impl/EntityIdToLastModifiedCache.h"

#include <QDebug>

#include <memory>

namespace storage_cache_impl {

EntityIdToLastModifiedCache::EntityIdToLastModifiedCache(RoomMapLoader loader) : m_loader(std::move(loader)) {}

EntityIdToLastModifiedCache::~EntityIdToLastModifiedCache()
{
    clear();
}

void EntityIdToLastModifiedCache::clear()
{
    qDeleteAll(m_maps);
    m_maps.clear();
}

void EntityIdToLastModifiedCache::onRoomCreated(qint64 roomId)
{
    // A room that already has a map keeps it: a plain insert would replace the pointer without
    // deleting the old map, and its entries would be lost.
    if (!m_maps.contains(roomId))
        m_maps.insert(roomId, new EntityIdToLastModifiedMap());
}

EntityIdToLastModifiedMap *EntityIdToLastModifiedCache::getOrCreateMap(qint64 roomId)
{
    EntityIdToLastModifiedMap *map = m_maps.value(roomId);
    if (!map) {
        // Loaded before it is stored: a failing load stores nothing.
        auto loaded = std::make_unique<EntityIdToLastModifiedMap>(m_loader(roomId));
        map = loaded.release();
        m_maps.insert(roomId, map);
    }
    return map;
}

EntityIdToLastModifiedMap EntityIdToLastModifiedCache::rangedMap(qint64 roomId, const EntityIdRange &range)
{
    return getOrCreateMap(roomId)->submap(range);
}

FlatSet<qint64> EntityIdToLastModifiedCache::latestIds(qint64 roomId, qint64 entityId, qint64 count)
{
    return getOrCreateMap(roomId)->latestEntityIds(entityId, count);
}

void EntityIdToLastModifiedCache::onEntityInserted(qint64 roomId, qint64 entityId, qint64 lastModifiedUtcMillis)
{
    if (EntityIdToLastModifiedMap *map = m_maps.value(roomId))
        map->insert(entityId, lastModifiedUtcMillis);
}

void EntityIdToLastModifiedCache::onEntityDeleted(qint64 roomId, qint64 entityId)
{
    if (EntityIdToLastModifiedMap *map = m_maps.value(roomId))
        map->remove(entityId);
}

void EntityIdToLastModifiedCache::assertConsistencyWithLoader()
{
    // Every cached room is loaded again, so the cost grows with their number; differences are
    // logged but not repaired. The loader must not change m_maps, which is being iterated.
    for (auto it = m_maps.cbegin(); it != m_maps.cend(); ++it) {
        const EntityIdToLastModifiedMap fromDao = m_loader(it.key());
        if (*it.value() == fromDao)
            continue;
        qCritical().noquote() << it.key() << ": fromCache=" << it.value()->toString();
        qCritical().noquote() << it.key() << ":   fromDao=" << fromDao.toString();
    }
}

} // namespace storage_cache_impl
