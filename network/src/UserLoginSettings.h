#pragma once

#include "misc/HostPort.h"

#include <QString>

// The server and the credentials a profile logs in with. The password never appears in
// toString().
class UserLoginSettings
{
public:
    UserLoginSettings() = default;
    UserLoginSettings(const HostPort &serverHostPort, const QString &userName, const QString &password);

    bool isNull() const { return m_isNull; }
    const HostPort &serverHostPort() const { return m_serverHostPort; }
    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }

    QString toString() const;

private:
    bool m_isNull = true;
    HostPort m_serverHostPort;
    QString m_userName;
    QString m_password;
};
