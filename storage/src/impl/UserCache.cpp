/*
 * Answers user look-ups from a UserMap that one full read of the wrapped DAO fills, and sends
 * writes to that DAO before touching the map. A write that throws therefore leaves the map as it
 * was. After clear() the next use loads again, and pointers from userMap() are no longer valid.
 */
#include "impl/UserCache.h"

#include "impl/UserMap.h"

#include <memory>

namespace storage_cache_impl {

UserCache::UserCache(UserDao *userDao) : m_userDao(userDao) {}

UserCache::~UserCache()
{
    clear();
}

qint64 UserCache::nextUserId()
{
    return m_userDao->nextUserId();
}

void UserCache::insertOrReplaceUser(const User &user)
{
    m_userDao->insertOrReplaceUser(user);
    // If this call triggers the load, the map already holds the new row, and inserting it again
    // changes nothing.
    userMap()->insertUser(user);
}

void UserCache::deleteUserByUserId(qint64 userId)
{
    m_userDao->deleteUserByUserId(userId);
    userMap()->removeUser(userId);
}

User UserCache::findUserByUserId(qint64 userId)
{
    return userMap()->findUserByUserId(userId);
}

User UserCache::findUserByUserName(const QString &userName)
{
    return userMap()->findUserByUserName(userName);
}

UserSet UserCache::selectAllUsers()
{
    return userMap()->allUsers();
}

UserSet UserCache::selectUsersByAdminRole(bool isAdmin)
{
    return userMap()->allUsers().usersByAdminRole(isAdmin);
}

void UserCache::clear()
{
    delete m_userMap;
    m_userMap = nullptr;
}

QString UserCache::toString() const
{
    // Reads the member directly, so asking for the text does not load the table.
    return QStringLiteral("UserCache[") + QString::number(m_userMap ? m_userMap->size() : 0) + QLatin1Char(']');
}

UserMap *UserCache::userMap()
{
    if (!m_userMap) {
        // A load that fails leaves the cache unloaded, so the next question tries again.
        auto map = std::make_unique<UserMap>();
        for (const User &user : m_userDao->selectAllUsers())
            map->insertUser(user);
        m_userMap = map.release();
    }
    return m_userMap;
}

} // namespace storage_cache_impl
