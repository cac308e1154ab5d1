#include "CaptionCache.h"

#include "CaptionCacheItem.h"
#include "time_util/GreenTimerClock.h"

#include <QMutexLocker>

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
        return found.value()->image();
    }
    deleteLongTimeUnusedItems();
    deleteRedundantItems();
    const auto item = std::make_shared<CaptionCacheItem>(key);
    m_items.insert(key, item);
    return item->image();
}

void CaptionCache::clear()
{
    QMutexLocker locker(&m_mutex);
    m_items.clear();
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
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it.value()->lastAccess() + MaxUnusedMs < now)
            it = m_items.erase(it);
        else
            ++it;
    }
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
        if (oldest == m_items.end() || it.value()->lastAccess() < oldest.value()->lastAccess())
            oldest = it;
    }
    if (oldest != m_items.end())
        m_items.erase(oldest);
}
