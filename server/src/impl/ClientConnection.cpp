#include "impl/ClientConnection.h"

#include "core/NetworkMessage.h"
#include "impl/ServerCore.h"
#include "serialization/DataFrame.h"

#include <QDebug>
#include <QSslSocket>
#include <QTimer>
#include <QtEndian>

#include <memory>

namespace ombrix_server_impl {

using client_server_protocol::NetworkMessage;

namespace {
// A socket that will not take its last bytes is cut after this long.
constexpr int CloseGraceInMillis = 5000;
} // namespace

ClientConnection::ClientConnection(int id, QSslSocket *socket, ServerCore *core)
    : QObject(core), m_id(id), m_socket(socket), m_core(core)
{
    m_socket->setParent(this);
    m_socket->setReadBufferSize(ReadBufferSize);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_peerHostAddress = m_socket->peerAddress();
    m_peer = m_peerHostAddress.toString() + u':' + QString::number(m_socket->peerPort());
    m_openedUtcInMillis = m_core->nowUtcInMillis();
    m_lastActivityUtcInMillis = m_openedUtcInMillis;
    m_rateWindowStart = m_lastActivityUtcInMillis;
    connect(m_socket, &QSslSocket::readyRead, this, &ClientConnection::onReadyRead);
    connect(m_socket, &QSslSocket::disconnected, this, &ClientConnection::onDisconnected);
    connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            close(QStringLiteral("socket error: ") + m_socket->errorString());
    });
}

ClientConnection::~ClientConnection()
{
    m_socket->disconnect(this);
}

QString ClientConnection::name() const
{
    return u'#' + QString::number(m_id) + u' ' + m_peer;
}

QString ClientConnection::peerAddress() const
{
    return m_peer;
}

void ClientConnection::startSession(qint64 userId, const QString &userName, const QByteArray &userSessionId,
                                    const QByteArray &udpCryptKey)
{
    m_userId = userId;
    m_userName = userName;
    m_userSessionId = userSessionId;
    m_udpCryptKey = udpCryptKey;
    m_stage = Stage::LoggedIn;
}

UserSessionInfo ClientConnection::userSessionInfo() const
{
    bool isIpV4 = false;
    const quint32 ipV4 = m_socket ? m_socket->peerAddress().toIPv4Address(&isIpV4) : 0;
    return UserSessionInfo(NetworkMessage::userSessionIdHash(m_userSessionId), m_sessionCreatedUtcInMillis,
                           isIpV4 ? ipV4 : 0, m_clientType);
}

void ClientConnection::send(const NetworkMessage &message)
{
    sendFrame(frameOf(message));
}

QByteArray ClientConnection::frameOf(const NetworkMessage &message)
{
    return DataFrame(message.toByteArray(true)).toByteArray();
}

void ClientConnection::sendFrame(const QByteArray &frame)
{
    if (m_stage == Stage::Closed && m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (m_socket->bytesToWrite() > MaxPendingOutputBytes) {
        close(QStringLiteral("the client does not read what it is sent"));
        m_socket->abort();
        return;
    }
    m_socket->write(frame);
}

void ClientConnection::close(const QString &reason)
{
    if (!m_closeLogged) {
        m_closeLogged = true;
        qInfo().noquote() << "Connection" << name() << "closed:" << reason;
    }
    if (m_stage == Stage::Closed)
        return;
    m_stage = Stage::Closed;
    m_buffer.clear();
    m_core->onConnectionEnding(this);
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        QTimer::singleShot(CloseGraceInMillis, m_socket, &QSslSocket::abort);
    else
        onDisconnected();
}

void ClientConnection::flush()
{
    m_socket->flush();
}

void ClientConnection::onDisconnected()
{
    if (m_stage != Stage::Closed)
        close(QStringLiteral("closed by the client"));
    if (m_closedEmitted)
        return;
    m_closedEmitted = true;
    emit closed(this);
}

void ClientConnection::onReadyRead()
{
    if (m_stage == Stage::Closed) {
        m_socket->readAll();
        return;
    }
    receive(m_socket->readAll());
}

void ClientConnection::receive(const QByteArray &bytes)
{
    if (m_stage == Stage::Closed)
        return;
    m_buffer.append(bytes);
    const QByteArrayView signature(DataFrame::DataFrameSignature, DataFrame::SignatureSize);
    while (m_stage != Stage::Closed && !m_buffer.isEmpty()) {
        const qsizetype available = m_buffer.size();
        const qsizetype prefix = qMin<qsizetype>(available, DataFrame::SignatureSize);
        if (QByteArrayView(m_buffer.constData(), prefix) != signature.first(prefix)) {
            close(QStringLiteral("malformed frame: no frame signature"));
            return;
        }
        if (available < DataFrame::HeaderSize)
            return;
        const qint32 length = qFromLittleEndian<qint32>(m_buffer.constData() + DataFrame::SignatureSize);
        if (length < 0 || length > m_core->maxFramePayloadLength()) {
            close(QStringLiteral("frame declares %1 bytes, at most %2 are allowed")
                      .arg(length)
                      .arg(m_core->maxFramePayloadLength()));
            return;
        }
        if (available < DataFrame::HeaderSize + qsizetype(length))
            return;
        const DataFrame frame = DataFrame::readFrom(&m_buffer, m_core->maxFramePayloadLength());
        if (frame.isNull()) {
            close(QStringLiteral("malformed frame: checksum mismatch"));
            return;
        }
        handlePayload(frame.data());
    }
}

bool ClientConnection::isWithinMessageRate()
{
    const qint64 now = m_core->nowUtcInMillis();
    if (now - m_rateWindowStart >= 1000 || now < m_rateWindowStart) {
        m_rateWindowStart = now;
        m_messagesInWindow = 0;
    }
    return ++m_messagesInWindow <= m_core->maxMessagesPerSecond();
}

void ClientConnection::handlePayload(const QByteArray &payload)
{
    m_lastActivityUtcInMillis = m_core->nowUtcInMillis();
    if (!isWithinMessageRate()) {
        close(QStringLiteral("more than %1 messages within one second").arg(m_core->maxMessagesPerSecond()));
        return;
    }
    const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(payload));
    if (!message || message->isNull()) {
        close(QStringLiteral("malformed message of %1 bytes").arg(payload.size()));
        return;
    }
    m_core->dispatch(*this, *message);
}

} // namespace ombrix_server_impl
