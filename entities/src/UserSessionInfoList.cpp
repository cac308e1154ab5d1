/*
 * Keeps the session list up to date by matching entries on their id hash and ignoring the other
 * fields.
 */
#include "UserSessionInfoList.h"

#include "prime/StringUtil.h"

#include <QStringList>

void UserSessionInfoList::setUserSessionInfo(const UserSessionInfo &userSessionInfo)
{
    for (UserSessionInfo &entry : m_list) {
        if (entry.userSessionIdHash() == userSessionInfo.userSessionIdHash()) {
            // Overwriting in place keeps the session's position, and returning at once leaves any
            // later duplicate from the list constructor untouched.
            entry = userSessionInfo;
            return;
        }
    }
    m_list.append(userSessionInfo);
}

void UserSessionInfoList::removeAllByUserSessionIdHash(const QByteArray &userSessionIdHash)
{
    // Removes every match, duplicates included; an unknown hash changes nothing.
    m_list.removeIf([&](const UserSessionInfo &entry) { return entry.userSessionIdHash() == userSessionIdHash; });
}

QString UserSessionInfoList::toString() const
{
    QStringList items;
    items.reserve(m_list.size());
    for (const UserSessionInfo &entry : m_list)
        items.append(entry.toString());
    return StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO) + QLatin1Char('[')
        + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
