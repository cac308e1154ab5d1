/*
 * Declares the user picture DAO, whose only state is the DaoImplNeeds pointer it works through.
 */
#pragma once

#include "UserPictureDao.h"

class SQLiteStatementWrapper;

namespace storage_impl {

class DaoImplNeeds;

class UserPictureDaoImpl : public UserPictureDao
{
public:
    explicit UserPictureDaoImpl(DaoImplNeeds *needs);

    void insertOrReplaceUserPicture(const UserPicture &userPicture) override;
    void deleteUserPictureByUserId(qint64 userId) override;
    UserPicture findUserPictureByUserId(qint64 userId) override;
    QByteArray usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) override;
    qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) override;
    qint64 userPictureCount() override;

    // Expects a statement standing on a row with the full set of columns; a query for a single
    // column reads its value itself.
    static UserPicture fromRow(SQLiteStatementWrapper *row);

private:
    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
