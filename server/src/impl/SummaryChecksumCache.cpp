/*
 * Keeps a short list of checksums for each pair of kind and room, one per page size, with the
 * latest stored at the end. find() searches that list, and roomChanged() drops it whole, since a
 * changed row can alter the checksum of each page size.
 */
#include "impl/SummaryChecksumCache.h"

namespace ombrix_server_impl {

std::optional<QByteArray> SummaryChecksumCache::find(Kind kind, qint64 roomId, int perPage) const
{
    const auto it = m_entries.constFind({int(kind), roomId});
    if (it == m_entries.cend())
        return std::nullopt;
    for (const PageSizeChecksum &entry : *it) {
        if (entry.perPage == perPage)
            return entry.checksum;
    }
    return std::nullopt;
}

void SummaryChecksumCache::store(Kind kind, qint64 roomId, int perPage, const QByteArray &checksum)
{
    QList<PageSizeChecksum> &entries = m_entries[{int(kind), roomId}];
    // Removing the earlier entry keeps page sizes unique and moves a renewed one to the end. After
    // storing sizes 10, 20, 30 and 40, storing 50 drops 10.
    entries.removeIf([perPage](const PageSizeChecksum &e) { return e.perPage == perPage; });
    entries.append({perPage, checksum});
    while (entries.size() > MaxPageSizesPerRoom)
        entries.removeFirst();
}

void SummaryChecksumCache::roomChanged(Kind kind, qint64 roomId)
{
    m_entries.remove({int(kind), roomId});
}

} // namespace ombrix_server_impl
