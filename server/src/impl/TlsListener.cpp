/*
 * Accepts TCP sockets and runs their TLS handshakes side by side. An admitted socket stays in
 * m_handshaking, and its ticket in m_socketByTicket, until the handshake ends; the two maps must
 * change together. Success hands the socket over through connectionReady with its ticket still
 * held, while errors, a closing client, the deadline and dropHandshake() lead to fail(), which
 * releases the ticket.
 */
#include "impl/TlsListener.h"

#include "impl/SocketCut.h"

#include <QDebug>
#include <QSslSocket>

#include <unistd.h>

namespace ombrix_server_impl {

TlsListener::TlsListener(const QSslConfiguration &configuration, Admission admission, QObject *parent)
    : QTcpServer(parent), m_configuration(configuration), m_admission(std::move(admission))
{
}

TlsListener::~TlsListener()
{
    // The sockets are children of the listener and are destroyed after its members, so their last
    // signals must not reach the lambdas that use the maps.
    for (auto it = m_handshaking.cbegin(); it != m_handshaking.cend(); ++it)
        it.key()->disconnect(this);
}

void TlsListener::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        ::close(int(socketDescriptor));
        delete socket;
        return;
    }
    const QHostAddress address = socket->peerAddress();
    const quint64 ticket = m_admission.admit(address);
    if (!ticket) {
        // A refused socket has no ticket and is in neither map, so it is dropped here without
        // fail() or a release.
        cutSocket(socket);
        socket->deleteLater();
        return;
    }
    m_handshaking.insert(socket, Handshake{m_admission.now(), ticket,
                                           address.toString() + u':' + QString::number(socket->peerPort())});
    m_socketByTicket.insert(ticket, socket);
    socket->setSslConfiguration(m_configuration);
    connect(socket, &QSslSocket::encrypted, this, [this, socket] {
        // The entry is taken out and the listener's connections are cut before the signal, so
        // whoever receives the socket gets it with no handler of the listener attached.
        const Handshake handshake = m_handshaking.take(socket);
        m_socketByTicket.remove(handshake.ticket);
        socket->disconnect(this);
        emit connectionReady(socket, handshake.acceptedUtcInMillis, handshake.ticket);
    });
    connect(socket, &QAbstractSocket::errorOccurred, this,
            [this, socket](QAbstractSocket::SocketError) { fail(socket, socket->errorString()); });
    connect(socket, &QAbstractSocket::disconnected, this,
            [this, socket] { fail(socket, QStringLiteral("closed by the client")); });
    socket->startServerEncryption();
}

void TlsListener::fail(QSslSocket *socket, const QString &reason)
{
    // One broken socket can report both an error and a disconnect; the second call finds no entry
    // and returns, so a ticket is released once.
    const auto it = m_handshaking.constFind(socket);
    if (it == m_handshaking.cend())
        return;
    const Handshake handshake = *it;
    m_handshaking.erase(it);
    m_socketByTicket.remove(handshake.ticket);
    // Disconnected first, because the abort in cutSocket() can itself emit disconnected. Deletion
    // is deferred since this may be running inside one of the socket's own signals.
    socket->disconnect(this);
    cutSocket(socket);
    socket->deleteLater();
    m_admission.release(handshake.ticket);
    if (m_loggedFailures < LoggedFailuresPerCheck) {
        ++m_loggedFailures;
        qInfo().noquote() << "Connection from" << handshake.peer << "failed before its TLS handshake ended:" << reason;
    } else {
        ++m_unloggedFailures;
    }
    // A failed handshake never stops the listener from taking the next connection.
    resumeAccepting();
}

void TlsListener::dropOverdueHandshakes(qint64 nowUtcInMillis, qint64 deadlineInMillis)
{
    // Collected first, because fail() erases from the map being walked. With a deadline of 10000,
    // a socket accepted at 5000 is overdue from 15000 on.
    QList<QSslSocket *> overdue;
    for (auto it = m_handshaking.cbegin(); it != m_handshaking.cend(); ++it) {
        if (nowUtcInMillis - it->acceptedUtcInMillis >= deadlineInMillis)
            overdue.append(it.key());
    }
    for (QSslSocket *socket : overdue)
        fail(socket, QStringLiteral("no TLS handshake within %1 s").arg(deadlineInMillis / 1000));
}

bool TlsListener::dropHandshake(quint64 ticket, const QString &reason)
{
    QSslSocket *socket = m_socketByTicket.value(ticket);
    if (!socket)
        return false;
    fail(socket, reason);
    return true;
}

int TlsListener::takeUnloggedFailureCount()
{
    // Resetting both counters also lets the next failures be logged one by one again. After 25
    // failures since the last call, 20 were logged singly and this returns 5.
    const int count = m_unloggedFailures;
    m_unloggedFailures = 0;
    m_loggedFailures = 0;
    return count;
}

} // namespace ombrix_server_impl
