#pragma once

#include "CaptionCacheKey.h"

#include <QHash>
#include <QImage>
#include <QRecursiveMutex>

#include <memory>

class CaptionCacheItem;

// The process-wide cache of rendered one-line captions (a name under a picture, a "+N"
// badge), shared by the GUI thread and the pooled picture tasks under one mutex, held
// while a missing caption renders. A miss first drops the captions unused for more than
// a minute and then the least recently used ones beyond 256, so it holds at most 257.
class CaptionCache
{
public:
    static constexpr qint64 MaxUnusedMs = 60000;
    static constexpr int MaxKeptItems = 256;

    static CaptionCache *global();

    ~CaptionCache();

    // The caption for the size in device pixels, without a device pixel ratio (the
    // caller sets it); a null image for an empty size.
    QImage captionImage(const QString &text, const QSize &size);
    void clear();

    int itemCount() const;
    bool contains(const QString &text, const QSize &size) const;

private:
    CaptionCache() = default;

    void deleteLongTimeUnusedItems();
    void deleteRedundantItems();
    void deleteMaxTimeUnusedItem();
    // Keeps m_oldestAccess at or below every item's last access.
    void noteAccess(qint64 lastAccess);

    mutable QRecursiveMutex m_mutex;
    QHash<CaptionCacheKey, std::shared_ptr<CaptionCacheItem>> m_items;
    // A lower bound of the items' last accesses (the oldest one after each full walk), so
    // that a miss walks the items for idle ones only when one may be due.
    qint64 m_oldestAccess = 0;
};
