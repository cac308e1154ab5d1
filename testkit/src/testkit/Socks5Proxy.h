#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

namespace testkit {

// A small SOCKS5 proxy on 127.0.0.1 (port 0): CONNECT only, without authentication or
// with one user name and password, relaying bytes both ways.
class Socks5Proxy : public QObject
{
    Q_OBJECT

public:
    explicit Socks5Proxy(QObject *parent = nullptr);
    ~Socks5Proxy() override;

    // Requires this user name and password from every client.
    void requireCredentials(const QString &userName, const QString &password);
    bool listen();
    quint16 port() const;

    // "host:port" of every CONNECT, in order.
    const QStringList &connectTargets() const { return m_connectTargets; }
    int authenticatedCount() const { return m_authenticatedCount; }
    int refusedCount() const { return m_refusedCount; }

private:
    struct Session;
    void onNewConnection();
    void onClientData(Session *session);

    QTcpServer *m_server;
    QString m_userName;
    QString m_password;
    QStringList m_connectTargets;
    int m_authenticatedCount = 0;
    int m_refusedCount = 0;
};

} // namespace testkit
