/*
 * Keeps one entry per attachment and display density, and fills it through fetchers that report
 * back by signal. A first request inserts an entry, starts a fetcher and returns a null image; the
 * arriving picture is stored and announced with `changed`, upon which viewers ask again. Engine
 * events start new fetches or drop entries, a login clears failed ones, and a timer discards idle
 * entries once the pictures take too much memory. The timer is started when an entry is requested
 * into the empty map.
 */
#include "impl/AttachmentThumbnailCacheImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "ViewContext.h"
#include "impl/AttachmentThumbnailFetcher.h"
#include "time_util/GreenTimer.h"

#include <QList>
#include <set>

namespace attachment_thumbnail_cache_impl {

AttachmentThumbnailCacheImpl::AttachmentThumbnailCacheImpl(ViewContext *viewContext)
    : AttachmentThumbnailCache(viewContext)
    , m_viewContext(viewContext)
    , m_expiryTimer(new GreenTimer(this))
{
    m_expiryTimer->setInterval(ExpiryCheckIntervalMs);
    connect(m_expiryTimer, &GreenTimer::timeout, this, &AttachmentThumbnailCacheImpl::expireOldCacheItems);
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &AttachmentThumbnailCacheImpl::onEngineEvent);
    connect(viewContext->network(), &Network::loginStatusChanged, this,
            &AttachmentThumbnailCacheImpl::onLoginStatusChanged);
}

AttachmentThumbnailCacheImpl::~AttachmentThumbnailCacheImpl() = default;

QImage AttachmentThumbnailCacheImpl::attachmentThumbnail(qint64 attachmentId, const DpiInfo &dpiInfo)
{
    const AttachmentThumbnailCacheItemKey key(attachmentId, dpiInfo);
    const auto found = m_items.find(key);
    // A known key starts no fetch here, even if the last one failed; the image may still be null.
    // New attempts come from engine events, or from the next request after a login has removed the
    // failed entry.
    if (found != m_items.end()) {
        found->touch();
        return found->attachmentThumbnailImage();
    }
    if (m_items.isEmpty())
        m_expiryTimer->start();
    // Inserted before the fetch starts, because startFetching marks the entry as being fetched.
    m_items.insert(key, AttachmentThumbnailCacheItem(attachmentId));
    startFetching(key);
    return QImage();
}

qint64 AttachmentThumbnailCacheImpl::sizeInBytes() const
{
    qint64 size = 0;
    for (const AttachmentThumbnailCacheItem &item : m_items)
        size += item.sizeInBytes();
    return size;
}

bool AttachmentThumbnailCacheImpl::isExpiryTimerActive() const
{
    return m_expiryTimer->isActive();
}

void AttachmentThumbnailCacheImpl::startFetching(const AttachmentThumbnailCacheItemKey &key)
{
    // The old picture stays in the entry during a new fetch, so viewers keep something to draw.
    AttachmentThumbnailCacheItem &item = m_items[key];
    item.touch();
    item.setFetchingState(FetchingState::Fetching);
    auto *fetcher = new AttachmentThumbnailFetcher(key, m_viewContext);
    connect(fetcher, &AttachmentThumbnailFetcher::succeeded, this,
            &AttachmentThumbnailCacheImpl::onAttachmentThumbnailFetcherSucceeded);
    connect(fetcher, &AttachmentThumbnailFetcher::failed, this,
            &AttachmentThumbnailCacheImpl::onAttachmentThumbnailFetcherFailed);
    // Started only after both signals are connected, so that an early result is not lost.
    fetcher->startAndDeleteLater();
}

void AttachmentThumbnailCacheImpl::startFetchingAll(qint64 attachmentId)
{
    // The keys are collected first because startFetching accesses the map for writing, which must
    // not happen during the iteration. Only densities already asked for are fetched again.
    QList<AttachmentThumbnailCacheItemKey> keys;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (it.key().attachmentId() == attachmentId)
            keys.append(it.key());
    }
    for (const AttachmentThumbnailCacheItemKey &key : keys)
        startFetching(key);
}

void AttachmentThumbnailCacheImpl::onAttachmentThumbnailFetcherSucceeded(const AttachmentThumbnailCacheItemKey &key,
                                                                        const QImage &image)
{
    // The entry may have left the map while the fetch was running; it is then made anew to hold
    // the picture.
    auto found = m_items.find(key);
    if (found == m_items.end())
        found = m_items.insert(key, AttachmentThumbnailCacheItem(key.attachmentId()));
    else
        found->touch();
    found->setFetchingState(FetchingState::Fetched);
    // A narrower picture (a server thumbnail after the one made from the file) never
    // replaces a wider one.
    if (image.width() >= found->attachmentThumbnailImage().width())
        found->setAttachmentThumbnailImage(image);
    // Sent even if the wider picture was kept: with 160 held and 80 arriving, the image stays but
    // the state has become Fetched.
    emit changed(key.attachmentId());
}

// An earlier picture is kept and no `changed` is sent. The state is what onLoginStatusChanged
// later looks for.
void AttachmentThumbnailCacheImpl::onAttachmentThumbnailFetcherFailed(const AttachmentThumbnailCacheItemKey &key)
{
    const auto found = m_items.find(key);
    if (found != m_items.end())
        found->setFetchingState(FetchingState::FetchFailed);
}

void AttachmentThumbnailCacheImpl::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::AttachmentUpdated: {
        const auto &updated = static_cast<const AttachmentUpdatedEngineEvent &>(event);
        const Attachment &now = updated.attachment();
        const Attachment &before = updated.oldAttachment();
        const bool becameReady = now.attachmentState() != before.attachmentState()
            && now.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient;
        // A thumbnail that appeared and one that went away both count as a change.
        if (becameReady || now.properties().hasThumbnail() != before.properties().hasThumbnail())
            startFetchingAll(now.attachmentId());
        break;
    }
    case EngineEventType::AttachmentDeleted: {
        const qint64 attachmentId = static_cast<const AttachmentDeletedEngineEvent &>(event).attachmentId();
        // One attachment can have an entry for each density; all of them go, followed by a single
        // signal.
        const qsizetype removed =
            m_items.removeIf([attachmentId](const auto &entry) { return entry.key().attachmentId() == attachmentId; });
        if (removed > 0) {
            stopExpiryTimerIfEmpty();
            emit changed(attachmentId);
        }
        break;
    }
    case EngineEventType::AttachmentDownloadTaskUpdated: {
        const AttachmentDownloadTask &task =
            static_cast<const AttachmentDownloadTaskUpdatedEngineEvent &>(event).attachmentDownloadTask();
        if (task.state() == AttachmentDownloadTaskState::Completed)
            startFetchingAll(task.attachmentId());
        break;
    }
    default:
        break;
    }
}

void AttachmentThumbnailCacheImpl::onLoginStatusChanged()
{
    if (!m_viewContext->network()->isLoggedIn())
        return;
    // A set, so that an attachment which failed at two densities is announced once.
    std::set<qint64> failedIds;
    m_items.removeIf([&failedIds](const auto &entry) {
        if (entry.value().fetchingState() != FetchingState::FetchFailed)
            return false;
        failedIds.insert(entry.key().attachmentId());
        return true;
    });
    stopExpiryTimerIfEmpty();
    // Sent only after the removal is complete, since a receiver may call attachmentThumbnail at
    // once, and that inserts into the map and starts a new fetch.
    for (const qint64 attachmentId : failedIds)
        emit changed(attachmentId);
}

void AttachmentThumbnailCacheImpl::expireOldCacheItems()
{
    // Up to the limit, entries stay however long they have been idle. Above it, those idle for
    // longer than MaxIdleMs go, even if fewer would bring the size down; one idle for exactly that
    // long stays.
    if (sizeInBytes() <= MaxSizeWithoutExpiry)
        return;
    const qint64 now = AttachmentThumbnailCacheItem::now();
    m_items.removeIf([now](const auto &entry) { return entry.value().lastAccessTime() + MaxIdleMs < now; });
}

void AttachmentThumbnailCacheImpl::stopExpiryTimerIfEmpty()
{
    if (m_items.isEmpty())
        m_expiryTimer->stop();
}

} // namespace attachment_thumbnail_cache_impl
