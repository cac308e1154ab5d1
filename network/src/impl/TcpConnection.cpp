/*
 * Carries framed messages over one TLS socket. Outgoing bytes are wrapped in a DataFrame,
 * collected in the send buffer and written as far as the socket takes them; incoming bytes are
 * read in chunks into the receive buffer, from which complete frames are cut, decoded and emitted
 * as messages. start() must come first, since it creates the socket. Socket closure, failed
 * attempts, write errors and broken framing all end in reportDisconnection(), whose flag lets the
 * loss be signalled once.
 */
#include "impl/TcpConnection.h"

#include "CaCertificateLoader.h"
#include "NetworkToStringHelper.h"
#include "core/NetworkMessage.h"
#include "serialization/DataFrame.h"

#include <QAuthenticator>
#include <QDebug>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

namespace network_impl {

TcpConnection::TcpConnection(const HostPort &hostPort, const ProxySettings &proxySettings)
    : m_hostPort(hostPort)
    , m_proxySettings(proxySettings)
{
    // Both cross threads or event-loop turns in queued connections.
    qRegisterMetaType<std::shared_ptr<client_server_protocol::NetworkMessage>>();
    qRegisterMetaType<TcpConnectionError>();
}

TcpConnection::~TcpConnection()
{
    qDebug() << "TcpConnection destroyed";
}

QString TcpConnection::connectHostName(const QString &host)
{
    // Only a suffix with the dot matches, in lower case: "a.localhost" becomes "localhost", while
    // "localhost" and "mylocalhost" stay as they are.
    if (host.endsWith(QLatin1String(".localhost"), Qt::CaseSensitive))
        return QStringLiteral("localhost");
    return host;
}

void TcpConnection::start()
{
    if (m_socket) {
        qCritical() << "Already started";
        return;
    }
    // An invalid address creates no socket and emits no signal.
    if (!m_hostPort.isValid())
        return;

    // The socket takes the default configuration with the extra CA certificates.
    CaCertificateLoader::waitForExtraCaCertificates();
    // Created here and not in the constructor, so that the socket belongs to the thread that runs
    // start(), which may differ from the one that built this object.
    m_socket = new QSslSocket(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Whatever the default configuration says: the server proves who it is.
    m_socket->setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_proxySettings.isNull()) {
        m_socket->setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, m_proxySettings.host(), m_proxySettings.port(),
                                         m_proxySettings.userName(), m_proxySettings.password()));
    } else {
        // Set explicitly, because a socket otherwise follows the application-wide proxy.
        m_socket->setProxy(QNetworkProxy::NoProxy);
    }

    const QString host = connectHostName(m_hostPort.host());
    qDebug() << "Connecting to:" << (host + QLatin1Char(':') + QString::number(m_hostPort.port()));
    m_socket->connectToHostEncrypted(host, m_hostPort.port(), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);

    connect(m_socket, &QSslSocket::connected, this, &TcpConnection::onSocketConnected);
    connect(m_socket, &QSslSocket::disconnected, this, &TcpConnection::onSocketDisconnected);
    connect(m_socket, &QSslSocket::errorOccurred, this, &TcpConnection::onSocketError);
    connect(m_socket, &QSslSocket::hostFound, this, &TcpConnection::onSocketHostFound);
    connect(m_socket, &QSslSocket::proxyAuthenticationRequired, this,
            &TcpConnection::onSocketProxyAuthenticationRequired);
    connect(m_socket, &QSslSocket::stateChanged, this, &TcpConnection::onSocketStateChanged);
    connect(m_socket, &QSslSocket::readyRead, this, &TcpConnection::onSocketReadyRead);
    connect(m_socket, &QSslSocket::sslErrors, this, &TcpConnection::onSocketSslErrors);
}

void TcpConnection::sendToServer(const QByteArray &serializedNetworkMessage)
{
    if (!m_socket) {
        qCritical() << "m_socket is nullptr; Host: " << m_hostPort.toString();
        return;
    }
    // Sends already queued from another thread can still arrive after the connection was given up;
    // they are dropped without a log entry.
    if (m_isBroken)
        return;
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        qCritical() << "m_socket is not connected; Host: " << m_hostPort.toString();
        return;
    }
    m_sendBuffer.append(DataFrame(serializedNetworkMessage).toByteArray());
    flushOutBuffer();
}

void TcpConnection::flushOutBuffer()
{
    m_isFlushScheduled = false;
    if (!m_socket || m_sendBuffer.isEmpty())
        return;
    // The socket may take only part of the buffer. If it takes 600 of 1000 bytes, the other 400
    // stay at the front and are tried again after 100 ms; frames added meanwhile go behind them,
    // so the byte order holds.
    const qint64 written = m_socket->write(m_sendBuffer);
    if (written < 0) {
        dropConnection(QStringLiteral("Write error: ") + m_socket->errorString());
        return;
    }
    m_sendBuffer.remove(0, written);
    emit tcpBytesSent(written);
    if (!m_sendBuffer.isEmpty() && !m_isFlushScheduled) {
        m_isFlushScheduled = true;
        QTimer::singleShot(FlushRetryDelayMs, this, &TcpConnection::flushOutBuffer);
    }
    m_socket->flush();
}

void TcpConnection::dropBrokenStream(const QString &reason)
{
    emit tcpConnectionError(TcpConnectionError(QString::fromLatin1(BrokenStreamErrorName), reason,
                                               QStringLiteral("The server sent data that is not a valid frame, so "
                                                              "the connection was closed"),
                                               m_hostPort));
    dropConnection(reason);
}

void TcpConnection::dropConnection(const QString &reason)
{
    qCritical().noquote() << reason << "; the connection is given up; Host:" << m_hostPort.toString();
    // Set before anything is emitted, so that the frame loop stops and later sends are ignored.
    m_isBroken = true;
    m_receiveBuffer.clear();
    m_sendBuffer.clear();
    if (m_socket) {
        // Cut off before abort(), whose own signals would otherwise run the socket handlers in the
        // middle of this teardown. The loss is reported explicitly below instead.
        m_socket->disconnect(this);
        m_socket->abort();
    }
    reportDisconnection();
}

void TcpConnection::reportDisconnection()
{
    if (m_isDisconnectionReported)
        return;
    m_isDisconnectionReported = true;
    emit disconnectedFromServer();
}

void TcpConnection::onSocketReadyRead()
{
    if (!m_socket) {
        qCritical() << "m_socket is nullptr";
        return;
    }
    // A handler may give the connection up while frames are delivered.
    const QPointer<TcpConnection> self(this);
    // The guard is tested first, because m_socket is a member and must not be touched once this
    // object is gone.
    while (self && m_socket->bytesAvailable() > 0) {
        const QByteArray bytes = m_socket->read(ReadChunkSize);
        if (bytes.isEmpty())
            break;
        // Checked before appending, so this loop never grows the buffer past 8388608 + 16 + 262144
        // = 8650768 bytes.
        if (m_receiveBuffer.size() + bytes.size() > MaxReceiveBufferSize) {
            dropBrokenStream(QStringLiteral("Receive buffer overflow"));
            return;
        }
        m_receiveBuffer.append(bytes);
        emit tcpBytesReceived(bytes.size());
        processReceiveBuffer();
    }
}

void TcpConnection::processReceiveBuffer()
{
    const QPointer<TcpConnection> self(this);
    while (!m_isBroken) {
        bool isBroken = false;
        const DataFrame frame = DataFrame::readStrictlyFrom(&m_receiveBuffer, MaxDataLength, &isBroken);
        if (isBroken) {
            // Whatever follows a refused frame may be forged inside it: never read on.
            dropBrokenStream(QStringLiteral("Framing error"));
            return;
        }
        // No complete frame yet: the partial one stays in the buffer until the next read adds to
        // it.
        if (frame.isNull())
            return;
        onDataFrame(frame);
        // A receiver may have deleted this object, so not even m_isBroken may be read before this
        // test.
        if (!self)
            return;
    }
    // Reached only when the connection is marked broken, before the call or by a handler during
    // it; frames still buffered are not delivered.
    m_receiveBuffer.clear();
}

void TcpConnection::onDataFrame(const DataFrame &dataFrame)
{
    std::shared_ptr<client_server_protocol::NetworkMessage> message(
        client_server_protocol::NetworkMessage::createFromByteArray(dataFrame.data()));
    // The frame itself was sound, so an undecodable message costs only that message; the
    // connection stays up, unlike after a framing error.
    if (!message) {
        qCritical() << "Cannot create NetworkMessage from QByteArray";
        return;
    }
    emit incomingNetworkMessageCreated(message);
}

// QSslSocket emits connected() before the TLS handshake is complete, so connectedToServer does not
// yet mean a verified server. Data written in between is held by the socket until encryption is
// established.
void TcpConnection::onSocketConnected()
{
    qDebug() << "Socket Connected to:" << m_hostPort.toString();
    emit connectedToServer();
}

void TcpConnection::onSocketDisconnected()
{
    qDebug() << "Socket disconnected from:" << m_hostPort.toString();
    reportDisconnection();
}

void TcpConnection::onSocketError(QAbstractSocket::SocketError error)
{
    QString name = NetworkToStringHelper::shortName(error);
    // Takes off the five letters of the suffix, so "HostNotFoundError" would become
    // "HostNotFound".
    if (name.endsWith(QLatin1String("Error"), Qt::CaseSensitive))
        name.chop(5);
    // The stored certificate errors go along only with a failed handshake; with any other error
    // they would mislead.
    const TcpConnectionError connectionError(
        name, m_socket ? m_socket->errorString() : QString(), NetworkToStringHelper::description(error), m_hostPort,
        error == QAbstractSocket::SslHandshakeFailedError ? m_sslErrors : QList<QSslError::SslError>());
    qCritical() << connectionError.toString();
    emit tcpConnectionError(connectionError);
    // The socket settles its state after reporting the error.
    QTimer::singleShot(0, this, &TcpConnection::reportDisconnectionIfGivenUp);
}

void TcpConnection::reportDisconnectionIfGivenUp()
{
    // A socket still in another state is left alone, as its loss is reported by
    // onSocketDisconnected(). When both paths run for the same loss, reportDisconnection() ignores
    // the second.
    if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
        reportDisconnection();
}

void TcpConnection::onSocketHostFound()
{
    qDebug() << "Host found:" << m_hostPort.toString();
}

// Only logs: the user name and password were already given to the proxy in start().
void TcpConnection::onSocketProxyAuthenticationRequired()
{
    qDebug() << "Proxy authentication required" << "; Host:" << m_hostPort.toString();
}

void TcpConnection::onSocketStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << "Socket state changed to" << NetworkToStringHelper::name(state) << "; Host:" << m_hostPort.toString();
}

// Runs before the handshake error is raised, so the list is filled when onSocketError() attaches
// it.
void TcpConnection::onSocketSslErrors(const QList<QSslError> &errors)
{
    // Every error stays in force: the handshake fails and errorOccurred reports it.
    m_sslErrors.clear();
    for (const QSslError &error : errors)
        m_sslErrors.append(error.error());
    qCritical() << "TLS errors:" << NetworkToStringHelper::toString(errors) << "; Host:" << m_hostPort.toString();
}

} // namespace network_impl
