#pragma once

#include "UserSessionSnapshotDao.h"

class SQLiteStatementWrapper;

namespace storage_impl {

class DaoImplNeeds;
class ValueSealer;

// Session ids are secrets: the table keeps the id sealed, and beside it, as the key of
// the row, the lower-case hexadecimal digits of a keyed hash of the id for look-ups.
class UserSessionSnapshotDaoImpl : public UserSessionSnapshotDao
{
public:
    explicit UserSessionSnapshotDaoImpl(DaoImplNeeds *needs);

    QList<UserSessionSnapshot> allUserSessionSnapshots() const override;
    void insertUserSessionSnapshot(const UserSessionSnapshot &snapshot) override;
    void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) override;
    void deleteAllUserSessionSnapshots() override;

    static UserSessionSnapshot fromRow(SQLiteStatementWrapper *row, const ValueSealer *sealer);

private:
    QByteArray lookupKey(const QByteArray &userSessionId) const;

    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
