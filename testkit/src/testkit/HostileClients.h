#pragma once

#include "core/NetworkMessageType.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpSocket>
#include <QUdpSocket>

#include <memory>
#include <vector>

namespace testkit {

// Clients that misbehave, for tests of what the server survives. Each works on the
// calling thread's event loop, beside the well-behaved clients of the same test.

// Plain TCP sockets that never say a TLS hello: idle ones that hold a connection slot,
// or ones dropped at once.
class RawSocketHorde : public QObject
{
    Q_OBJECT

public:
    RawSocketHorde(const QString &host, quint16 port, QObject *parent = nullptr);
    ~RawSocketHorde() override;

    // Opens count sockets and waits until each is connected or failed; returns how many
    // connected. With a local address (one of 127.0.0.0/8 to stand for another host on
    // loopback) they come from there, over IPv4.
    int open(int count, int timeoutMs = 60000, const QHostAddress &from = QHostAddress());
    // Opens count sockets and aborts each as soon as it is connected, before any TLS
    // byte; returns once all are gone.
    void openAndDrop(int count, int timeoutMs = 60000);
    // Sockets still connected, that is not closed by the server.
    int connectedCount() const;
    // Waits until at most count sockets are still connected.
    bool waitUntilConnectedAtMost(int count, int timeoutMs = 60000);
    void abortAll();

private:
    QString m_host;
    quint16 m_port;
    std::vector<std::unique_ptr<QTcpSocket>> m_sockets;
};

// A compressed envelope (mark, type, then qCompress's 4-byte big-endian size and zlib
// stream) of the arguments; declaredSize, when not negative, replaces the size the
// stream states, so the envelope lies about what it inflates to.
QByteArray compressedEnvelope(client_server_protocol::NetworkMessageType type, const QByteArray &args,
                              qint64 declaredSize = -1);
// A compressed envelope that inflates to inflatedSize zero bytes, a few KiB on the wire.
QByteArray inflatingEnvelope(client_server_protocol::NetworkMessageType type, qint64 inflatedSize);

// A UDP socket of its own port, for junk and replays aimed at the server's UDP peer.
class UdpSender
{
public:
    UdpSender();
    quint16 localPort() const { return m_socket.localPort(); }
    // count datagrams of random bytes and random lengths (1 to 1400 bytes), a fixed seed.
    void sendJunk(quint16 serverPort, int count, quint32 seed = 1);
    void send(quint16 serverPort, const QByteArray &datagram);
    // The next datagram within the time, or empty bytes.
    QByteArray receive(int timeoutMs);
    bool receivesNothingWithin(int ms);

private:
    QUdpSocket m_socket;
};

} // namespace testkit
