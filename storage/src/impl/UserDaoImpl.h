/*
 * Declares the user DAO that works on the database through DaoImplNeeds and keeps no users itself.
 */
#pragma once

#include "UserDao.h"

class SQLiteStatementWrapper;

namespace storage_impl {

class DaoImplNeeds;

class UserDaoImpl : public UserDao
{
public:
    explicit UserDaoImpl(DaoImplNeeds *needs);

    qint64 nextUserId() override;
    void insertOrReplaceUser(const User &user) override;
    void deleteUserByUserId(qint64 userId) override;
    User findUserByUserId(qint64 userId) override;
    User findUserByUserName(const QString &userName) override;
    UserSet selectAllUsers() override;
    UserSet selectUsersByAdminRole(bool isAdmin) override;

    // Public and static so that the file-local query helpers can call it without an instance.
    static User fromRow(SQLiteStatementWrapper *row);

private:
    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
