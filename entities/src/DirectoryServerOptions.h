/*
 * Describes how to reach a directory server, how to find users in it and how often to synchronise
 * them. The value is fixed at construction: there are getters but no setters, so a changed setting
 * means building a new object or assigning over an old one. A default-constructed object is null,
 * which is distinct from the usable preset that defaultValue() returns.
 */
#pragma once

#include "DirectoryFieldMapping.h"
#include "misc/HostPort.h"

#include <QByteArray>
#include <QString>

// Authentication against, and user synchronisation from, a directory server.
class DirectoryServerOptions
{
public:
    // Null, with the switches off and a field mapping that has each key but no attribute names,
    // unlike the default mapping.
    DirectoryServerOptions() = default;
    DirectoryServerOptions(bool isDirectoryServerEnabled, const HostPort &hostPort, bool isSslEnabled,
                           const QString &adminDn, const QString &adminPassword, const QString &baseDnForUserAuth,
                           const QString &attrNameForUserAuth, bool isUserSyncEnabled, qint64 userSyncIntervalInMillis,
                           const DirectoryFieldMapping &fieldMapping);

    // The reference stays valid until program exit, as it points to a function-local static.
    static const DirectoryServerOptions &defaultValue();

    bool isNull() const { return m_isNull; }
    bool isDirectoryServerEnabled() const { return m_isDirectoryServerEnabled; }
    const HostPort &hostPort() const { return m_hostPort; }
    bool isSslEnabled() const { return m_isSslEnabled; }
    const QString &adminDn() const { return m_adminDn; }
    const QString &adminPassword() const { return m_adminPassword; }
    const QString &baseDnForUserAuth() const { return m_baseDnForUserAuth; }
    const QString &attrNameForUserAuth() const { return m_attrNameForUserAuth; }
    // Independent of isDirectoryServerEnabled(): in the defaults this is true while the server is
    // disabled, so test both.
    bool isUserSyncEnabled() const { return m_isUserSyncEnabled; }
    qint64 userSyncIntervalInMillis() const { return m_userSyncIntervalInMillis; }
    const DirectoryFieldMapping &fieldMapping() const { return m_fieldMapping; }

    bool operator==(const DirectoryServerOptions &other) const;
    bool operator!=(const DirectoryServerOptions &other) const { return !(*this == other); }

    QByteArray toByteArray() const;
    // Gives a null value for empty bytes, and also for malformed ones, where it logs the error;
    // check isNull() before using the result.
    static DirectoryServerOptions fromByteArray(const QByteArray &bytes);

    // The admin password appears by its length only.
    QString toString() const;

private:
    // Cleared only by the full constructor and written to no byte form; empty bytes stand for it.
    bool m_isNull = true;
    bool m_isDirectoryServerEnabled = false;
    HostPort m_hostPort;
    bool m_isSslEnabled = false;
    QString m_adminDn;
    QString m_adminPassword;
    QString m_baseDnForUserAuth;
    QString m_attrNameForUserAuth;
    bool m_isUserSyncEnabled = false;
    qint64 m_userSyncIntervalInMillis = 0;
    DirectoryFieldMapping m_fieldMapping;
};
