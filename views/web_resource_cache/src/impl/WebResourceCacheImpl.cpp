/*
 * Answers from memory, or adds the needy to the one running download of that URL. When a
 * downloader finishes, its result, empty after a failure, is stored and then announced to the
 * needies. m_resources finds entries by URL and m_recency orders them by last use; store() and
 * evict() keep both in step with m_cachedBytes.
 */
#include "impl/WebResourceCacheImpl.h"

#include "impl/WebResourceDownloader.h"

namespace web_resource_cache {

namespace {

// Bookkeeping that a kept entry costs besides its bytes, so that failed URLs count too.
constexpr qint64 kEntryOverheadBytes = 128;

} // namespace

WebResourceCacheImpl::WebResourceCacheImpl(QNetworkAccessManager *networkAccessManager,
                                           const WebResourceLimits &limits, QObject *parent)
    : WebResourceCache(parent)
    , m_networkAccessManager(networkAccessManager)
    , m_limits(limits)
{
}

QByteArray WebResourceCacheImpl::fetchWebResource(const QUrl &url, QObject *needy)
{
    const auto it = m_resources.find(url);
    if (it != m_resources.end()) {
        // splice() relinks the node without copying it, so it->lru stays valid.
        m_recency.splice(m_recency.begin(), m_recency, it->lru);
        return it->data;
    }
    WebResourceDownloader *downloader = getOrCreateDownloader(url);
    if (needy && !downloader->needies().contains(needy))
        downloader->addResourceNeedy(needy);
    return QByteArray();
}

WebResourceDownloader *WebResourceCacheImpl::getOrCreateDownloader(const QUrl &url)
{
    if (WebResourceDownloader *downloader = m_downloaders.value(url))
        return downloader;
    auto *downloader = new WebResourceDownloader(url, m_networkAccessManager, m_limits, this);
    m_downloaders.insert(url, downloader);
    connect(downloader, &WebResourceDownloader::finished, this, &WebResourceCacheImpl::onWebResourceDownloaderFinished);
    downloader->start();
    return downloader;
}

void WebResourceCacheImpl::onWebResourceDownloaderFinished()
{
    auto *downloader = qobject_cast<WebResourceDownloader *>(sender());
    if (!downloader)
        return;
    const QUrl url = downloader->url();
    // Unregistered and stored before the signal, so a slot that asks for the same URL again is
    // served from memory instead of joining a finished download. deleteLater() keeps the
    // downloader alive while its own signal is still being delivered.
    m_downloaders.remove(url);
    downloader->deleteLater();
    store(url, downloader->data());
    emit webResourceLoaded(url, downloader->data(), downloader->needies());
}

void WebResourceCacheImpl::store(const QUrl &url, const QByteArray &data)
{
    // An older entry for the URL has to go first, or its node would stay in m_recency and its cost
    // in m_cachedBytes.
    evict(url);
    const qint64 cost = data.size() + url.toEncoded().size() + kEntryOverheadBytes;
    m_recency.push_front(url);
    m_resources.insert(url, Resource{data, cost, m_recency.begin()});
    m_cachedBytes += cost;
    // The newest entry stays even when it alone is over the limit.
    while (m_cachedBytes > m_limits.maxCacheBytes && m_recency.size() > 1) {
        // A copy, because evict() takes a reference and erases the list node that holds this URL.
        const QUrl oldest = m_recency.back();
        evict(oldest);
    }
}

void WebResourceCacheImpl::evict(const QUrl &url)
{
    const auto it = m_resources.find(url);
    if (it == m_resources.end())
        return;
    m_cachedBytes -= it->cost;
    m_recency.erase(it->lru);
    m_resources.erase(it);
}

} // namespace web_resource_cache
