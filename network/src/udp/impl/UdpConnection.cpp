/*
 * Moves messages through one UDP socket to the server: outgoing ones are sealed with the session
 * id and key and written as one datagram each, incoming datagrams are opened with the same pair
 * and emitted as messages. The socket and its hole puncher are set up by connectToHost and removed
 * together by disconnectFromHost. The session id and key are set apart from the socket and in
 * either order; whichever completes the pair releases a ping that was held back.
 */
#include "udp/impl/UdpConnection.h"

#include "diagnostics/ping/UdpPingRequest.h"
#include "udp/UdpDatagram.h"
#include "udp/impl/UdpHolePuncher.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

#include <QDebug>
#include <QMetaEnum>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QUdpSocket>

namespace network_impl {

using client_server_protocol::NetworkMessage;

UdpConnection::UdpConnection(QObject *parent)
    : QObject(parent)
{
}

UdpConnection::~UdpConnection()
{
    // Deletes the hole puncher here, while the members it reaches through its pointer to this
    // connection still exist, and not later among the QObject children.
    disconnectFromHost();
}

void UdpConnection::connectToHost(const HostPort &hostPort, const ProxySettings &proxySettings)
{
    m_hostPort = hostPort;
    m_proxySettings = proxySettings;
    // A second call replaces the open socket. The session id and key are kept, so the new one can
    // seal at once if both are known.
    disconnectFromHost();

    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpConnection::onReadyRead);
    // Null settings mean a direct connection, whatever the application's default proxy.
    m_socket->setProxy(proxySettings.isNull()
                           ? QNetworkProxy(QNetworkProxy::NoProxy)
                           : QNetworkProxy(QNetworkProxy::Socks5Proxy, proxySettings.host(), proxySettings.port(),
                                           proxySettings.userName(), proxySettings.password()));
    m_socket->connectToHost(hostPort.host(), hostPort.port(), QIODevice::ReadWrite,
                            QAbstractSocket::AnyIPProtocol);
    // Errors of the opening itself are reported once, below, not also by the error slot.
    if (m_socket->state() != QAbstractSocket::ConnectedState && !m_socket->waitForConnected(ConnectTimeoutMillis)) {
        qCritical().noquote() << "Failed to connect to host: " + hostPort.toString();
        // Torn down before the signal: a directly connected slot that opened a new socket would
        // otherwise lose it to this call.
        disconnectFromHost();
        emit errorOccured();
        return;
    }
    connect(m_socket, &QUdpSocket::errorOccurred, this, &UdpConnection::onErrorOccured);
    // Made only once the socket is open, so a failed opening leaves no timer behind that pings
    // into nothing.
    m_holePuncher = new UdpHolePuncher(this);
}

void UdpConnection::disconnectFromHost()
{
    delete m_holePuncher;
    m_holePuncher = nullptr;
    if (m_socket) {
        // Cuts the signals to this object first, so that neither closing the socket nor its
        // remaining life until the deferred deletion can call the slots here.
        m_socket->disconnect(this);
        m_socket->close();
        // Not deleted directly, because a slot called from this socket's own signal may lead here
        // while the socket is still on the call stack.
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void UdpConnection::setUserSessionId(const QByteArray &userSessionId)
{
    // Taken before the assignment: the held ping goes out on the change to sealable, not when one
    // id replaces another.
    const bool wasSealable = canSeal();
    m_userSessionId = userSessionId;
    pingOnceSealable(wasSealable);
}

void UdpConnection::setCryptKey(const QByteArray &cryptKey)
{
    if (!cryptKey.isEmpty() && cryptKey.size() != m_crypt.keyLength()) {
        qCritical() << "Invalid crypt key size.";
        m_cryptKey.clear();
        return;
    }
    const bool wasSealable = canSeal();
    m_cryptKey = cryptKey;
    pingOnceSealable(wasSealable);
}

bool UdpConnection::canSeal() const
{
    return !m_userSessionId.isEmpty() && !m_cryptKey.isEmpty();
}

// A ping due before the session and key were known waits for them instead of the next
// interval, so the path opens as soon as datagrams can be sealed.
void UdpConnection::pingOnceSealable(bool wasSealable)
{
    // With the key set first and the id second, the first call goes from false to false and does
    // nothing, the second from false to true and pings.
    if (!wasSealable && canSeal() && m_holePuncher)
        m_holePuncher->pingIfPending();
}

void UdpConnection::sendTransmitAudioFrameCommand(const client_server_protocol::TransmitAudioFrameCommand &command)
{
    sendNetworkMessage(command);
}

void UdpConnection::sendTransmitOpusFrameCommand(const client_server_protocol::TransmitOpusFrameCommand &command)
{
    sendNetworkMessage(command);
}

void UdpConnection::sendPingRequest(const client_server_protocol::UdpPingRequest &request)
{
    sendNetworkMessage(request);
}

void UdpConnection::sendNetworkMessage(const NetworkMessage &message)
{
    // Dropped quietly: a frame sent while the connection is closed is lost, not queued.
    if (!m_socket)
        return;
    if (m_userSessionId.isEmpty()) {
        qCritical() << "m_userSessionId is empty";
        return;
    }
    if (m_cryptKey.isEmpty()) {
        qCritical() << "m_cryptKey is empty";
        return;
    }
    const QByteArray datagram = UdpDatagram::writeClientDatagram(m_crypt, m_cryptKey, m_userSessionId, message);
    if (datagram.isEmpty())
        return; // the cipher has logged why
    if (send(datagram))
        emit bytesWritten(datagram.size());
}

bool UdpConnection::send(const QByteArray &datagram)
{
    if (!m_socket || m_socket->write(datagram) == -1)
        return false;
    m_socket->flush();
    return true;
}

void UdpConnection::onReadyRead()
{
    // Every pending datagram is read and counted, so that a dropped one neither stalls
    // the socket nor hides the ones behind it.
    bool isMissingLogged = false;
    // The socket is tested again on each turn, since a slot connected directly to the signals
    // below may close the connection.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QByteArray datagram = m_socket->receiveDatagram().data();
        emit bytesRead(datagram.size());
        if (m_userSessionId.isEmpty() || m_cryptKey.isEmpty()) {
            if (!isMissingLogged)
                qCritical() << (m_userSessionId.isEmpty() ? "m_userSessionId is empty" : "m_cryptKey is empty");
            // Limits the log to one entry per call: with 40 datagrams waiting and no key, 40 are
            // counted and one line is written.
            isMissingLogged = true;
            continue;
        }
        std::unique_ptr<NetworkMessage> message =
            UdpDatagram::readServerDatagram(m_crypt, datagram, m_cryptKey, m_userSessionId);
        if (message)
            emit incomingNetworkMessage(std::shared_ptr<NetworkMessage>(std::move(message)));
    }
}

void UdpConnection::onErrorOccured(QAbstractSocket::SocketError error)
{
    const char *name = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(error);
    qCritical().noquote() << "UDP socket error:" << QString::fromLatin1(name ? name : "UnknownSocketError")
                          << ('"' + (m_socket ? m_socket->errorString() : QString()) + '"');
    // The socket stays open here; whoever hears the signal decides, and connectToHost closes the
    // old socket itself.
    emit errorOccured();
}

} // namespace network_impl
