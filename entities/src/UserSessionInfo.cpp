/*
 * Fills a session record and renders it as text for diagnostics. The constructor stores its
 * arguments as given and marks the record non-null without checking them.
 */
#include "UserSessionInfo.h"

#include "misc/IpV4Address.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

UserSessionInfo::UserSessionInfo(const QByteArray &userSessionIdHash, long long userSessionCreatedUtcInMillis,
                                 quint32 clientIpV4Address, qint8 clientType)
    : m_isNull(false)
    , m_userSessionIdHash(userSessionIdHash)
    , m_userSessionCreatedUtcInMillis(userSessionCreatedUtcInMillis)
    , m_clientIpV4Address(clientIpV4Address)
    , m_clientType(clientType)
{
}

QString UserSessionInfo::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_userSessionIdHash"), m_userSessionIdHash);
    helper.append(QStringLiteral("m_userSessionCreatedUtcInMillis"), QString::number(m_userSessionCreatedUtcInMillis));
    // Shown in dotted form because the raw 32-bit number would be hard to read in a log.
    helper.append(QStringLiteral("m_clientIpV4Address"), IpV4Address::toDotSeparatedString(m_clientIpV4Address));
    // The qint8 is promoted to int here, so it prints as digits and not as a character.
    helper.append(QStringLiteral("m_clientType"), QString::number(m_clientType));
    return helper.toString();
}
