#pragma once

#include "core/NetworkMessage.h"
#include "crypto/AesCrypt.h"
#include "misc/HostPort.h"
#include "misc/ProxySettings.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>

#include <memory>

class QUdpSocket;

namespace client_server_protocol {
class TransmitAudioFrameCommand;
class TransmitOpusFrameCommand;
class UdpPingRequest;
} // namespace client_server_protocol

namespace network_impl {

class UdpHolePuncher;

// The encrypted UDP path to the server, on the profile's UDP thread. Datagrams go to
// the server's host and port in the client form of UdpDatagram; only server
// datagrams of this session, opened with the current key, become messages. The
// session id and key outlive reconnections; an empty value clears them.
class UdpConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr int ConnectTimeoutMillis = 5000;

    explicit UdpConnection(QObject *parent = nullptr);
    ~UdpConnection() override;

    bool isConnected() const { return m_socket != nullptr; }

public slots:
    void connectToHost(const HostPort &hostPort, const ProxySettings &proxySettings);
    void disconnectFromHost();
    void setUserSessionId(const QByteArray &userSessionId);
    // Takes a key of exactly 32 bytes; any other non-empty key is refused and clears
    // the stored one.
    void setCryptKey(const QByteArray &cryptKey);

    void sendTransmitAudioFrameCommand(const client_server_protocol::TransmitAudioFrameCommand &command);
    void sendTransmitOpusFrameCommand(const client_server_protocol::TransmitOpusFrameCommand &command);
    void sendPingRequest(const client_server_protocol::UdpPingRequest &request);
    void sendNetworkMessage(const client_server_protocol::NetworkMessage &message);
    // Writes one datagram; false without a socket or when the write fails.
    bool send(const QByteArray &datagram);
    // Both the session id and the key are known.
    bool canSeal() const;

signals:
    void incomingNetworkMessage(std::shared_ptr<client_server_protocol::NetworkMessage> message);
    void bytesRead(qint64 byteCount);
    void bytesWritten(qint64 byteCount);
    void errorOccured();

private slots:
    void onReadyRead();
    void onErrorOccured(QAbstractSocket::SocketError error);

private:
    void pingOnceSealable(bool wasSealable);

    HostPort m_hostPort;
    ProxySettings m_proxySettings;
    QByteArray m_userSessionId;
    AesCrypt m_crypt;
    QByteArray m_cryptKey;
    QUdpSocket *m_socket = nullptr;
    UdpHolePuncher *m_holePuncher = nullptr;
};

} // namespace network_impl
