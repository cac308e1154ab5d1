#pragma once

#include "impl/DatabaseConnection.h"

#include <QByteArray>
#include <QString>

namespace ombrix_server_impl {

// The server's own properties: its id and the server-wide settings, each a value by name.
class ServerPropertyRepository : public DatabaseRepository
{
public:
    // A random id made and stored at the first start.
    QByteArray serverId();
    // Replaces the id with a new random one; empty on failure.
    QByteArray resetServerId();
    // A server-wide setting by its name; empty when it was never stored.
    QByteArray serverProperty(const QString &name);
    bool setServerProperty(const QString &name, const QByteArray &value);

protected:
    using DatabaseRepository::DatabaseRepository;
};

} // namespace ombrix_server_impl
