/*
 * Keeps finished resources under a byte limit beside a table of running downloads; a URL moves
 * from the table to the store when its download ends.
 */
#pragma once

#include "WebResourceCache.h"
#include "impl/WebResourceLimits.h"

#include <QHash>

#include <list>

namespace web_resource_cache {

class WebResourceDownloader;

class WebResourceCacheImpl : public WebResourceCache
{
    Q_OBJECT

public:
    // The manager is not owned.
    WebResourceCacheImpl(QNetworkAccessManager *networkAccessManager, const WebResourceLimits &limits,
                         QObject *parent);

    QByteArray fetchWebResource(const QUrl &url, QObject *needy) override;

    WebResourceDownloader *getOrCreateDownloader(const QUrl &url);
    bool contains(const QUrl &url) const { return m_resources.contains(url); }
    // What the kept resources count against the byte limit.
    qint64 cachedBytes() const { return m_cachedBytes; }

private slots:
    void onWebResourceDownloaderFinished();

private:
    struct Resource
    {
        QByteArray data;
        // Fixed when stored, so evict() subtracts exactly what store() added.
        qint64 cost = 0;
        // This entry's node in m_recency; std::list keeps it valid while other nodes come and go.
        std::list<QUrl>::iterator lru;
    };

    void store(const QUrl &url, const QByteArray &data);
    void evict(const QUrl &url);

    QNetworkAccessManager *m_networkAccessManager;
    WebResourceLimits m_limits;
    QHash<QUrl, Resource> m_resources;
    // Most recently used first.
    std::list<QUrl> m_recency;
    qint64 m_cachedBytes = 0;
    // Running downloads by URL. The downloaders are children of the cache, so they are destroyed
    // with it.
    QHash<QUrl, WebResourceDownloader *> m_downloaders;
};

} // namespace web_resource_cache
