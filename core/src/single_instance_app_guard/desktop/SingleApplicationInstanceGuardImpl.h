#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QSharedMemory;

// The role decision over a shared memory segment, a local server in the primary and
// a local socket in a secondary. Each message on the socket is followed by "\r\n". The
// segment holds the primary's server name: one under the same key from another session
// (or another segment that System V gives the same key) leaves this process primary.
class SingleApplicationInstanceGuardImpl : public QObject
{
    Q_OBJECT

public:
    // The longest message a primary takes from a secondary, without its "\r\n".
    static constexpr qsizetype MaxMessageLength = 64 * 1024;

    explicit SingleApplicationInstanceGuardImpl(QObject *parent = nullptr);

    bool isPrimary() const;
    void sendMessage(const QByteArray &message);

    // SHA-1 (hexadecimal) of the application and organisation names and the system user.
    static QString uniqueApplicationId();
    // The numeric id of the system user, so that every user has a primary of its own.
    static QString uniqueSystemUserIdentifier();
    // The local server: the identifier in the user's runtime folder where there is
    // one, else the identifier alone (a socket in the temporary folder).
    static QString localServerName();
    static void quitApplication();

signals:
    void messageFromSecondary(const QByteArray &message);

private slots:
    void onServerNewConnection();
    void onSocketReadyRead();

private:
    // Connected to a primary of this session that listens under the server name.
    bool isPrimaryListening();
    void becomePrimary();
    // The segment a primary made holds its server name.
    void recordServerName();
    // Whether the existing segment is that of a primary of this session (same server name).
    bool isSegmentOfThisSession();
    bool connectToPrimary();

    QSharedMemory *m_sharedMemory = nullptr;
    QLocalServer *m_server = nullptr;
    QLocalSocket *m_socket = nullptr;
};
