/*
 * Declares the SQLite-backed implementation of UserToRoomRelationDao, which reads and writes the
 * table on every call and keeps no rows in memory.
 */
#pragma once

#include "UserToRoomRelationDao.h"

class SQLiteStatementWrapper;

namespace storage_impl {

class DaoImplNeeds;

class UserToRoomRelationDaoImpl : public UserToRoomRelationDao
{
public:
    // Creates the table and its indexes if they are missing, so the database must be usable by
    // now.
    explicit UserToRoomRelationDaoImpl(DaoImplNeeds *needs);

    void insertOrReplaceUserToRoomRelation(const UserToRoomRelation &relation) override;
    void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) override;
    UserToRoomRelationSet selectAllUserToRoomRelations() override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    FlatSet<qint64> userIdsByMutualRooms(qint64 userId) override;

    qint64 count();

    // Public and static so that the file-local row loop in the .cpp can call it without an
    // instance.
    static UserToRoomRelation fromRow(SQLiteStatementWrapper *row);

private:
    // Borrowed and used by each query, so it must outlive this object.
    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
