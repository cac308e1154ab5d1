#pragma once

#include "RequestSendStatus.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

class GreenTimer;
class Network;

namespace client_server_protocol {
class NetworkMessage;
class Request;
class Response;
} // namespace client_server_protocol

// Follows one request until its response arrives or 30 s after it was made; then it
// deletes itself. Read requestSendStatus() right after the send operation returns.
class RequestWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int ResponseTimeoutMs = 30000;

    RequestWatcher(const client_server_protocol::Request &request, QObject *context, Network *network);
    ~RequestWatcher() override;

    // Follows a request for its caller: onResponse(const Response &) gets the answer;
    // onEnded() is called once, on a later turn of the event loop, when the request ends
    // without one: cancelled when it was sent, timed out, or answered with a reply of
    // another type that no error answer stands for. Neither is called once `context` is
    // gone. A null watcher ends at once.
    template <typename OnResponse, typename OnEnded>
    static void follow(RequestWatcher *watcher, QObject *context, OnResponse onResponse, OnEnded onEnded);

    // The statuses of a request that was not sent and never will be.
    static bool isCancelled(const RequestSendStatus &status);

    const client_server_protocol::Request &request() const { return *m_request; }
    // Null for a system-triggered request, and once the context object is gone.
    QObject *context() const { return m_context.data(); }
    const RequestSendStatus &requestSendStatus() const { return m_requestSendStatus; }
    void setRequestSendStatus(const RequestSendStatus &requestSendStatus);
    bool isShowResponseErrorToUser() const { return m_isShowResponseErrorToUser; }
    void setShowResponseErrorToUser(bool isShowResponseErrorToUser);

signals:
    // Emitted once; always of the type that answers the request. A reply of another type
    // arrives as an error response of the right type, or, for a request without error
    // answers, ends the watcher without this signal (see follow). Valid only during the
    // emission.
    void response(const client_server_protocol::Response &response);

public slots:
    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage);
    void onTimeout();

private:
    std::unique_ptr<client_server_protocol::Request> m_request;
    QPointer<QObject> m_context;
    RequestSendStatus m_requestSendStatus = RequestSendStatus::Initial;
    bool m_isShowResponseErrorToUser = true;
    bool m_isDone = false;
    GreenTimer *m_timer;
};

template <typename OnResponse, typename OnEnded>
void RequestWatcher::follow(RequestWatcher *watcher, QObject *context, OnResponse onResponse, OnEnded onEnded)
{
    auto isOver = std::make_shared<bool>(false);
    auto end = [isOver, context, onEnded = std::move(onEnded)]() mutable {
        if (*isOver)
            return;
        *isOver = true;
        QTimer::singleShot(0, context, std::move(onEnded));
    };
    if (!watcher || isCancelled(watcher->requestSendStatus())) {
        end();
        return;
    }
    connect(watcher, &RequestWatcher::response, context,
            [isOver, onResponse = std::move(onResponse)](const client_server_protocol::Response &response) mutable {
                if (*isOver)
                    return;
                *isOver = true;
                onResponse(response);
            });
    connect(watcher, &QObject::destroyed, context, std::move(end));
}
