#pragma once

#include "UserSet.h"

#include <QHash>
#include <QString>

namespace storage_cache_impl {

// All users in memory: sorted by id, with an index from the exact user name to the id.
class UserMap
{
public:
    User findUserByUserId(qint64 userId) const;
    User findUserByUserName(const QString &userName) const;
    UserSet allUsers() const { return m_userSet; }
    qsizetype size() const { return m_userSet.size(); }

    void insertUser(const User &user);
    void removeUser(qint64 userId);

private:
    UserSet m_userSet;
    QHash<QString, qint64> m_userIdByUserName;
};

} // namespace storage_cache_impl
