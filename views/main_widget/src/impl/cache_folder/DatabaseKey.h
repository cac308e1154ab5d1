#pragma once

#include <QString>
#include <QtGlobal>

class Profile;

namespace main_widget_impl {

// What a profile's local database belongs to: the profile, the login user name and the
// server. A change of any of them gives another database folder.
class DatabaseKey
{
public:
    DatabaseKey() = default;
    DatabaseKey(const QString &profileName, const QString &userName, const QString &ombrixServerHost,
                quint64 ombrixServerPort);

    static DatabaseKey fromProfile(const Profile *profile);

    const QString &profileName() const { return m_profileName; }
    const QString &userName() const { return m_userName; }
    const QString &ombrixServerHost() const { return m_ombrixServerHost; }
    quint64 ombrixServerPort() const { return m_ombrixServerPort; }

    bool operator==(const DatabaseKey &other) const = default;

    // Profile, "_", user, "@", host, "_", port: not unique per key (profile "p_x" with
    // user "y" and profile "p" with user "x_y" give one name), hence the key file.
    QString toDatabaseDirName() const;
    QString toString() const;

    // The form stored in a folder's key file, and back; a text that is no stored key
    // gives false.
    QByteArray toKeyFileContent() const;
    static bool fromKeyFileContent(const QByteArray &content, DatabaseKey *key);

private:
    QString m_profileName;
    QString m_userName;
    QString m_ombrixServerHost;
    quint64 m_ombrixServerPort = 0;
};

} // namespace main_widget_impl
