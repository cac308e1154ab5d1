#pragma once

#include "TcpConnectionError.h"
#include "misc/HostPort.h"
#include "misc/ProxySettings.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class GreenTimer;

namespace client_server_protocol {
class HandshakeResponse;
class NetworkMessage;
class Request;
class Response;
} // namespace client_server_protocol

namespace network_impl {
class TcpConnection;
}

// Sends one request to a server without logging in, over a short TLS connection of its
// own: connect, handshake (following up to 3 redirects), request, first response. Ends
// within 15 s and deletes itself after finished().
class LoginlessRequestSender : public QObject
{
    Q_OBJECT

public:
    static constexpr int RequestTimeoutMs = 15000;
    static constexpr int MaxRedirects = 3;

    LoginlessRequestSender(const client_server_protocol::Request &request, const HostPort &hostPort,
                           const ProxySettings &proxySettings, QObject *parent = nullptr);
    ~LoginlessRequestSender() override;

    // Connect to finished() first; do not delete the sender afterwards.
    void startAndDeleteLater();

signals:
    // Exactly once: the response and an empty text, or null and the reason. The response
    // lives only during the emission.
    void finished(const client_server_protocol::Response *response, const QString &errorText);

private slots:
    void onConnectedToServer();
    void onTcpConnectionError(const TcpConnectionError &error);
    void onRequestTimeout();
    void handleIncomingNetworkMessageWithDelete(std::shared_ptr<client_server_protocol::NetworkMessage> networkMessage);

private:
    void restartTcpConnection(const HostPort &hostPort, const ProxySettings &proxySettings);
    void handle(const client_server_protocol::HandshakeResponse &response);
    void finish(const client_server_protocol::Response *response, const QString &errorText);

    QSharedPointer<client_server_protocol::Request> m_request;
    const HostPort m_hostPort;
    const ProxySettings m_proxySettings;
    QPointer<network_impl::TcpConnection> m_tcpConnection;
    GreenTimer *m_timer;
    int m_redirectCount = 0;
    bool m_isFinished = false;
};
