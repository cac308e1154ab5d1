#pragma once

#include "AttachmentThumbnailCache.h"
#include "impl/AttachmentThumbnailCacheItem.h"
#include "impl/AttachmentThumbnailCacheItemKey.h"

#include <QHash>

class EngineEvent;
class GreenTimer;

namespace attachment_thumbnail_cache_impl {

// The cache of one profile, a child of its ViewContext. Every key asked for gets an item
// and a fetch; pictures stay in memory until the attachment is deleted or, while the
// cache holds more than MaxSizeWithoutExpiry bytes, until nobody asked for them in
// MaxIdleMs. Failed items are fetched again after the next login.
class AttachmentThumbnailCacheImpl : public AttachmentThumbnailCache
{
    Q_OBJECT

public:
    static constexpr qint64 MaxSizeWithoutExpiry = 0x1FFFFFF;
    static constexpr qint64 MaxIdleMs = 300000;
    static constexpr qint64 ExpiryCheckIntervalMs = 30000;

    explicit AttachmentThumbnailCacheImpl(ViewContext *viewContext);
    ~AttachmentThumbnailCacheImpl() override;

    QImage attachmentThumbnail(qint64 attachmentId, const DpiInfo &dpiInfo) override;

    // Image bytes plus the overhead of every item.
    qint64 sizeInBytes() const;
    const QHash<AttachmentThumbnailCacheItemKey, AttachmentThumbnailCacheItem> &items() const { return m_items; }
    bool isExpiryTimerActive() const;

public slots:
    void onAttachmentThumbnailFetcherSucceeded(const AttachmentThumbnailCacheItemKey &key, const QImage &image);
    void onAttachmentThumbnailFetcherFailed(const AttachmentThumbnailCacheItemKey &key);
    void onEngineEvent(const EngineEvent &event);
    void onLoginStatusChanged();
    void expireOldCacheItems();

private:
    void startFetching(const AttachmentThumbnailCacheItemKey &key);
    void startFetchingAll(qint64 attachmentId);
    void stopExpiryTimerIfEmpty();

    ViewContext *m_viewContext;
    QHash<AttachmentThumbnailCacheItemKey, AttachmentThumbnailCacheItem> m_items;
    GreenTimer *m_expiryTimer;
};

} // namespace attachment_thumbnail_cache_impl
