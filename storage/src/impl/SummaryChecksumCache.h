#pragma once

#include "EntityIdToLastModifiedMap.h"

#include <QByteArray>
#include <QHash>

#include <functional>

namespace storage_cache_impl {

// Per room and page size, the summary checksum of the room's id-to-last-modified map:
// computed when first asked, kept until an entity of the room changes. The text message
// and attachment caches name its operations after their entity.
class SummaryChecksumCache
{
public:
    using RoomMapReader = std::function<EntityIdToLastModifiedMap(qint64 roomId)>;
    using Checksums = QHash<qint64, QHash<qint64, QByteArray>>;

    explicit SummaryChecksumCache(RoomMapReader roomMapReader) : m_roomMapReader(std::move(roomMapReader)) {}

    void clear() { m_checksums.clear(); }
    // The number of rooms with an entry.
    qsizetype size() const { return m_checksums.size(); }
    const Checksums &checksums() const { return m_checksums; }

protected:
    QByteArray summaryChecksum(qint64 roomId, qint64 pageSize);
    void dropRoom(qint64 roomId) { m_checksums.remove(roomId); }

    Checksums m_checksums;

private:
    RoomMapReader m_roomMapReader;
};

} // namespace storage_cache_impl
