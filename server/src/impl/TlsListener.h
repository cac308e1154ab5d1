#pragma once

#include <QHash>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QTcpServer>

#include <functional>

class QSslSocket;

namespace ombrix_server_impl {

// The TCP listener with the TLS handshake of each accepted socket. A socket must pass
// the admission when it is accepted; its handshake then runs under a deadline the
// server's periodic check enforces, and a socket whose handshake fails is dropped while
// the listener keeps accepting. Sockets whose handshake ends well are handed over by
// connectionReady.
class TlsListener : public QTcpServer
{
    Q_OBJECT

public:
    // Failed handshakes logged one by one between two calls of takeUnloggedFailureCount.
    static constexpr int LoggedFailuresPerCheck = 20;

    struct Admission
    {
        // The ticket a socket from the address is counted under, or 0 when it may not
        // come in.
        std::function<quint64(const QHostAddress &)> admit;
        // An admitted socket ends before it was handed over.
        std::function<void(quint64 ticket)> release;
        std::function<qint64()> now;
    };

    TlsListener(const QSslConfiguration &configuration, Admission admission, QObject *parent);
    ~TlsListener() override;

    int handshakingCount() const { return int(m_handshaking.size()); }
    // Drops the sockets whose handshake started at least deadlineInMillis ago.
    void dropOverdueHandshakes(qint64 nowUtcInMillis, qint64 deadlineInMillis);
    // Drops the socket of the ticket if its handshake is under way; false otherwise.
    bool dropHandshake(quint64 ticket, const QString &reason);
    // Failed handshakes not logged one by one since the last call.
    int takeUnloggedFailureCount();

signals:
    void connectionReady(QSslSocket *socket, qint64 acceptedUtcInMillis, quint64 ticket);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    struct Handshake
    {
        qint64 acceptedUtcInMillis = 0;
        quint64 ticket = 0;
        QString peer;
    };

    void fail(QSslSocket *socket, const QString &reason);

    QSslConfiguration m_configuration;
    Admission m_admission;
    QHash<QSslSocket *, Handshake> m_handshaking;
    QHash<quint64, QSslSocket *> m_socketByTicket;
    int m_loggedFailures = 0;
    int m_unloggedFailures = 0;
};

} // namespace ombrix_server_impl
