/*
 * Keeps callers apart from the implementation: start() passes straight on to the class that builds
 * and runs the overlay.
 */
#include "RequestWatcherOverlay.h"

#include "impl/RequestWatcherOverlayImpl.h"

RequestWatcherOverlay::RequestWatcherOverlay(QWidget *parent)
    : QWidget(parent)
{
}

RequestWatcherOverlay::~RequestWatcherOverlay() = default;

void RequestWatcherOverlay::start(ViewContext *viewContext, RequestWatcher *requestWatcher)
{
    request_watcher_overlay_impl::RequestWatcherOverlayImpl::start(viewContext, requestWatcher);
}
