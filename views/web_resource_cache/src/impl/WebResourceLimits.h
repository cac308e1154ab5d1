#pragma once

#include <QtGlobal>

namespace web_resource_cache {

// Bounds on what other users' messages can make the client fetch and keep.
struct WebResourceLimits
{
    // A response announced or grown past this is aborted and counts as failed.
    qint64 maxResourceBytes = 16 * 1024 * 1024;
    // Least recently used resources leave the cache past this.
    qint64 maxCacheBytes = 64 * 1024 * 1024;
    // A transfer that receives nothing for this long fails.
    int transferTimeoutMs = 30000;
};

} // namespace web_resource_cache
