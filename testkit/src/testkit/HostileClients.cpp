/*
 * Loads a server with idle or dropped TCP connections, compressed messages that inflate hugely or
 * misstate their size, and random UDP datagrams. The sockets work through the calling thread's
 * event loop, so their states and arriving data change only while a wait here, or the caller, runs
 * it. The horde owns the sockets it opens and holds them until abortAll() or its end. The envelope
 * builders only return bytes, which the caller has to send.
 */
#include "testkit/HostileClients.h"

#include "testkit/EventLoopWait.h"

#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QtEndian>

namespace testkit {

RawSocketHorde::RawSocketHorde(const QString &host, quint16 port, QObject *parent)
    : QObject(parent), m_host(host), m_port(port)
{
}

RawSocketHorde::~RawSocketHorde()
{
    abortAll();
}

int RawSocketHorde::open(int count, int timeoutMs, const QHostAddress &from)
{
    // Remembers this call's sockets apart from m_sockets, so earlier ones do not enter the result.
    std::vector<QTcpSocket *> opened;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        if (from.isNull()) {
            socket->connectToHost(m_host, m_port);
        } else {
            // Port 0 lets the system choose one. The connection is then held to IPv4, since a
            // socket bound to an IPv4 address cannot reach a host name that resolves to IPv6.
            socket->bind(from, 0);
            socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
        }
        opened.push_back(socket.get());
        m_sockets.push_back(std::move(socket));
    }
    waitUntil(
        [&] {
            return std::all_of(opened.begin(), opened.end(), [](QTcpSocket *s) {
                // Unconnected means failed here, as connectToHost() leaves that state at once. A
                // socket still connecting at the timeout is not counted but stays in the horde.
                return s->state() == QAbstractSocket::ConnectedState || s->state() == QAbstractSocket::UnconnectedState;
            });
        },
        timeoutMs);
    return int(std::count_if(opened.begin(), opened.end(),
                             [](QTcpSocket *s) { return s->state() == QAbstractSocket::ConnectedState; }));
}

void RawSocketHorde::openAndDrop(int count, int timeoutMs)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *raw = socket.get();
        // The abort runs inside the connected signal, before control returns to the event loop, so
        // nothing is sent.
        connect(raw, &QTcpSocket::connected, raw, [raw] { raw->abort(); });
        raw->connectToHost(m_host, m_port);
        sockets.push_back(std::move(socket));
    }
    waitUntil(
        [&] {
            return std::all_of(sockets.begin(), sockets.end(),
                               [](const auto &s) { return s->state() == QAbstractSocket::UnconnectedState; });
        },
        timeoutMs);
}

int RawSocketHorde::connectedCount() const
{
    return int(std::count_if(m_sockets.begin(), m_sockets.end(), [](const auto &s) {
        return s->state() == QAbstractSocket::ConnectedState;
    }));
}

bool RawSocketHorde::waitUntilConnectedAtMost(int count, int timeoutMs)
{
    // connectedCount() alone does not run the event loop; the wait does, and so lets the sockets
    // notice that the server closed them.
    return waitUntil([&] { return connectedCount() <= count; }, timeoutMs);
}

void RawSocketHorde::abortAll()
{
    for (const auto &socket : m_sockets)
        socket->abort();
    m_sockets.clear();
}

QByteArray compressedEnvelope(client_server_protocol::NetworkMessageType type, const QByteArray &args,
                              qint64 declaredSize)
{
    // Two little-endian 16-bit values, the mark and then the type, come before the compressed
    // bytes.
    QByteArray envelope(4, Qt::Uninitialized);
    qToLittleEndian<quint16>(client_server_protocol::NetworkMessageType::NetworkMessageWithCompressedArgsDataMark,
                             envelope.data());
    qToLittleEndian<quint16>(quint16(type.value()), envelope.data() + 2);
    QByteArray compressed = qCompress(args, 9);
    // Overwrites only the size in front of the zlib stream: 1000 bytes of arguments with a
    // declaredSize of 16 state 00 00 00 10 instead of 00 00 03 E8, and still inflate to 1000.
    if (declaredSize >= 0)
        qToBigEndian<quint32>(quint32(declaredSize), compressed.data());
    return envelope + compressed;
}

QByteArray inflatingEnvelope(client_server_protocol::NetworkMessageType type, qint64 inflatedSize)
{
    // The size stated is the true one. The zeros are built in memory first, so inflatedSize costs
    // this process that much too.
    return compressedEnvelope(type, QByteArray(qsizetype(inflatedSize), '\0'));
}

UdpSender::UdpSender()
{
    m_socket.bind(QHostAddress::LocalHost, 0);
}

void UdpSender::sendJunk(quint16 serverPort, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    for (int i = 0; i < count; ++i) {
        // The upper bound is exclusive, hence 1401 for at most 1400 bytes. The same seed gives the
        // same datagrams again.
        QByteArray bytes(int(random.bounded(1, 1401)), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        m_socket.writeDatagram(bytes, QHostAddress::LocalHost, serverPort);
        // The system's buffers take a burst; the event loop keeps the server reading.
        if (i % 500 == 499)
            processEventsFor(1);
    }
}

void UdpSender::send(quint16 serverPort, const QByteArray &datagram)
{
    m_socket.writeDatagram(datagram, QHostAddress::LocalHost, serverPort);
}

QByteArray UdpSender::receive(int timeoutMs)
{
    // An empty datagram looks the same to the caller as a timeout.
    if (!waitUntil([&] { return m_socket.hasPendingDatagrams(); }, timeoutMs))
        return QByteArray();
    return m_socket.receiveDatagram().data();
}

bool UdpSender::receivesNothingWithin(int ms)
{
    // Takes the full time even when something arrives early. A datagram left unread from before
    // counts as received, and it stays there for receive().
    processEventsFor(ms);
    return !m_socket.hasPendingDatagrams();
}

} // namespace testkit
