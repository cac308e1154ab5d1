/*
 * Performs one request over a connection of its own, with a handshake but no login, and reports
 * the outcome through finished(). Once connected it sends the handshake; the answer either
 * redirects to another host, which replaces the connection and starts again, or lets the request
 * go out. A response, a connection error or the timer, whichever comes first, leads to finish(),
 * which emits the signal and schedules the object's deletion. An instance therefore serves a
 * single request.
 */
#include "LoginlessRequestSender.h"

#include "core/Request.h"
#include "core/Response.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "impl/NetworkImpl.h"
#include "impl/TcpConnection.h"
#include "time_util/GreenTimer.h"

#include <QDebug>

#include <memory>

using namespace client_server_protocol;

LoginlessRequestSender::LoginlessRequestSender(const Request &request, const HostPort &hostPort,
                                               const ProxySettings &proxySettings, QObject *parent)
    : QObject(parent)
    , m_request(static_cast<Request *>(request.clone()))
    , m_hostPort(hostPort)
    , m_proxySettings(proxySettings)
    , m_timer(new GreenTimer(this))
{
    // The error signal is delivered through a queued connection, which needs the type registered
    // to copy its argument.
    qRegisterMetaType<TcpConnectionError>();
    m_timer->setSingleShot(true);
    connect(m_timer, &GreenTimer::timeout, this, &LoginlessRequestSender::onRequestTimeout);
}

LoginlessRequestSender::~LoginlessRequestSender() = default;

void LoginlessRequestSender::startAndDeleteLater()
{
    // Started here and not in restartTcpConnection(), so one time limit covers the whole exchange,
    // redirects included.
    m_timer->start(RequestTimeoutMs);
    restartTcpConnection(m_hostPort, m_proxySettings);
}

void LoginlessRequestSender::restartTcpConnection(const HostPort &hostPort, const ProxySettings &proxySettings)
{
    delete m_tcpConnection.data();
    auto *connection = new network_impl::TcpConnection(hostPort, proxySettings);
    connection->setParent(this);
    m_tcpConnection = connection;
    // Queued like the messages, so that a response read before a close error wins. An
    // error of a connection already given up for a redirect is not news.
    connect(
        connection, &network_impl::TcpConnection::tcpConnectionError, this,
        [this, source = QPointer<network_impl::TcpConnection>(connection)](const TcpConnectionError &error) {
            // The guarded pointer turns null when restartTcpConnection() deletes its connection,
            // so an error still queued from it is dropped. The null test comes first because two
            // null pointers would compare equal.
            if (source && source == m_tcpConnection)
                onTcpConnectionError(error);
        },
        Qt::QueuedConnection);
    connect(connection, &network_impl::TcpConnection::connectedToServer, this,
            &LoginlessRequestSender::onConnectedToServer);
    connect(connection, &network_impl::TcpConnection::incomingNetworkMessageCreated, this,
            &LoginlessRequestSender::handleIncomingNetworkMessageWithDelete, Qt::QueuedConnection);
    // Started after the connects, so that no signal of the connection is missed.
    connection->start();
}

void LoginlessRequestSender::onConnectedToServer()
{
    if (!m_tcpConnection || m_isFinished)
        return;
    const HandshakeRequest handshake(Request::nextRequestId(), network_impl::NetworkImpl::ClientProtocolVersion,
                                     m_hostPort, NetworkMessageType::all());
    m_tcpConnection->sendToServer(handshake.toByteArray(false));
}

void LoginlessRequestSender::handleIncomingNetworkMessageWithDelete(std::shared_ptr<NetworkMessage> networkMessage)
{
    if (m_isFinished)
        return;
    // Must come before the checks below: this answers the handshake, not the caller's request, and
    // would otherwise be judged as a response of the wrong type.
    if (networkMessage->type() == NetworkMessageType::HandshakeResponse) {
        handle(static_cast<const HandshakeResponse &>(*networkMessage));
        return;
    }
    if (!networkMessage->isResponse())
        return;
    const NetworkMessageType expected = m_request->type().responseType();
    // When the request type names no response type, any response is accepted. Receivers get a bare
    // pointer that networkMessage keeps alive during this call, so they must not hold on to it.
    if (expected == NetworkMessageType::Unknown || networkMessage->type() == expected) {
        finish(static_cast<const Response *>(networkMessage.get()), QString());
        return;
    }
    // The caller casts the response to the type that answers its request.
    qCritical() << "Unexpected response type" << networkMessage->type().name() << "for" << m_request->type().name();
    const QString text = QStringLiteral("Unexpected response from the server");
    const QSharedPointer<Response> error = NetworkMessage::createErrorResponse(*m_request, ResponseError(text));
    // If no error response could be made for this request type, the receiver gets null and the
    // text; otherwise the error response and an empty text.
    finish(error.data(), error ? QString() : text);
}

void LoginlessRequestSender::handle(const HandshakeResponse &response)
{
    if (!response.redirectHostPort().isNull()) {
        // Counts before comparing: with a limit of n, the nth redirect is still followed and the
        // next one ends the request.
        if (++m_redirectCount > MaxRedirects) {
            finish(nullptr, QStringLiteral("Too many redirects"));
            return;
        }
        // Deletes the connection this response came from. That works because messages arrive
        // queued, not from inside a signal the connection is still emitting.
        restartTcpConnection(response.redirectHostPort(), m_proxySettings);
        return;
    }
    if (m_tcpConnection)
        m_tcpConnection->sendToServer(m_request->toByteArray(false));
}

void LoginlessRequestSender::onTcpConnectionError(const TcpConnectionError &error)
{
    finish(nullptr, error.errorString());
}

void LoginlessRequestSender::onRequestTimeout()
{
    finish(nullptr, QStringLiteral("Request timeout"));
}

void LoginlessRequestSender::finish(const Response *response, const QString &errorText)
{
    if (m_isFinished)
        return;
    // Set before the signal goes out, so that a receiver that triggers another finish() can't
    // cause a second one.
    m_isFinished = true;
    m_timer->stop();
    // Nothing more from the connection: a close error behind the response is not news.
    if (m_tcpConnection)
        m_tcpConnection->disconnect(this);
    emit finished(response, errorText);
    // The object outlives the signal, so receivers can still use it; deletion waits for the event
    // loop.
    deleteLater();
}
