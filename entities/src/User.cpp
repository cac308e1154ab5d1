/*
 * Builds, compares and prints an account, and picks the name to show for it. The display name
 * falls back from nickname to full name to user name, and displayNameWithUserName builds on that
 * result.
 */
#include "User.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

User::User(qint64 userId, const QString &userName, const QString &passwordHash, const UserStatus &status,
           bool isAdmin, const UserProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_userId(userId)
    , m_userName(userName)
    , m_passwordHash(passwordHash)
    , m_status(status)
    , m_isAdmin(isAdmin)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

QString User::displayName() const
{
    const QString nickname = m_properties.nickname().trimmed();
    if (!nickname.isEmpty())
        return nickname;
    // The outer trim removes the joining space when one part is missing: "Ada" with an empty last
    // name gives "Ada", and two empty parts give an empty string, which leads on to the user name.
    const QString fullName =
        (m_properties.firstName().trimmed() + u' ' + m_properties.lastName().trimmed()).trimmed();
    if (!fullName.isEmpty())
        return fullName;
    return m_userName;
}

QString User::displayNameWithUserName() const
{
    const QString name = displayName();
    // Avoids doubling the name: user "ada" without other names stays "ada", while the nickname
    // "Countess" gives "Countess (ada)".
    if (name == m_userName)
        return m_userName;
    return name + QStringLiteral(" (") + m_userName + u')';
}

// Includes the password hash and the modification time, so accounts that look alike on screen can
// still be unequal.
bool User::operator==(const User &other) const
{
    return m_isNull == other.m_isNull && m_userId == other.m_userId && m_userName == other.m_userName
           && m_passwordHash == other.m_passwordHash && m_status == other.m_status && m_isAdmin == other.m_isAdmin
           && m_properties == other.m_properties && m_createdUtcMillis == other.m_createdUtcMillis
           && m_lastModifiedUtcMillis == other.m_lastModifiedUtcMillis;
}

// m_passwordHash is left out on purpose of this text, which would otherwise carry it wherever the
// text is written; keep it out when adding fields.
QString User::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_userId", QString::number(m_userId));
    helper.append("m_userName", m_userName);
    helper.append("m_status.name()", m_status.name());
    helper.append("m_isAdmin", m_isAdmin);
    helper.append("m_properties.toString()", m_properties.toString());
    helper.append("m_createdUtcMillis", QString::number(m_createdUtcMillis));
    helper.append("m_lastModifiedUtcMillis", QString::number(m_lastModifiedUtcMillis));
    return helper.toString();
}
