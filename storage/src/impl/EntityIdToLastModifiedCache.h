#pragma once

#include "EntityIdToLastModifiedMap.h"

#include "prime/FlatSet.h"

#include <QHash>

#include <functional>

class EntityIdRange;

namespace storage_cache_impl {

// Per room asked about, the whole map of entity id to last-modified time, loaded once
// through the loader and then kept in step by the owner's notifications. The text
// message and attachment caches name its operations after their entity.
class EntityIdToLastModifiedCache
{
public:
    using RoomMapLoader = std::function<EntityIdToLastModifiedMap(qint64 roomId)>;

    explicit EntityIdToLastModifiedCache(RoomMapLoader loader);
    ~EntityIdToLastModifiedCache();

    void clear();
    qsizetype size() const { return m_maps.size(); }
    // A room just created holds no entities yet: its map is known without a load.
    void onRoomCreated(qint64 roomId);

protected:
    EntityIdToLastModifiedMap *getOrCreateMap(qint64 roomId);
    EntityIdToLastModifiedMap wholeMap(qint64 roomId) { return *getOrCreateMap(roomId); }
    EntityIdToLastModifiedMap rangedMap(qint64 roomId, const EntityIdRange &range);
    FlatSet<qint64> latestIds(qint64 roomId, qint64 entityId, qint64 count);

    // Rooms that are not loaded are left alone: the database already holds the change.
    void onEntityInserted(qint64 roomId, qint64 entityId, qint64 lastModifiedUtcMillis);
    void onEntityDeleted(qint64 roomId, qint64 entityId);

    // Logs the loaded rooms whose map differs from a fresh load.
    void assertConsistencyWithLoader();

private:
    Q_DISABLE_COPY_MOVE(EntityIdToLastModifiedCache)

    RoomMapLoader m_loader;
    QHash<qint64, EntityIdToLastModifiedMap *> m_maps;
};

} // namespace storage_cache_impl
