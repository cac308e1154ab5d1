#pragma once

#include <QString>

// A server address: host and port, "host:port" as text.
class HostPort
{
public:
    HostPort() = default;
    HostPort(const QString &host, quint16 port);

    bool isNull() const { return m_isNull; }
    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }
    // Not null, a non-blank host and a port other than 0.
    bool isValid() const;

    bool operator==(const HostPort &other) const;
    bool operator!=(const HostPort &other) const { return !(*this == other); }

    // Split at the last ":"; null when the host is blank or the port not a 16-bit number.
    static HostPort fromHostPortString(const QString &text);
    QString toHostPortString() const;
    QString toString() const;

private:
    bool m_isNull = true;
    QString m_host;
    quint16 m_port = 0;
};
