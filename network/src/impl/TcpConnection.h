#pragma once

#include "TcpConnectionError.h"
#include "misc/HostPort.h"
#include "misc/ProxySettings.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslError>

#include <memory>

class DataFrame;
class QSslSocket;

namespace client_server_protocol {
class NetworkMessage;
}

namespace network_impl {

// One TLS connection to the server, directly or through a SOCKS5 proxy: frames out,
// frames in, each frame one message envelope. Started once, used for one attempt,
// then destroyed. The server's certificate must chain to the trusted CA certificates
// and match the host name; no TLS error is ever ignored.
class TcpConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxDataLength = 8 * 1024 * 1024;
    static constexpr qint64 ReadChunkSize = 256 * 1024;
    // A complete largest frame plus one read; more than this is never buffered.
    static constexpr qint64 MaxReceiveBufferSize = MaxDataLength + 16 + ReadChunkSize;
    static constexpr int FlushRetryDelayMs = 100;
    // The error name of a connection given up because the server broke the framing.
    static constexpr char BrokenStreamErrorName[] = "BrokenStream";

    TcpConnection(const HostPort &hostPort, const ProxySettings &proxySettings);
    ~TcpConnection() override;

    // The name the socket connects to and verifies: "x.localhost" becomes "localhost".
    static QString connectHostName(const QString &host);

    virtual void onDataFrame(const DataFrame &dataFrame);

    const QByteArray &receiveBuffer() const { return m_receiveBuffer; }

public slots:
    void start();
    void sendToServer(const QByteArray &serializedNetworkMessage);

signals:
    void connectedToServer();
    void disconnectedFromServer();
    // The receiver owns the message.
    // Shared ownership: a message still queued when its receiver goes is freed with the event.
    void incomingNetworkMessageCreated(std::shared_ptr<client_server_protocol::NetworkMessage> networkMessage);
    void tcpConnectionError(const TcpConnectionError &error);
    void tcpBytesSent(long long byteCount);
    void tcpBytesReceived(long long byteCount);

protected:
    // Cuts every complete frame off the receive buffer; a broken stream ends the
    // connection.
    void processReceiveBuffer();
    QByteArray m_receiveBuffer;

private slots:
    void onSocketConnected();
    void onSocketDisconnected();
    void onSocketError(QAbstractSocket::SocketError error);
    void onSocketHostFound();
    void onSocketProxyAuthenticationRequired();
    void onSocketStateChanged(QAbstractSocket::SocketState state);
    void onSocketReadyRead();
    void onSocketSslErrors(const QList<QSslError> &errors);
    void flushOutBuffer();

private:
    // Gives the connection up at once and reports it lost.
    void dropConnection(const QString &reason);
    // The same for a server that broke the framing, reported first as an error.
    void dropBrokenStream(const QString &reason);
    // disconnectedFromServer, once.
    void reportDisconnection();
    // An attempt that ends without a connection (refused, no such host, proxy failure)
    // is reported lost at once, like a closed one.
    void reportDisconnectionIfGivenUp();

    const HostPort m_hostPort;
    const ProxySettings m_proxySettings;
    QSslSocket *m_socket = nullptr;
    QByteArray m_sendBuffer;
    // The verification errors of the TLS handshake under way.
    QList<QSslError::SslError> m_sslErrors;
    bool m_isFlushScheduled = false;
    bool m_isBroken = false;
    bool m_isDisconnectionReported = false;
};

} // namespace network_impl
