#include "TcpConnectionError.h"

#include "prime/ToStringHelper.h"

TcpConnectionError::TcpConnectionError(const QString &errorName, const QString &errorString,
                                       const QString &errorDescription, const HostPort &hostPort)
    : m_isNull(false)
    , m_errorName(errorName)
    , m_errorString(errorString)
    , m_errorDescription(errorDescription)
    , m_hostPort(hostPort)
{
}

bool TcpConnectionError::operator==(const TcpConnectionError &other) const
{
    return m_isNull == other.m_isNull && m_errorName == other.m_errorName && m_errorString == other.m_errorString
           && m_errorDescription == other.m_errorDescription && m_hostPort == other.m_hostPort;
}

QString TcpConnectionError::toString() const
{
    ToStringHelper h(QStringLiteral("TcpConnectionError"), QString());
    h.append("m_isNull", m_isNull);
    h.append("m_errorName", m_errorName);
    h.append("m_errorString", m_errorString);
    h.append("m_errorDescription", m_errorDescription);
    h.append("m_hostPort.toString()", m_hostPort.toString());
    return h.toString();
}
