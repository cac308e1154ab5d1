#include "impl/SummaryChecksumCache.h"

namespace storage_cache_impl {

QByteArray SummaryChecksumCache::summaryChecksum(qint64 roomId, qint64 pageSize)
{
    QHash<qint64, QByteArray> &roomChecksums = m_checksums[roomId];
    const auto it = roomChecksums.constFind(pageSize);
    if (it != roomChecksums.cend())
        return it.value();

    const QByteArray checksum = m_roomMapReader(roomId).paginate(pageSize).calculateChecksum();
    // The reader may have grown the outer hash; look the room up again before storing.
    m_checksums[roomId].insert(pageSize, checksum);
    return checksum;
}

} // namespace storage_cache_impl
