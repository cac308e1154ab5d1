/*
 * Holds a server address with the user name and password for it.
 */
#include "UserLoginSettings.h"

#include "prime/ToStringHelper.h"

UserLoginSettings::UserLoginSettings(const HostPort &serverHostPort, const QString &userName,
                                     const QString &password)
    : m_isNull(false)
    , m_serverHostPort(serverHostPort)
    , m_userName(userName)
    , m_password(password)
{
}

QString UserLoginSettings::toString() const
{
    ToStringHelper h(QStringLiteral("UserLoginSettings"), QString());
    h.append("m_isNull", m_isNull);
    h.append("m_serverHostPort.toString()", m_serverHostPort.toString());
    h.append("m_userName", m_userName);
    return h.toString();
}
