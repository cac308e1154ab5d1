#include "impl/UserMap.h"

namespace storage_cache_impl {

User UserMap::findUserByUserId(qint64 userId) const
{
    return m_userSet.findByUserId(userId);
}

User UserMap::findUserByUserName(const QString &userName) const
{
    const auto it = m_userIdByUserName.constFind(userName);
    return findUserByUserId(it != m_userIdByUserName.cend() ? it.value() : -1);
}

void UserMap::insertUser(const User &user)
{
    const User stored = m_userSet.findByUserId(user.userId());
    if (!stored.isNull())
        m_userIdByUserName.remove(stored.userName());
    // User names are unique in the database: replacing a row with a name that another user
    // holds removes that other user's row, so it leaves memory as well.
    const auto holder = m_userIdByUserName.constFind(user.userName());
    if (holder != m_userIdByUserName.cend() && holder.value() != user.userId())
        m_userSet.removeByUserId(holder.value());
    m_userSet.insert(user);
    m_userIdByUserName.insert(user.userName(), user.userId());
}

void UserMap::removeUser(qint64 userId)
{
    m_userSet.removeByUserId(userId);
    m_userIdByUserName.removeIf([userId](const QHash<QString, qint64>::iterator &it) { return it.value() == userId; });
}

} // namespace storage_cache_impl
