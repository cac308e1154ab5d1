#pragma once

#include "UserSessionSnapshotDao.h"

class SQLiteStatementWrapper;

class ValueSealer;

namespace storage_impl {

class DaoImplNeeds;
using ::ValueSealer;

// Session ids are secrets: the table keeps the id sealed, and beside it, as the key of
// the row, the lower-case hexadecimal digits of a keyed hash of the id for look-ups. The
// properties (device tokens, the VoIP token, the push encryption key) are sealed too; a
// row written before they were is read as it stands. Without a sealing key nothing is
// written and what is stored reads with an empty id and empty properties.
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
    // The look-up keys under every sealing key, the current one first.
    QList<QByteArray> lookupKeys(const QByteArray &userSessionId) const;

    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
