#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class RequestWatcher;

namespace network_impl {

class NetworkImpl;

// User requests made while not logged in, in order, waiting for the next login. The
// watchers are not owned; one that times out leaves the queue unsent.
class PendingRequestWatcherQueue : public QObject
{
    Q_OBJECT

public:
    explicit PendingRequestWatcherQueue(NetworkImpl *network);

    void append(RequestWatcher *watcher);
    qsizetype size() const { return m_watchers.size(); }

public slots:
    void onLoginStatusChanged(bool isLoggedIn);
    void onRequestWatcherDestroyed(QObject *watcher);

private:
    NetworkImpl *m_network;
    // Cleared by a watcher's destruction before its destroyed() arrives.
    QList<QPointer<RequestWatcher>> m_watchers;
};

} // namespace network_impl
