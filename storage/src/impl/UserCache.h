#pragma once

#include "UserDao.h"

#include <QString>

namespace storage_cache_impl {

class UserMap;

// The UserDao of the storage cache: the whole USER table in memory, loaded at the first
// question; writes go to the database first, then to the copy.
class UserCache : public UserDao
{
public:
    explicit UserCache(UserDao *userDao);
    ~UserCache() override;

    qint64 nextUserId() override;
    void insertOrReplaceUser(const User &user) override;
    void deleteUserByUserId(qint64 userId) override;
    User findUserByUserId(qint64 userId) override;
    User findUserByUserName(const QString &userName) override;
    UserSet selectAllUsers() override;
    UserSet selectUsersByAdminRole(bool isAdmin) override;

    void clear();
    QString toString() const;

private:
    Q_DISABLE_COPY_MOVE(UserCache)

    UserMap *userMap();

    UserDao *m_userDao;
    UserMap *m_userMap = nullptr;
};

} // namespace storage_cache_impl
