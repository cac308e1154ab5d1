#include "misc/HostPort.h"

#include "prime/Scalars.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

HostPort::HostPort(const QString &host, quint16 port)
    : m_isNull(false)
    , m_host(host)
    , m_port(port)
{
}

bool HostPort::isValid() const
{
    return !m_isNull && !m_host.trimmed().isEmpty() && m_port != 0;
}

bool HostPort::operator==(const HostPort &other) const
{
    return m_isNull == other.m_isNull && m_host == other.m_host && m_port == other.m_port;
}

HostPort HostPort::fromHostPortString(const QString &text)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return HostPort();
    const QString host = text.left(colon).trimmed();
    if (host.isEmpty())
        return HostPort();
    quint16 port = 0;
    if (!Scalars::fromString(text.mid(colon + 1).trimmed(), &port, 10))
        return HostPort();
    return HostPort(host, port);
}

QString HostPort::toHostPortString() const
{
    return m_host + QLatin1Char(':') + QString::number(m_port);
}

QString HostPort::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_host"), m_host);
    helper.append(QStringLiteral("m_port"), QString::number(m_port));
    return helper.toString();
}
