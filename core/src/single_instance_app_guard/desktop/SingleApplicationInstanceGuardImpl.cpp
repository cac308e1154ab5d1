#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuardImpl.h"

#include "misc/DistributionChannel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QThread>

#include <cstring>

#include <unistd.h>

namespace {

constexpr int TimeoutMs = 30000;
// A listening primary accepts a local connection at once.
constexpr int ProbeTimeoutMs = 1000;
// The segment holds the primary's server name.
constexpr qsizetype SegmentSize = 1024;
// Room for the path of a Unix socket (sun_path holds 108 bytes).
constexpr qsizetype MaxSocketPathLength = 100;

} // namespace

SingleApplicationInstanceGuardImpl::SingleApplicationInstanceGuardImpl(QObject *parent)
    : QObject(parent)
{
    if (DistributionChannel::isAppStore()) {
        qWarning() << "SingleApplicationInstanceGuard is not supported on Mobile devices and sandboxed macOS apps.";
        return;
    }
    const QString id = uniqueApplicationId();

    // Attaching and detaching removes a segment that a crashed primary left behind,
    // as long as no live process is attached to it.
    {
        QSharedMemory stale(id);
        stale.attach(QSharedMemory::ReadWrite);
    }

    m_sharedMemory = new QSharedMemory(id, this);
    m_socket = new QLocalSocket(this);
    // A primary of this session always listens under the server name, also one that
    // runs without a segment of its own (below).
    if (isPrimaryListening())
        return;
    if (m_sharedMemory->create(SegmentSize, QSharedMemory::ReadWrite)) {
        recordServerName();
        becomePrimary();
        return;
    }
    // The segment of a primary elsewhere (another runtime folder, or another segment
    // under the same System V key, which Qt derives from 16 bits of the key file's
    // inode) does not make this a secondary: no primary of this session would answer.
    if (!isSegmentOfThisSession()) {
        qInfo().noquote() << "The single-instance segment belongs to an instance of another session";
        becomePrimary();
        return;
    }
    if (!connectToPrimary()) {
        qCritical() << "Failed to connect to QLocalServer:" << m_socket->errorString();
        quitApplication();
    }
}

bool SingleApplicationInstanceGuardImpl::isPrimaryListening()
{
    m_socket->connectToServer(localServerName(), QIODevice::WriteOnly);
    if (m_socket->waitForConnected(ProbeTimeoutMs))
        return true;
    m_socket->abort();
    return false;
}

void SingleApplicationInstanceGuardImpl::becomePrimary()
{
    delete m_socket;
    m_socket = nullptr;
    const QString serverName = localServerName();
    QLocalServer::removeServer(serverName);
    m_server = new QLocalServer(this);
    // Only processes of the same user may connect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(serverName)) {
        qCritical() << "Failed to start QLocalServer:" << m_server->errorString();
        quitApplication();
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleApplicationInstanceGuardImpl::onServerNewConnection);
}

void SingleApplicationInstanceGuardImpl::recordServerName()
{
    const QByteArray name = localServerName().toUtf8().left(SegmentSize - 1);
    m_sharedMemory->lock();
    char *data = static_cast<char *>(m_sharedMemory->data());
    std::memcpy(data, name.constData(), size_t(name.size()));
    data[name.size()] = '\0';
    m_sharedMemory->unlock();
}

bool SingleApplicationInstanceGuardImpl::isSegmentOfThisSession()
{
    // Gone meanwhile, or not readable: left to the connection attempts.
    if (!m_sharedMemory->attach(QSharedMemory::ReadOnly))
        return true;
    // A segment of another size is not one a primary of this program made.
    const bool isOurSize = m_sharedMemory->size() == SegmentSize;
    m_sharedMemory->lock();
    const char *data = static_cast<const char *>(m_sharedMemory->constData());
    const QByteArray name(data, qsizetype(::strnlen(data, size_t(qMin<qsizetype>(m_sharedMemory->size(), SegmentSize)))));
    m_sharedMemory->unlock();
    m_sharedMemory->detach();
    // Empty: a primary that has just created its segment and not yet written its name.
    return isOurSize && (name.isEmpty() || name == localServerName().toUtf8().left(SegmentSize - 1));
}

bool SingleApplicationInstanceGuardImpl::connectToPrimary()
{
    // A primary that has just created its segment may not be listening yet; keep trying
    // within the time-out while its server is missing or not accepting.
    const QDeadlineTimer deadline(TimeoutMs);
    for (;;) {
        m_socket->connectToServer(localServerName(), QIODevice::WriteOnly);
        if (m_socket->waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
            return true;
        const QLocalSocket::LocalSocketError error = m_socket->error();
        const bool mayAppear = error == QLocalSocket::ServerNotFoundError
            || error == QLocalSocket::ConnectionRefusedError;
        if (!mayAppear || deadline.hasExpired())
            return false;
        m_socket->abort();
        QThread::msleep(50);
    }
}

bool SingleApplicationInstanceGuardImpl::isPrimary() const
{
    return m_server != nullptr;
}

void SingleApplicationInstanceGuardImpl::sendMessage(const QByteArray &message)
{
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState)
        return;
    // A line feed ends a message on the wire: inside one, it would make two of it.
    if (message.contains('\n')) {
        qWarning() << "A message with a line feed is not sent to the primary instance";
        return;
    }
    m_socket->write(message);
    m_socket->write("\r\n", 2);
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(TimeoutMs)) {
            qCritical() << "Failed to send message to QLocalServer:" << m_socket->errorString();
            quitApplication();
            return;
        }
    }
}

void SingleApplicationInstanceGuardImpl::onServerNewConnection()
{
    if (!m_server || !m_server->hasPendingConnections())
        return;
    QLocalSocket *socket = m_server->nextPendingConnection();
    connect(socket, &QLocalSocket::readyRead, this, &SingleApplicationInstanceGuardImpl::onSocketReadyRead);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

void SingleApplicationInstanceGuardImpl::onSocketReadyRead()
{
    auto *socket = qobject_cast<QLocalSocket *>(sender());
    if (!socket)
        return;
    // A peer that sends more than one message's length without a line feed is dropped,
    // so that it cannot make this process buffer without bound.
    constexpr qsizetype MaxLineLength = MaxMessageLength + 2;
    for (;;) {
        const qsizetype lineFeed = socket->peek(MaxLineLength).indexOf('\n');
        if (lineFeed < 0) {
            if (socket->bytesAvailable() >= MaxLineLength) {
                qWarning() << "A message from a secondary instance is longer than" << MaxMessageLength
                           << "bytes; the connection is closed";
                socket->abort();
            }
            return;
        }
        QByteArray line = socket->read(lineFeed + 1);
        line.chop(2);
        emit messageFromSecondary(line);
    }
}

QString SingleApplicationInstanceGuardImpl::uniqueApplicationId()
{
    static const QString id = [] {
        QByteArray bytes;
        bytes += QCoreApplication::applicationName().toUtf8();
        bytes += QCoreApplication::organizationName().toUtf8();
        bytes += QCoreApplication::organizationDomain().toUtf8();
        bytes += uniqueSystemUserIdentifier().toUtf8();
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    }();
    return id;
}

QString SingleApplicationInstanceGuardImpl::uniqueSystemUserIdentifier()
{
    return QString::number(::getuid());
}

QString SingleApplicationInstanceGuardImpl::localServerName()
{
    const QString id = uniqueApplicationId();
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty() || !QFileInfo(runtimeDir).isDir())
        return id;
    const QString path = runtimeDir + QLatin1Char('/') + id;
    if (path.toLocal8Bit().size() > MaxSocketPathLength)
        return id;
    return path;
}

void SingleApplicationInstanceGuardImpl::quitApplication()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}
