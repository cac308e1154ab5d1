#pragma once

#include "misc/HostPort.h"

#include <QList>
#include <QMetaType>
#include <QSslError>
#include <QString>

// One error of one TCP connection attempt.
class TcpConnectionError
{
public:
    TcpConnectionError() = default;
    TcpConnectionError(const QString &errorName, const QString &errorString, const QString &errorDescription,
                       const HostPort &hostPort);
    // A failed TLS handshake with the verification errors that made it fail.
    TcpConnectionError(const QString &errorName, const QString &errorString, const QString &errorDescription,
                       const HostPort &hostPort, const QList<QSslError::SslError> &sslErrors);

    bool isNull() const { return m_isNull; }
    // Short name of the socket error, such as "ConnectionRefused".
    const QString &errorName() const { return m_errorName; }
    const QString &errorString() const { return m_errorString; }
    const QString &errorDescription() const { return m_errorDescription; }
    const HostPort &hostPort() const { return m_hostPort; }
    // Why the server's certificate was refused; empty for every other error.
    const QList<QSslError::SslError> &sslErrors() const { return m_sslErrors; }

    bool operator==(const TcpConnectionError &other) const;
    bool operator!=(const TcpConnectionError &other) const { return !(*this == other); }

    QString toString() const;

private:
    bool m_isNull = true;
    QString m_errorName;
    QString m_errorString;
    QString m_errorDescription;
    HostPort m_hostPort;
    QList<QSslError::SslError> m_sslErrors;
};

Q_DECLARE_METATYPE(TcpConnectionError)
