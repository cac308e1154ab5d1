/*
 * Looks a caption up by its text and size under the mutex and renders it on a miss. A hit
 * refreshes the item's last access and evicts nothing; a miss drops idle items, then surplus ones,
 * and inserts the new item last. The private helpers take no lock themselves and rely on
 * captionImage() holding it.
 */
#include "CaptionCache.h"

#include "CaptionCacheItem.h"
#include "time_util/GreenTimerClock.h"

#include <QMutexLocker>

#include <algorithm>

CaptionCache *CaptionCache::global()
{
    static CaptionCache cache;
    return &cache;
}

CaptionCache::~CaptionCache()
{
    clear();
}

QImage CaptionCache::captionImage(const QString &text, const QSize &size)
{
    QMutexLocker locker(&m_mutex);
    const CaptionCacheKey key(text, size);
    const auto found = m_items.constFind(key);
    if (found != m_items.cend()) {
        found.value()->touch();
        noteAccess(found.value()->lastAccess());
        return found.value()->image();
    }
    // Eviction precedes the insertion, so the new item can't be chosen and the count may end one
    // above MaxKeptItems.
    deleteLongTimeUnusedItems();
    deleteRedundantItems();
    const auto item = std::make_shared<CaptionCacheItem>(key);
    m_items.insert(key, item);
    noteAccess(item->lastAccess());
    return item->image();
}

void CaptionCache::noteAccess(qint64 lastAccess)
{
    // A single item's access is the exact bound. This case also replaces the 0 that clear()
    // leaves, which std::min would otherwise keep.
    m_oldestAccess = m_items.size() == 1 ? lastAccess : std::min(m_oldestAccess, lastAccess);
}

void CaptionCache::clear()
{
    QMutexLocker locker(&m_mutex);
    m_items.clear();
    m_oldestAccess = 0;
}

int CaptionCache::itemCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_items.size();
}

bool CaptionCache::contains(const QString &text, const QSize &size) const
{
    QMutexLocker locker(&m_mutex);
    return m_items.contains(CaptionCacheKey(text, size));
}

void CaptionCache::deleteLongTimeUnusedItems()
{
    const qint64 now = GreenTimerClock::nowInMillis();
    // No item was used before the oldest access noted: when that is recent, none is due.
    if (m_items.isEmpty() || m_oldestAccess + MaxUnusedMs >= now)
        return;
    qint64 oldest = now;
    for (auto it = m_items.begin(); it != m_items.end();) {
        // Idle for exactly MaxUnusedMs still counts as recent: last used at 1,000, an item stays
        // at 61,000 and goes at 61,001.
        if (it.value()->lastAccess() + MaxUnusedMs < now) {
            it = m_items.erase(it);
        } else {
            oldest = std::min(oldest, it.value()->lastAccess());
            ++it;
        }
    }
    m_oldestAccess = oldest;
}

void CaptionCache::deleteRedundantItems()
{
    while (m_items.size() > MaxKeptItems)
        deleteMaxTimeUnusedItem();
}

void CaptionCache::deleteMaxTimeUnusedItem()
{
    auto oldest = m_items.end();
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        // Among equally old items the first one met in hash order goes.
        if (oldest == m_items.end() || it.value()->lastAccess() < oldest.value()->lastAccess())
            oldest = it;
    }
    if (oldest != m_items.end())
        m_items.erase(oldest);
}
