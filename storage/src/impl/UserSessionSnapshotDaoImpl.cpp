/*
 * Stores session snapshots with the session id and properties sealed, and finds rows by a keyed
 * hash of the id. Inserting writes the hash under the current key, while deleting tries the hashes
 * under every known key. Reading cannot turn the hash back into an id, so fromRow unseals the
 * separate id column. A value that does not unseal reads as empty, and the rest of its row is
 * still returned.
 */
#include "impl/UserSessionSnapshotDaoImpl.h"

#include "impl/DaoImplNeeds.h"
#include "impl/ValueSealer.h"
#include "sqlite/SQLiteStatementWrapper.h"

#include <QDebug>

namespace storage_impl {

namespace {

// Inserting seals the id and fromRow unseals it with this same context. The text must stay as it
// is for stored rows to open.
const QByteArray &sealingContext()
{
    static const QByteArray context = QByteArrayLiteral("USER_SESSION_SNAPSHOT.USER_SESSION_ID");
    return context;
}

// Differs from the id's context, so the two sealed columns are kept apart.
const QByteArray &propertiesSealingContext()
{
    static const QByteArray context = QByteArrayLiteral("USER_SESSION_SNAPSHOT.PROPERTIES");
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

// Hashes become hexadecimal text to match the TEXT key column: bytes 0A FF give "0aff". The list
// is empty when the sealer has no key to hash with.
QList<QByteArray> UserSessionSnapshotDaoImpl::lookupKeys(const QByteArray &userSessionId) const
{
    QList<QByteArray> keys;
    for (const QByteArray &hash : m_needs->valueSealer()->lookupHashes(userSessionId))
        keys.append(hash.toHex());
    return keys;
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
    const ValueSealer *sealer = m_needs->valueSealer();
    if (!sealer->hasKey()) {
        qWarning() << "A user session snapshot is not stored while the sealing key is unknown";
        return;
    }
    // A plain INSERT, so a second snapshot with the same id under the same key conflicts with the
    // primary key and does not replace the first.
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "INSERT INTO USER_SESSION_SNAPSHOT (USER_SESSION_ID, USER_ID, PROPERTIES, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS, "
        "SEALED_USER_SESSION_ID) VALUES (?, ?, ?, ?, ?)"));
    statement.bind(sealer->lookupHash(snapshot.userSessionId()).toHex())
        .bind(snapshot.userId())
        .bind(sealer->seal(snapshot.properties().toByteArray(), propertiesSealingContext()))
        .bind(snapshot.lastAccessedByClientUtcMillis())
        .bind(sealer->seal(snapshot.userSessionId(), sealingContext()));
    statement.exec();
}

void UserSessionSnapshotDaoImpl::deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId)
{
    // With an empty list the loop below does not run and no row is deleted.
    const QList<QByteArray> keys = lookupKeys(userSessionId);
    if (keys.isEmpty())
        qWarning() << "A user session snapshot cannot be found while the sealing key is unknown";
    // A row may have been written under an older sealing key.
    for (const QByteArray &key : keys) {
        SQLiteStatementWrapper statement(
            m_needs->preparedStatement("DELETE FROM USER_SESSION_SNAPSHOT WHERE USER_SESSION_ID = ?"));
        statement.bind(key);
        statement.exec();
    }
}

void UserSessionSnapshotDaoImpl::deleteAllUserSessionSnapshots()
{
    // Needs no look-up key, so it also removes rows while the sealing key is unknown.
    SQLiteStatementWrapper statement(m_needs->preparedStatement("DELETE FROM USER_SESSION_SNAPSHOT"));
    statement.exec();
}

UserSessionSnapshot UserSessionSnapshotDaoImpl::fromRow(SQLiteStatementWrapper *row, const ValueSealer *sealer)
{
    // The value is not used, but the read is needed to move on to USER_ID.
    row->nextString(); // the look-up hash
    const qint64 userId = row->nextInt64();
    QByteArray propertyBytes = row->nextByteArray();
    const qint64 lastAccessedByClientUtcMillis = row->nextInt64();
    const QByteArray sealedUserSessionId = row->nextByteArray();
    // Having a key and still failing is logged as critical; lacking the key is only a warning,
    // since the row may open later.
    const auto cannotOpen = [sealer](const char *what) {
        if (sealer->hasKey())
            qCritical() << "Cannot unseal a stored" << what << "; it reads as empty";
        else
            qWarning() << "A stored" << what << "reads as empty until the sealing key is known";
    };
    // Bytes without the sealed form are taken as plain properties and skip unsealing.
    if (ValueSealer::isSealed(propertyBytes)) {
        QByteArray plain;
        if (!sealer->unseal(propertyBytes, propertiesSealingContext(), &plain))
            cannotOpen("user session property set");
        propertyBytes = plain;
    }
    // Empty bytes, including those of a failed unseal, give default properties and are not parsed.
    const UserSessionSnapshotProperties properties = propertyBytes.isEmpty()
        ? UserSessionSnapshotProperties()
        : UserSessionSnapshotProperties::fromByteArray(propertyBytes);
    QByteArray userSessionId;
    if (!sealer->unseal(sealedUserSessionId, sealingContext(), &userSessionId)) {
        cannotOpen("user session id");
        // Drops whatever the failed call left in the buffer, so the caller gets an empty id and
        // not a partial one.
        userSessionId.clear();
    }
    return UserSessionSnapshot(userSessionId, userId, properties, lastAccessedByClientUtcMillis);
}

} // namespace storage_impl
