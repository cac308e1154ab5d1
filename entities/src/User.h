/*
 * Declares the account as a value without setters; a change means building a new User with the
 * constructor. Ids, flags and times are returned by value, names and properties by reference into
 * the object.
 */
#pragma once

#include "UserProperties.h"
#include "UserStatus.h"

#include <QString>

// One account of the server.
class User
{
public:
    // Gives the null user, which has id 0 and status Active. Test isNull before relying on the
    // other fields, because the status alone does not reveal a missing account.
    User() = default;
    User(qint64 userId, const QString &userName, const QString &passwordHash, const UserStatus &status, bool isAdmin,
         const UserProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    const QString &userName() const { return m_userName; }
    // Passed on to the server unchanged; never shown or logged.
    const QString &passwordHash() const { return m_passwordHash; }
    UserStatus status() const { return m_status; }
    bool isAdmin() const { return m_isAdmin; }
    const UserProperties &properties() const { return m_properties; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    // Computed from the properties on each call, so it has no stored copy that could go stale.
    QString displayName() const;
    QString displayNameWithUserName() const;

    bool operator==(const User &other) const;
    bool operator!=(const User &other) const { return !(*this == other); }

    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    QString m_userName;
    QString m_passwordHash;
    UserStatus m_status = UserStatus::Active;
    bool m_isAdmin = false;
    UserProperties m_properties;
    qint64 m_createdUtcMillis = 0;
    qint64 m_lastModifiedUtcMillis = 0;
};
