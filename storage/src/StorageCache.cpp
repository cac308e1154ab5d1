/*
 * Builds the concrete cache here, so callers need only the abstract class.
 */
#include "StorageCache.h"

#include "impl/StorageCacheImpl.h"

StorageCache *StorageCache::createImpl(Storage *storage, QObject *parent)
{
    return new storage_cache_impl::StorageCacheImpl(storage, parent);
}
