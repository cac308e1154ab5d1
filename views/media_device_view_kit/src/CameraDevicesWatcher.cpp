/*
 * Keeps callers dependent on the abstract watcher, not its implementation.
 */
#include "CameraDevicesWatcher.h"

#include "impl/CameraDevicesWatcherImpl.h"

CameraDevicesWatcher *CameraDevicesWatcher::createImpl(QObject *parent)
{
    return new media_device_view_kit_impl::CameraDevicesWatcherImpl(parent);
}
