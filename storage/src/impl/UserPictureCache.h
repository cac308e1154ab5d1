/*
 * Gives the storage cache a picture DAO that holds no pictures in memory. Reads and writes go
 * straight to the wrapped DAO, so results reflect what it returns at that moment and there is no
 * copy to keep in step.
 */
#pragma once

#include "UserPictureDao.h"

#include <QString>

namespace storage_cache_impl {

// The UserPictureDao of the storage cache: keeps nothing, forwards every operation.
class UserPictureCache : public UserPictureDao
{
public:
    explicit UserPictureCache(UserPictureDao *userPictureDao) : m_userPictureDao(userPictureDao) {}

    void insertOrReplaceUserPicture(const UserPicture &userPicture) override
    {
        m_userPictureDao->insertOrReplaceUserPicture(userPicture);
    }
    void deleteUserPictureByUserId(qint64 userId) override { m_userPictureDao->deleteUserPictureByUserId(userId); }
    UserPicture findUserPictureByUserId(qint64 userId) override
    {
        return m_userPictureDao->findUserPictureByUserId(userId);
    }
    QByteArray usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) override
    {
        return m_userPictureDao->usersPicturesChecksumByUsersIds(userIds);
    }
    qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) override
    {
        return m_userPictureDao->userPictureLastModifiedUtcMillisByUserId(userId);
    }
    qint64 userPictureCount() override { return m_userPictureDao->userPictureCount(); }

    // Nothing is held, so there is nothing to drop.
    void clear() {}
    // The fixed 0 follows the form of UserCache::toString(), which gives "UserCache[3]" for three
    // loaded users.
    QString toString() const { return QStringLiteral("UserPictureCache[0]"); }

private:
    // Not deleted here, so it must outlive this object.
    UserPictureDao *m_userPictureDao;
};

} // namespace storage_cache_impl
