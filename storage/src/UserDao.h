#pragma once

#include "User.h"
#include "UserSet.h"

#include <QString>

class UserDao
{
public:
    virtual ~UserDao() {}

    virtual qint64 nextUserId() = 0;
    virtual void insertOrReplaceUser(const User &user) = 0;
    virtual void deleteUserByUserId(qint64 userId) = 0;
    // The null User when there is no such row.
    virtual User findUserByUserId(qint64 userId) = 0;
    // Exact, case-sensitive comparison.
    virtual User findUserByUserName(const QString &userName) = 0;
    virtual UserSet selectAllUsers() = 0;
    virtual UserSet selectUsersByAdminRole(bool isAdmin) = 0;
};
