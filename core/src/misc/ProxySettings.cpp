/*
 * Holds the address and login of a proxy, with comparison and a text form.
 */
#include "misc/ProxySettings.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

// Marks the object as not null whatever the arguments are, even with an empty host.
ProxySettings::ProxySettings(const QString &host, quint16 port, const QString &userName, const QString &password)
    : m_isNull(false)
    , m_host(host)
    , m_port(port)
    , m_userName(userName)
    , m_password(password)
{
}

// The password counts too, so changing it alone makes two settings differ.
bool ProxySettings::operator==(const ProxySettings &other) const
{
    return m_isNull == other.m_isNull && m_host == other.m_host && m_port == other.m_port
        && m_userName == other.m_userName && m_password == other.m_password;
}

QString ProxySettings::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_host"), m_host);
    helper.append(QStringLiteral("m_port"), QString::number(m_port));
    // The password is not appended, so it does not show up where this text is printed.
    helper.append(QStringLiteral("m_userName"), m_userName);
    return helper.toString();
}
