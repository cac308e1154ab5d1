/*
 * Creates the in-memory cache behind the abstract interface with the default limits, so callers
 * need not know the implementing class.
 */
#include "WebResourceCache.h"

#include "impl/WebResourceCacheImpl.h"

WebResourceCache::WebResourceCache(QObject *parent)
    : QObject(parent)
{
}

WebResourceCache *WebResourceCache::createImpl(QNetworkAccessManager *networkAccessManager, QObject *parent)
{
    return new web_resource_cache::WebResourceCacheImpl(networkAccessManager, web_resource_cache::WebResourceLimits(),
                                                        parent);
}
