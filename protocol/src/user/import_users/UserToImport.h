#pragma once

#include "UserProperties.h"
#include "UserStatus.h"
#include "prime/FlatSet.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One account to create by an import, with its initial password and its rooms.
class UserToImport
{
public:
    UserToImport() = default;
    UserToImport(const QString &userName, const QString &password, const UserStatus &userStatus, bool isAdmin,
                 const UserProperties &properties, const FlatSet<qint64> &regularInRooms,
                 const FlatSet<qint64> &moderatorInRooms);

    bool isNull() const { return m_isNull; }
    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    UserStatus userStatus() const { return m_userStatus; }
    bool isAdmin() const { return m_isAdmin; }
    const UserProperties &properties() const { return m_properties; }
    const FlatSet<qint64> &regularInRooms() const { return m_regularInRooms; }
    const FlatSet<qint64> &moderatorInRooms() const { return m_moderatorInRooms; }

    // Empty for the null record, else an ArgList of the seven fields.
    QByteArray toByteArray() const;
    // An ArgList with one ByteArray per record, in list order; empty for no records.
    static QByteArray toByteArray(const QList<UserToImport> &usersToImport);
    // False, with *userToImport unchanged, for bytes that are no record. Logs nothing.
    static bool fromByteArray(const QByteArray &bytes, UserToImport *userToImport);
    // False, with *usersToImport unchanged, for bytes that are no list of ByteArray
    // elements or hold a record that does not decode. Logs nothing.
    static bool fromByteArray(const QByteArray &bytes, QList<UserToImport> *usersToImport);

    // The password appears by its length only.
    QString toString() const;

private:
    bool m_isNull = true;
    QString m_userName;
    QString m_password;
    UserStatus m_userStatus = UserStatus::Active;
    bool m_isAdmin = false;
    UserProperties m_properties;
    FlatSet<qint64> m_regularInRooms;
    FlatSet<qint64> m_moderatorInRooms;
};
