/*
 * A small SOCKS5 proxy on the loopback address that counts refusals and logins and records the
 * requested targets for tests. Each client has a session whose stage moves from greeting, through
 * credentials if a user name is set, to the request and then relaying. Incoming bytes collect in
 * the session's buffer, and a stage takes its message out only when it is complete. From then on
 * data is passed both ways, and either side's disconnect closes the other.
 */
#include "testkit/Socks5Proxy.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace testkit {

struct Socks5Proxy::Session
{
    enum class Stage { Greeting, Credentials, Request, Relaying, Closed };

    // The target is a child of the client and is deleted with it; the guarded pointers then turn
    // null.
    QPointer<QTcpSocket> client;
    QPointer<QTcpSocket> target;
    QByteArray buffer;
    Stage stage = Stage::Greeting;
};

Socks5Proxy::Socks5Proxy(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &Socks5Proxy::onNewConnection);
}

Socks5Proxy::~Socks5Proxy() = default;

// An empty user name means that no login is asked for, whatever the password.
void Socks5Proxy::requireCredentials(const QString &userName, const QString &password)
{
    m_userName = userName;
    m_password = password;
}

bool Socks5Proxy::listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 Socks5Proxy::port() const
{
    return m_server->serverPort();
}

void Socks5Proxy::onNewConnection()
{
    while (QTcpSocket *client = m_server->nextPendingConnection()) {
        // The lambdas connected to the client share ownership of the session, so it lives until
        // the client is deleted.
        auto session = std::make_shared<Session>();
        session->client = client;
        connect(client, &QTcpSocket::readyRead, this, [this, session] { onClientData(session.get()); });
        connect(client, &QTcpSocket::disconnected, this, [session] {
            session->stage = Session::Stage::Closed;
            if (session->target)
                session->target->disconnectFromHost();
            // Deletion is deferred because the client is still emitting this signal.
            if (session->client)
                session->client->deleteLater();
        });
    }
}

void Socks5Proxy::onClientData(Session *session)
{
    QTcpSocket *client = session->client;
    if (!client)
        return;
    session->buffer.append(client->readAll());
    QByteArray &buffer = session->buffer;
    const auto refuse = [&] {
        ++m_refusedCount;
        session->stage = Session::Stage::Closed;
        client->disconnectFromHost();
    };

    // Stages follow one another without returning, so a client may send several messages at once.
    // Lengths go through quint8 because a plain char may be signed. For the greeting 05 01 00, one
    // method is read at offset 2 and 3 bytes are removed.
    if (session->stage == Session::Stage::Greeting) {
        if (buffer.size() < 2 || buffer.size() < 2 + quint8(buffer[1]))
            return;
        const QByteArray methods = buffer.mid(2, quint8(buffer[1]));
        buffer.remove(0, 2 + quint8(buffer[1]));
        const char wanted = m_userName.isEmpty() ? 0x00 : 0x02;
        if (!methods.contains(wanted)) {
            client->write(QByteArray("\x05\xff", 2));
            refuse();
            return;
        }
        client->write(QByteArray("\x05", 1) + QByteArray(1, wanted));
        session->stage = wanted == 0x02 ? Session::Stage::Credentials : Session::Stage::Request;
    }
    if (session->stage == Session::Stage::Credentials) {
        if (buffer.size() < 2)
            return;
        // For user "alice" and password "abc", the user length 5 is at index 1, the password
        // length at index 7 and the password at index 8; the message is 3 + 5 + 3 = 11 bytes long.
        const int userLength = quint8(buffer[1]);
        if (buffer.size() < 3 + userLength)
            return;
        const int passwordLength = quint8(buffer[2 + userLength]);
        if (buffer.size() < 3 + userLength + passwordLength)
            return;
        const QString user = QString::fromUtf8(buffer.mid(2, userLength));
        const QString password = QString::fromUtf8(buffer.mid(3 + userLength, passwordLength));
        buffer.remove(0, 3 + userLength + passwordLength);
        if (user != m_userName || password != m_password) {
            client->write(QByteArray("\x01\x01", 2));
            refuse();
            return;
        }
        ++m_authenticatedCount;
        // The explicit length is needed because the reply contains a zero byte.
        client->write(QByteArray("\x01\x00", 2));
        session->stage = Session::Stage::Request;
    }
    if (session->stage == Session::Stage::Request) {
        if (buffer.size() < 5)
            return;
        const char addressType = buffer[3];
        QString host;
        int addressEnd = 0;
        // An IPv4 request takes 10 bytes: 4 of header, 4 of address and 2 of port. A host name has
        // its length at index 4, so "localhost" ends at 5 + 9 = 14 and the request at 16. Other
        // address types are refused without a reply.
        if (addressType == 0x01) {
            if (buffer.size() < 10)
                return;
            host = QHostAddress(qFromBigEndian<quint32>(buffer.constData() + 4)).toString();
            addressEnd = 8;
        } else if (addressType == 0x03) {
            const int length = quint8(buffer[4]);
            if (buffer.size() < 5 + length + 2)
                return;
            host = QString::fromLatin1(buffer.mid(5, length));
            addressEnd = 5 + length;
        } else {
            refuse();
            return;
        }
        const quint16 port = qFromBigEndian<quint16>(buffer.constData() + addressEnd);
        buffer.remove(0, addressEnd + 2);
        // The host is recorded as the client asked for it, before localhost is replaced below.
        m_connectTargets.append(host + QLatin1Char(':') + QString::number(port));

        auto *target = new QTcpSocket(client);
        session->target = target;
        session->stage = Session::Stage::Relaying;
        // The raw session pointer stays valid here, since these connections end with the client,
        // which keeps the session alive.
        connect(target, &QTcpSocket::connected, client, [client, target, session] {
            client->write(QByteArray("\x05\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10));
            // Bytes that arrived while the target was still connecting are sent on now, after the
            // success reply.
            if (!session->buffer.isEmpty())
                target->write(std::exchange(session->buffer, {}));
        });
        connect(target, &QTcpSocket::readyRead, client, [client, target] { client->write(target->readAll()); });
        connect(target, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        connect(target, &QTcpSocket::errorOccurred, client, [client, target](QAbstractSocket::SocketError) {
            // Only an error without an open connection is answered with a failure reply, the same
            // for every cause and not counted as a refusal.
            if (target->state() != QAbstractSocket::ConnectedState) {
                client->write(QByteArray("\x05\x05\x00\x01\x00\x00\x00\x00\x00\x00", 10));
                client->disconnectFromHost();
            }
        });
        // The fixed IPv4 address keeps localhost from resolving to the IPv6 loopback.
        target->connectToHost(host == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : host, port);
        return;
    }
    // Until the target is connected, data stays in the buffer for the connected handler above.
    if (session->stage == Session::Stage::Relaying && session->target
        && session->target->state() == QAbstractSocket::ConnectedState) {
        session->target->write(std::exchange(buffer, {}));
    }
}

} // namespace testkit
