#pragma once

#include "Storage.h"

#include <QString>

// The Storage that the engine is given: a decorator of the profile's SQL storage that
// answers from in-memory caches, writes through, and keeps a snapshot of its costly
// aggregates in the database between two runs.
class StorageCache : public Storage
{
public:
    explicit StorageCache(QObject *parent) : Storage(parent) {}

    // Wraps the storage (which becomes the cache's child) and loads the snapshot.
    static StorageCache *createImpl(Storage *storage, QObject *parent);

    virtual QString toString() const = 0;
};
