/*
 * Forwards to the implementation class, so callers need only the public header and never name the
 * class behind it.
 */
#include "OmbrixServerHealthWatcher.h"

#include "impl/OmbrixServerHealthWatcherImpl.h"

OmbrixServerHealthWatcher::OmbrixServerHealthWatcher(QObject *parent)
    : QObject(parent)
{
}

OmbrixServerHealthWatcher *OmbrixServerHealthWatcher::instance(ViewContext *viewContext)
{
    return server_health_view_kit_impl::OmbrixServerHealthWatcherImpl::instance(viewContext);
}
