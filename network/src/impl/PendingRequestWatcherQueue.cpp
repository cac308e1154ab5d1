/*
 * Holds back requests until a login and then sends them in the order they were appended. A watcher
 * destroyed while waiting is removed through its destroyed() signal; at login the whole list is
 * taken out, and each watcher left is skipped, cancelled or sent.
 */
#include "impl/PendingRequestWatcherQueue.h"

#include "RequestWatcher.h"
#include "core/Request.h"
#include "impl/NetworkImpl.h"

namespace network_impl {

PendingRequestWatcherQueue::PendingRequestWatcherQueue(NetworkImpl *network)
    : QObject(network)
    , m_network(network)
{
}

void PendingRequestWatcherQueue::append(RequestWatcher *watcher)
{
    m_watchers.append(watcher);
    connect(watcher, &QObject::destroyed, this, &PendingRequestWatcherQueue::onRequestWatcherDestroyed);
}

void PendingRequestWatcherQueue::onLoginStatusChanged(bool isLoggedIn)
{
    if (!isLoggedIn)
        return;
    // Emptied before the loop, so a request appended while this runs goes into the new list and
    // does not change the one being iterated.
    const QList<QPointer<RequestWatcher>> watchers = std::exchange(m_watchers, {});
    for (RequestWatcher *watcher : watchers) {
        // Each pointer is read at its turn, so a watcher deleted during the handling of an earlier
        // one shows up as null here.
        if (!watcher)
            continue;
        disconnect(watcher, &QObject::destroyed, this, &PendingRequestWatcherQueue::onRequestWatcherDestroyed);
        // Timed out, only its deletion is still due.
        if (watcher->requestSendStatus() == RequestSendStatus::ResponseTimeout)
            continue;
        // The server is known only now.
        if (!m_network->serverInfo().isNetworkMessageTypeSupportedByServer(watcher->request().type())) {
            watcher->setRequestSendStatus(RequestSendStatus::CancelledDueToUnsupportedByServer);
            continue;
        }
        m_network->sendToServer(watcher->request());
        watcher->setRequestSendStatus(RequestSendStatus::WaitingForResponse);
    }
}

void PendingRequestWatcherQueue::onRequestWatcherDestroyed(QObject *)
{
    m_watchers.removeIf([](const QPointer<RequestWatcher> &watcher) { return watcher.isNull(); });
}

} // namespace network_impl
