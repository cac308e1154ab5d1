/*
 * Forwards the public server interface to one ServerCore, which holds all the state; nothing is
 * cached here, so each getter asks the core at the time of the call. Control enters through
 * start(), and stop() ends it, called either by the owner or by the destructor. The remaining
 * methods reach through the core to its credentials, database, memory budget or health sampler.
 */
#include "Server.h"

#include "impl/MemoryBudget.h"
#include "impl/ServerCore.h"

namespace ombrix_server {

Server::Server(const ServerOptions &options, QObject *parent)
    : QObject(parent), m_core(std::make_unique<ombrix_server_impl::ServerCore>(options, this))
{
}

// Stops the core while it is still whole, before the member's own destruction. The body has to be
// in this file, because the header only forward-declares ServerCore and unique_ptr needs the
// complete type to delete it.
Server::~Server()
{
    m_core->stop();
}

bool Server::start(QString *errorText)
{
    return m_core->start(errorText);
}

void Server::stop()
{
    m_core->stop();
}

bool Server::isListening() const
{
    return m_core->isListening();
}

QHostAddress Server::address() const
{
    return m_core->address();
}

quint16 Server::port() const
{
    return m_core->port();
}

QSslCertificate Server::caCertificate() const
{
    return m_core->credentials().caCertificate;
}

QString Server::caCertificateFilePath() const
{
    return m_core->caCertificateFilePath();
}

QString Server::databaseFilePath() const
{
    return m_core->database().filePath();
}

QString Server::createdInitialPassword() const
{
    return m_core->createdInitialPassword();
}

UserSelfRegistrationOptions Server::userSelfRegistrationOptions() const
{
    return m_core->userSelfRegistrationOptions();
}

bool Server::setUserSelfRegistrationOptions(const UserSelfRegistrationOptions &options)
{
    return m_core->setUserSelfRegistrationOptions(options);
}

QString Server::outboxFolderPath() const
{
    return m_core->outboxFolderPath();
}

int Server::connectionCount() const
{
    return m_core->connectionCount();
}

int Server::loggedInConnectionCount() const
{
    return m_core->loggedInConnectionCount();
}

int Server::handshakingConnectionCount() const
{
    return m_core->handshakingCount();
}

qint64 Server::bufferedByteCount() const
{
    return m_core->sharedBudget()->used();
}

int Server::receivedMessageCount(short messageType) const
{
    return m_core->receivedMessageCount(messageType);
}

void Server::dropIdleConnections()
{
    m_core->dropIdleConnections();
}

void Server::setDiskFigures(qint64 totalBytes, qint64 freeBytes)
{
    // Wraps both figures into one value, so the sampler gets them together; clearDiskFigures()
    // passes nullopt to the same setter to end the replacement.
    m_core->healthSampler().setDiskFigures(ombrix_server_impl::ServerHealthSampler::DiskFigures{totalBytes, freeBytes});
}

void Server::clearDiskFigures()
{
    m_core->healthSampler().setDiskFigures(std::nullopt);
}

void Server::setProcFolder(const QString &folder)
{
    m_core->healthSampler().setProcFolder(folder);
}

QThreadPool *Server::workerPool()
{
    return m_core->workerPool();
}

} // namespace ombrix_server
