/*
 * Describes a connection error as a value that can be compared and printed. Both constructors
 * clear m_isNull, so an error counts as present even when its texts are empty.
 */
#include "TcpConnectionError.h"

#include "NetworkToStringHelper.h"
#include "prime/ToStringHelper.h"

#include <QStringList>

TcpConnectionError::TcpConnectionError(const QString &errorName, const QString &errorString,
                                       const QString &errorDescription, const HostPort &hostPort)
    : m_isNull(false)
    , m_errorName(errorName)
    , m_errorString(errorString)
    , m_errorDescription(errorDescription)
    , m_hostPort(hostPort)
{
}

TcpConnectionError::TcpConnectionError(const QString &errorName, const QString &errorString,
                                       const QString &errorDescription, const HostPort &hostPort,
                                       const QList<QSslError::SslError> &sslErrors)
    : TcpConnectionError(errorName, errorString, errorDescription, hostPort)
{
    // Assigned in the body because a constructor that delegates to another may not initialize
    // members itself.
    m_sslErrors = sslErrors;
}

bool TcpConnectionError::operator==(const TcpConnectionError &other) const
{
    // The TLS errors compare as a list, so the same errors in another order make two objects
    // unequal.
    return m_isNull == other.m_isNull && m_errorName == other.m_errorName && m_errorString == other.m_errorString
           && m_errorDescription == other.m_errorDescription && m_hostPort == other.m_hostPort && m_sslErrors == other.m_sslErrors;
}

QString TcpConnectionError::toString() const
{
    ToStringHelper h(QStringLiteral("TcpConnectionError"), QString());
    h.append("m_isNull", m_isNull);
    h.append("m_errorName", m_errorName);
    h.append("m_errorString", m_errorString);
    h.append("m_errorDescription", m_errorDescription);
    h.append("m_hostPort.toString()", m_hostPort.toString());
    // Left out when empty, so an error without TLS errors prints no such entry; two errors named A
    // and B print as {A,B}.
    if (!m_sslErrors.isEmpty()) {
        QStringList names;
        for (QSslError::SslError error : m_sslErrors)
            names.append(NetworkToStringHelper::name(error));
        h.append("m_sslErrors", QLatin1Char('{') + names.join(QLatin1Char(',')) + QLatin1Char('}'));
    }
    return h.toString();
}
