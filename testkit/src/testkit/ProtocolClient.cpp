/*
 * Speaks the client side of the framed message protocol over a TLS socket, for tests that drive a
 * server step by step. Outgoing messages are serialized, wrapped in a DataFrame and flushed;
 * incoming bytes gather in m_buffer, from which onReadyRead() cuts frames and queues the decoded
 * messages in m_received. The take methods wait for that queue to fill, which needs the event loop
 * of the thread. login() runs handshake() first, so it expects a connection that is already
 * encrypted.
 */
#include "testkit/ProtocolClient.h"

#include "UdpCryptKeyChangedEvent.h"
#include "core/Request.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/InitConnectionResponse.h"
#include "handshake_login_logout/LoginRequest.h"
#include "serialization/DataFrame.h"
#include "testkit/EventLoopWait.h"

#include <QDeadlineTimer>
#include <QSslConfiguration>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace testkit {

namespace csp = client_server_protocol;

ProtocolClient::ProtocolClient(const QList<QSslCertificate> &caCertificates, QObject *parent) : QObject(parent)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the default authorities, so with VerifyPeer a server's certificate must lead back
    // to one of the given ones.
    configuration.setCaCertificates(caCertificates);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket.setSslConfiguration(configuration);
    connect(&m_socket, &QSslSocket::readyRead, this, &ProtocolClient::onReadyRead);
    connect(&m_socket, &QSslSocket::disconnected, this, [this] { m_disconnected = true; });
    connect(&m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        m_lastError = m_socket.errorString();
        if (error == QAbstractSocket::RemoteHostClosedError)
            m_disconnected = true;
    });
}

ProtocolClient::~ProtocolClient()
{
    // abort() can emit signals of the socket; cutting the connections first keeps the handlers
    // from running on an object being destroyed.
    m_socket.disconnect(this);
    m_socket.abort();
}

void ProtocolClient::startConnecting(const QString &host, quint16 port)
{
    m_disconnected = false;
    if (m_localAddress.isNull()) {
        m_socket.connectToHostEncrypted(host, port);
        return;
    }
    // Port 0 lets the system pick the local port. In the call below the second `host` is the name
    // checked against the certificate, and the protocol is limited to IPv4.
    m_socket.bind(m_localAddress, 0);
    m_socket.connectToHostEncrypted(host, port, host, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
}

bool ProtocolClient::connectToServer(const QString &host, quint16 port, int timeoutMs)
{
    startConnecting(host, port);
    // A disconnect or an error ends the wait early, so the encryption state is tested once more to
    // tell success from those.
    return waitUntil([this] { return m_socket.isEncrypted() || m_disconnected || !m_lastError.isEmpty(); },
                     timeoutMs)
        && m_socket.isEncrypted();
}

bool ProtocolClient::isConnected() const
{
    return !m_disconnected && m_socket.state() == QAbstractSocket::ConnectedState;
}

// Asks the kernel rather than Qt, whose socket state changes only once its events are handled.
// After the peer has closed, the kernel's state is no longer TCP_ESTABLISHED even if Qt still
// reports a connected socket. Without a socket the descriptor is -1 and the result false.
bool ProtocolClient::isEstablishedInTheSystem() const
{
    tcp_info info{};
    socklen_t length = sizeof info;
    const qintptr descriptor = m_socket.socketDescriptor();
    return descriptor >= 0 && ::getsockopt(int(descriptor), IPPROTO_TCP, TCP_INFO, &info, &length) == 0
        && info.tcpi_state == TCP_ESTABLISHED;
}

void ProtocolClient::disconnectFromServer()
{
    m_socket.disconnectFromHost();
}

bool ProtocolClient::waitForDisconnected(int timeoutMs)
{
    return waitUntil([this] { return m_disconnected || m_socket.state() == QAbstractSocket::UnconnectedState; },
                     timeoutMs);
}

void ProtocolClient::send(const csp::NetworkMessage &message)
{
    sendFrame(message.toByteArray(false));
}

void ProtocolClient::sendFrame(const QByteArray &payload)
{
    sendRaw(DataFrame(payload).toByteArray());
}

void ProtocolClient::sendRaw(const QByteArray &bytes)
{
    m_socket.write(bytes);
    // Hands over what the system accepts now, without waiting for the event loop to run.
    m_socket.flush();
}

void ProtocolClient::setReading(bool reading)
{
    // Stopping twice must not get past here: the second call would save the already reduced buffer
    // size as the one to restore.
    if (reading == m_reading)
        return;
    m_reading = reading;
    // A small buffer makes the socket stop taking bytes from the system soon, and a small
    // receive buffer the system: one that grew while the client read fast takes tens of
    // megabytes, and what the server sends would wait there rather than at the server.
    m_socket.setReadBufferSize(reading ? 0 : 16 * 1024);
    if (!reading)
        m_systemReceiveBufferSize = m_socket.socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption);
    if (m_systemReceiveBufferSize.isValid())
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                                 reading ? m_systemReceiveBufferSize : QVariant(StoppedReceiveBufferSize));
    // Bytes that arrived during the stop may bring no new readyRead, so the handler is called once
    // for them; queued, it runs from the event loop and not inside this call.
    if (reading)
        QMetaObject::invokeMethod(this, &ProtocolClient::onReadyRead, Qt::QueuedConnection);
}

void ProtocolClient::onReadyRead()
{
    // While reading is stopped the bytes stay in the socket, which is what lets its limited buffer
    // fill up.
    if (!m_reading)
        return;
    const QByteArray bytes = m_socket.readAll();
    m_receivedBytes += bytes.size();
    m_buffer.append(bytes);
    // One read may hold several frames or only part of one: with two and a half frames the loop
    // handles two, gets a null frame and returns, and a later read is appended to the rest.
    for (;;) {
        const DataFrame frame = DataFrame::readFrom(&m_buffer, DataFrame::DefaultMaxDataLength);
        if (frame.isNull())
            return;
        std::unique_ptr<csp::NetworkMessage> message(csp::NetworkMessage::createFromByteArray(frame.data()));
        // A frame that does not decode to a message is dropped, and the loop goes on with the next
        // one.
        if (!message)
            continue;
        // The key is remembered here and the event is queued as well, so login() can wait for the
        // key without taking the event from a test that looks for it.
        if (message->type() == csp::NetworkMessageType::UdpCryptKeyChangedEvent)
            m_udpCryptKey = static_cast<const csp::UdpCryptKeyChangedEvent &>(*message).udpCryptKey();
        m_received.push_back(std::move(message));
    }
}

// Takes the oldest message of the type and leaves the others queued in their order of arrival. The
// search is repeated after the wait because messages that arrive meanwhile change the queue.
std::unique_ptr<csp::NetworkMessage> ProtocolClient::takeFirst(csp::NetworkMessageType type, int timeoutMs)
{
    const auto find = [&] {
        return std::find_if(m_received.begin(), m_received.end(), [type](const auto &m) { return m->type() == type; });
    };
    if (!waitUntil([&] { return find() != m_received.end(); }, timeoutMs))
        return nullptr;
    const auto it = find();
    std::unique_ptr<csp::NetworkMessage> message = std::move(*it);
    m_received.erase(it);
    return message;
}

std::unique_ptr<csp::NetworkMessage> ProtocolClient::takeNext(int timeoutMs)
{
    if (!waitUntil([&] { return !m_received.empty(); }, timeoutMs))
        return nullptr;
    std::unique_ptr<csp::NetworkMessage> message = std::move(m_received.front());
    m_received.pop_front();
    return message;
}

bool ProtocolClient::roundTrip(int timeoutMs)
{
    const int requestId = csp::Request::nextRequestId();
    send(csp::TcpPingRequest(requestId, 0, 0));
    const auto deadline = QDeadlineTimer(timeoutMs);
    // Only the response with this request's id counts: if the ping has id 8 and a late response to
    // 7 comes first, the loop waits again. Each wait gets just the remaining time, so timeoutMs
    // bounds the whole call.
    while (!deadline.hasExpired()) {
        const auto response = waitFor<csp::TcpPingResponse>(int(deadline.remainingTime()));
        if (!response)
            return false;
        if (response->requestId() == requestId)
            return true;
    }
    return false;
}

bool ProtocolClient::hasQueued(csp::NetworkMessageType type) const
{
    return std::any_of(m_received.cbegin(), m_received.cend(), [type](const auto &m) { return m->type() == type; });
}

// Compares queue lengths, so messages queued before the call do not matter.
bool ProtocolClient::receivesNothingWithin(int ms)
{
    const size_t before = m_received.size();
    processEventsFor(ms);
    return m_received.size() == before;
}

bool ProtocolClient::handshake()
{
    send(csp::HandshakeRequest(csp::Request::nextRequestId(), 21, HostPort(m_socket.peerName(), m_socket.peerPort()),
                               csp::NetworkMessageType::all()));
    const auto handshakeResponse = waitFor<csp::HandshakeResponse>();
    // Stored before the check, so a refused handshake can be examined too; it is null when no
    // response came.
    m_lastHandshakeResponse = handshakeResponse;
    if (!handshakeResponse || handshakeResponse->error().hasError())
        return false;
    send(csp::InitConnectionRequest(csp::Request::nextRequestId(), QByteArray()));
    const auto initResponse = waitFor<csp::InitConnectionResponse>();
    // Any status other than a required login counts as failure, since login() sends its request
    // next.
    return initResponse && initResponse->status() == csp::InitConnectionResponse::StatusLoginRequired;
}

std::optional<csp::LoginResponse> ProtocolClient::login(const QString &userName, const QString &password)
{
    // No value means that the handshake failed or no response came; a refused login returns its
    // response, with the session and user ids left as they were.
    if (!handshake())
        return std::nullopt;
    send(csp::LoginRequest(csp::Request::nextRequestId(), userName, password, ClientType::LinuxDesktop, QString(),
                           true));
    auto response = waitFor<csp::LoginResponse>();
    if (response && response->status().value() == LoginResponseStatus::Success) {
        m_userSessionId = response->userSessionId();
        m_userId = response->userId();
        // The key comes in an event of its own, which may follow the response. The result of the
        // wait is not used: the response is returned even if no key arrives in time.
        waitUntil([this] { return !m_udpCryptKey.isEmpty(); });
    }
    return response;
}

} // namespace testkit
