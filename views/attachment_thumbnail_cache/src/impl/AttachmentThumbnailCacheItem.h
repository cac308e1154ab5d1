#pragma once

#include <QImage>

namespace attachment_thumbnail_cache_impl {

enum class FetchingState {
    NotFetched = 0,
    Fetching = 1,
    Fetched = 2,
    FetchFailed = 3,
};

// One cached picture and when it was last asked for or stored.
class AttachmentThumbnailCacheItem
{
public:
    // What an item costs besides its image, in the size accounting of the cache.
    static constexpr qint64 OverheadInBytes = 72;

    AttachmentThumbnailCacheItem() = default;
    // Null image, NotFetched, touched now.
    explicit AttachmentThumbnailCacheItem(qint64 attachmentId);

    qint64 attachmentId() const { return m_attachmentId; }
    const QImage &attachmentThumbnailImage() const { return m_attachmentThumbnailImage; }
    FetchingState fetchingState() const { return m_fetchingState; }
    // Milliseconds of the green timers' clock, which tests move.
    qint64 lastAccessTime() const { return m_lastAccessTime; }
    qint64 sizeInBytes() const { return m_attachmentThumbnailImage.sizeInBytes() + OverheadInBytes; }

    void setAttachmentThumbnailImage(const QImage &image) { m_attachmentThumbnailImage = image; }
    void setFetchingState(FetchingState state) { m_fetchingState = state; }
    void touch();

    static qint64 now();

private:
    qint64 m_attachmentId = -1;
    QImage m_attachmentThumbnailImage;
    FetchingState m_fetchingState = FetchingState::NotFetched;
    qint64 m_lastAccessTime = 0;
};

} // namespace attachment_thumbnail_cache_impl
