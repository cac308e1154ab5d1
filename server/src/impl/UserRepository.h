#pragma once

#include "User.h"
#include "UserSet.h"
#include "impl/DatabaseConnection.h"
#include "prime/FlatSet.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ombrix_server_impl {

// The user accounts (with salted password hashes) and who may see whom.
class UserRepository : public DatabaseRepository
{
public:
    // A login account, as the password check needs it.
    struct Account
    {
        qint64 id = -1;
        QString name;
        QString passwordHash;
        bool isAdministrator = false;
        bool isActive = true;
    };

    qint64 userCount();
    // -1 on failure (for instance a name already taken, compared without case).
    qint64 addUser(const QString &name, const QString &passwordHash, bool isAdministrator,
                   qint64 createdUtcInMillis = 0);
    // A user who registered: an ordinary account with the e-mail address (may be empty)
    // in its properties. -1 on failure.
    qint64 addSelfRegisteredUser(const QString &name, const QString &passwordHash, const QString &emailAddress,
                                 qint64 createdUtcInMillis);
    // Compared without letter case.
    bool isEmailAddressInUse(const QString &emailAddress);
    std::optional<Account> findUserByName(const QString &name);
    bool setUserActive(qint64 userId, bool isActive);
    // Changes of one account; each moves its last-modified time on. A name taken by
    // another account (compared without case) gives false.
    bool setUserName(qint64 userId, const QString &name, qint64 nowUtcInMillis);
    // The hash with the forced-change flag of the user's properties.
    bool setUserPasswordHash(qint64 userId, const QString &passwordHash, bool isForcedToChange,
                             qint64 nowUtcInMillis);
    bool setUserProperties(qint64 userId, const UserProperties &properties, qint64 nowUtcInMillis);
    bool setUserAdministrator(qint64 userId, bool isAdministrator, qint64 nowUtcInMillis);
    bool setUserStatus(qint64 userId, UserStatus status, qint64 nowUtcInMillis);
    // Only the SHA-256 of a token is kept; the token itself is never stored.
    bool setWebApiAccessTokenHash(qint64 userId, const QByteArray &tokenHash);
    QByteArray webApiAccessTokenHash(qint64 userId);

    // Users as the protocol carries them. Password hashes are returned as stored.
    User findUser(qint64 userId);
    UserSet usersByIds(const FlatSet<qint64> &userIds);
    UserSet allUsers();
    // Whether the user is in the viewer's chart: the viewer, an administrator's view,
    // a member of one of the viewer's rooms or an author of a message there.
    bool canSeeUser(qint64 viewerId, qint64 userId);

protected:
    using DatabaseRepository::DatabaseRepository;
};

} // namespace ombrix_server_impl
