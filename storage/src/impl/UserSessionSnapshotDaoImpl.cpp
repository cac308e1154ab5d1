#include "impl/UserSessionSnapshotDaoImpl.h"

#include "impl/DaoImplNeeds.h"
#include "impl/ValueSealer.h"
#include "sqlite/SQLiteStatementWrapper.h"

#include <QDebug>

namespace storage_impl {

namespace {

const QByteArray &sealingContext()
{
    static const QByteArray context = QByteArrayLiteral("USER_SESSION_SNAPSHOT.USER_SESSION_ID");
    return context;
}

} // namespace

UserSessionSnapshotDaoImpl::UserSessionSnapshotDaoImpl(DaoImplNeeds *needs)
    : m_needs(needs)
{
    m_needs->execSqlQuery(
        "CREATE TABLE IF NOT EXISTS USER_SESSION_SNAPSHOT (USER_SESSION_ID TEXT PRIMARY KEY, USER_ID INTEGER NOT "
        "NULL, PROPERTIES BLOB NOT NULL, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS INTEGER NOT NULL, "
        "SEALED_USER_SESSION_ID BLOB NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))");
}

QByteArray UserSessionSnapshotDaoImpl::lookupKey(const QByteArray &userSessionId) const
{
    return m_needs->valueSealer()->lookupHash(userSessionId).toHex();
}

QList<UserSessionSnapshot> UserSessionSnapshotDaoImpl::allUserSessionSnapshots() const
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT * FROM USER_SESSION_SNAPSHOT"));
    QList<UserSessionSnapshot> snapshots;
    while (statement.nextRow())
        snapshots.append(fromRow(&statement, m_needs->valueSealer()));
    return snapshots;
}

void UserSessionSnapshotDaoImpl::insertUserSessionSnapshot(const UserSessionSnapshot &snapshot)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "INSERT INTO USER_SESSION_SNAPSHOT (USER_SESSION_ID, USER_ID, PROPERTIES, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS, "
        "SEALED_USER_SESSION_ID) VALUES (?, ?, ?, ?, ?)"));
    statement.bind(lookupKey(snapshot.userSessionId()))
        .bind(snapshot.userId())
        .bind(snapshot.properties().toByteArray())
        .bind(snapshot.lastAccessedByClientUtcMillis())
        .bind(m_needs->valueSealer()->seal(snapshot.userSessionId(), sealingContext()));
    statement.exec();
}

void UserSessionSnapshotDaoImpl::deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("DELETE FROM USER_SESSION_SNAPSHOT WHERE USER_SESSION_ID = ?"));
    statement.bind(lookupKey(userSessionId));
    statement.exec();
}

void UserSessionSnapshotDaoImpl::deleteAllUserSessionSnapshots()
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("DELETE FROM USER_SESSION_SNAPSHOT"));
    statement.exec();
}

UserSessionSnapshot UserSessionSnapshotDaoImpl::fromRow(SQLiteStatementWrapper *row, const ValueSealer *sealer)
{
    row->nextString(); // the look-up hash
    const qint64 userId = row->nextInt64();
    const UserSessionSnapshotProperties properties = UserSessionSnapshotProperties::fromByteArray(row->nextByteArray());
    const qint64 lastAccessedByClientUtcMillis = row->nextInt64();
    QByteArray userSessionId;
    if (!sealer->unseal(row->nextByteArray(), sealingContext(), &userSessionId)) {
        qCritical() << "Cannot unseal a stored user session id; it reads as empty";
        userSessionId.clear();
    }
    return UserSessionSnapshot(userSessionId, userId, properties, lastAccessedByClientUtcMillis);
}

} // namespace storage_impl
