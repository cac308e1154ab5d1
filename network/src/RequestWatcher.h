#pragma once

#include "RequestSendStatus.h"

#include <QObject>
#include <QPointer>

#include <memory>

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

    const client_server_protocol::Request &request() const { return *m_request; }
    // Null for a system-triggered request, and once the context object is gone.
    QObject *context() const { return m_context.data(); }
    const RequestSendStatus &requestSendStatus() const { return m_requestSendStatus; }
    void setRequestSendStatus(const RequestSendStatus &requestSendStatus);
    bool isShowResponseErrorToUser() const { return m_isShowResponseErrorToUser; }
    void setShowResponseErrorToUser(bool isShowResponseErrorToUser);

signals:
    // Emitted once; always of the type that answers the request. A reply of another type
    // arrives as an error response of the right type. Valid only during the emission.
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
