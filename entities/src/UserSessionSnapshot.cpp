/*
 * Fills a session snapshot and prints it for logs. The full constructor marks the object non-null
 * whatever the arguments are, so an empty session id doesn't make it null.
 */
#include "UserSessionSnapshot.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

UserSessionSnapshot::UserSessionSnapshot(const QByteArray &userSessionId, qint64 userId,
                                         const UserSessionSnapshotProperties &properties,
                                         qint64 lastAccessedByClientUtcMillis)
    : m_isNull(false)
    , m_userSessionId(userSessionId)
    , m_userId(userId)
    , m_properties(properties)
    , m_lastAccessedByClientUtcMillis(lastAccessedByClientUtcMillis)
{
}

QString UserSessionSnapshot::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    // The label says size() so that the number isn't mistaken for the id, which stays out of the
    // text.
    helper.append("m_userSessionId.size()", QString::number(m_userSessionId.size()));
    helper.append("m_userId", QString::number(m_userId));
    // The nested text also gives its tokens and key by length, so nothing secret enters through
    // it.
    helper.append("m_properties.toString()", m_properties.toString());
    helper.append("m_lastAccessedByClientUtcMillis", QString::number(m_lastAccessedByClientUtcMillis));
    return helper.toString();
}
