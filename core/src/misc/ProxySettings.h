/*
 * Holds a proxy's address and credentials as one value whose fields can be read but not changed
 * singly; a default-made object is null.
 */
#pragma once

#include <QString>

// The proxy a profile connects through. The password never appears in toString().
class ProxySettings
{
public:
    ProxySettings() = default;
    ProxySettings(const QString &host, quint16 port, const QString &userName, const QString &password);

    bool isNull() const { return m_isNull; }
    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }
    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }

    bool operator==(const ProxySettings &other) const;
    bool operator!=(const ProxySettings &other) const { return !(*this == other); }

    QString toString() const;

private:
    // A flag of its own, so that an empty host or port 0 does not by itself make an object null.
    bool m_isNull = true;
    QString m_host;
    quint16 m_port = 0;
    QString m_userName;
    QString m_password;
};
