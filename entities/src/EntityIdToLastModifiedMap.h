#pragma once

#include "EntityIdRange.h"
#include "EntityPageList.h"

#include "prime/FlatSet.h"

#include <QMap>
#include <QString>

// Entity id to last-modified time (UTC milliseconds), ascending by id; the map that both
// sides of the checksum synchronisation page and hash.
class EntityIdToLastModifiedMap : public QMap<qint64, qint64>
{
public:
    EntityIdToLastModifiedMap() = default;
    EntityIdToLastModifiedMap(const QMap<qint64, qint64> &map) : QMap<qint64, qint64>(map) {}
    EntityIdToLastModifiedMap(std::initializer_list<std::pair<qint64, qint64>> list)
        : QMap<qint64, qint64>(list)
    {
    }

    // Pages of at most pageSize entries (at least one each), each with the SHA-1 of its
    // ids and times as little-endian 64-bit pairs.
    EntityPageList paginate(qint64 pageSize) const;
    EntityIdToLastModifiedMap submap(const EntityIdRange &range) const;
    // The largest ids above lowerBoundEntityId, at most maxCount of them (no limit when negative).
    FlatSet<long long> latestEntityIds(qint64 lowerBoundEntityId, qint64 maxCount) const;
    FlatSet<long long> entityIds() const;

    QString toString() const;
};
