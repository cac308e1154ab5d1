#pragma once

#include <QString>
#include <QStringList>

namespace ombrix_server_impl {

class ServerDatabase;

// The demo organisation that an empty database gets: an administrator, a few users,
// rooms with their members and a short conversation.
class DemoOrganisation
{
public:
    static const QString AdministratorName;

    DemoOrganisation() = delete;

    // The user names, administrator first.
    static QStringList userNames();
    // Creates everything in one transaction; every account gets the given password.
    static bool create(ServerDatabase *database, const QString &initialPassword, int passwordHashIterations,
                       qint64 nowUtcInMillis);
};

} // namespace ombrix_server_impl
