/*
 * Cuts an id-ordered map into checksummed pages and extracts id ranges and the highest ids from
 * it. QMap iterates in ascending key order, so equal maps paginated with the same page size give
 * equal pages.
 */
#include "EntityIdToLastModifiedMap.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QtEndian>

namespace {

void addEntryToHash(QCryptographicHash *hash, qint64 entityId, qint64 lastModifiedUtcMillis)
{
    char bytes[16];
    // A fixed byte order keeps the hash the same on hosts of different endianness.
    qToLittleEndian<qint64>(entityId, bytes);
    qToLittleEndian<qint64>(lastModifiedUtcMillis, bytes + 8);
    hash->addData(QByteArrayView(bytes, sizeof bytes));
}

} // namespace

EntityPageList EntityIdToLastModifiedMap::paginate(qint64 pageSize) const
{
    EntityPageList pages;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    qint64 pageEntryCount = 0;
    qint64 minEntityId = 0;
    for (auto it = cbegin(); it != cend(); ++it) {
        if (pageEntryCount == 0) {
            hash.reset();
            minEntityId = it.key();
        }
        addEntryToHash(&hash, it.key(), it.value());
        ++pageEntryCount;
        // Closing at the last entry keeps a short final page: ids 1, 4, 7 with pageSize 2 give
        // pages 1-4 and 7-7.
        if (std::next(it) == cend() || pageEntryCount >= pageSize) {
            pages.append(EntityPage(minEntityId, it.key(), hash.result()));
            pageEntryCount = 0;
        }
    }
    return pages;
}

EntityIdToLastModifiedMap EntityIdToLastModifiedMap::submap(const EntityIdRange &range) const
{
    EntityIdToLastModifiedMap result;
    // An inverted range such as 9..3 must stop here, because the loop could start beyond its end
    // iterator and miss it.
    if (range.maxEntityId() < range.minEntityId())
        return result;
    // upperBound points just past the maximum, which makes that bound inclusive.
    const auto end = upperBound(range.maxEntityId());
    for (auto it = lowerBound(range.minEntityId()); it != end; ++it)
        result.insert(result.cend(), it.key(), it.value());
    return result;
}

FlatSet<long long> EntityIdToLastModifiedMap::latestEntityIds(qint64 lowerBoundEntityId, qint64 maxCount) const
{
    if (maxCount < 0)
        maxCount = size();
    // The loop below steps back before it reads, so it needs at least one entry.
    if (isEmpty() || maxCount == 0)
        return {};
    QList<long long> ids;
    // Walking down from the largest id makes the limit keep the highest ones: ids 1, 4, 7, 9 with
    // bound 1 and maxCount 2 give 9 and 7.
    auto it = cend();
    do {
        --it;
        if (it.key() <= lowerBoundEntityId)
            break;
        ids.append(it.key());
    } while (ids.size() < maxCount && it != cbegin());
    return FlatSet<long long>(ids);
}

FlatSet<long long> EntityIdToLastModifiedMap::entityIds() const
{
    return FlatSet<long long>(keys());
}

QString EntityIdToLastModifiedMap::toString() const
{
    QStringList items;
    items.reserve(size());
    for (auto it = cbegin(); it != cend(); ++it)
        items.append(QString::number(it.key()) + QLatin1Char(':') + QString::number(it.value()));
    return QStringLiteral("EntityIdToLastModifiedMap[") + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
