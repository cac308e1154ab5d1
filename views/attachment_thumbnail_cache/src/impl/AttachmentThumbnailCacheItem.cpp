#include "impl/AttachmentThumbnailCacheItem.h"

#include "time_util/GreenTimerClock.h"

namespace attachment_thumbnail_cache_impl {

AttachmentThumbnailCacheItem::AttachmentThumbnailCacheItem(qint64 attachmentId)
    : m_attachmentId(attachmentId)
    , m_lastAccessTime(now())
{
}

void AttachmentThumbnailCacheItem::touch()
{
    m_lastAccessTime = now();
}

qint64 AttachmentThumbnailCacheItem::now()
{
    // Monotonic: only the time since the last access matters, and a step of the wall
    // clock must not expire the whole cache.
    return GreenTimerClock::nowInMillis();
}

} // namespace attachment_thumbnail_cache_impl
