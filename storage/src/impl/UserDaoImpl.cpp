/*
 * Stores users in the USER table through prepared statements. The constructor creates the table
 * and its indexes before a query can run. Queries use SELECT *, so the column order in CREATE
 * TABLE, the read order in fromRow and the arguments of the User constructor have to agree.
 */
#include "impl/UserDaoImpl.h"

#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "sqlite/SQLiteStatementWrapper.h"

namespace storage_impl {

namespace {

UserSet selectUsers(SQLiteStatementWrapper *statement)
{
    UserSet users;
    while (statement->nextRow())
        users.insert(UserDaoImpl::fromRow(statement));
    return users;
}

// Reads at most one row, which is enough because both callers filter on a unique column; no row
// gives a null-like default User.
User findUser(SQLiteStatementWrapper *statement)
{
    return statement->nextRow() ? UserDaoImpl::fromRow(statement) : User();
}

} // namespace

UserDaoImpl::UserDaoImpl(DaoImplNeeds *needs)
    : m_needs(needs)
{
    // An existing table is left untouched by IF NOT EXISTS, so a column added to this text does
    // not reach a database that already has the table.
    m_needs->execSqlQuery(
        "CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT NULL, PASSWORD_HASH "
        "TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT NULL, PROPERTIES BLOB, "
        "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)");
    m_needs->createIndexesIfNotExists(QStringLiteral("USER"), {QStringLiteral("USER_NAME"), QStringLiteral("IS_ADMIN")});
}

qint64 UserDaoImpl::nextUserId()
{
    return m_needs->entityIdCounterDao()->nextEntityId(EntityType::User);
}

void UserDaoImpl::insertOrReplaceUser(const User &user)
{
    // REPLACE deletes any row that conflicts on the id or on the unique name. With user 5 stored
    // as "ann", writing user 7 as "ann" removes row 5 and leaves only row 7. UserMap::insertUser
    // mirrors this in memory.
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "INSERT OR REPLACE INTO USER (USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, IS_ADMIN, PROPERTIES, "
        "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // The bind calls fill the placeholders from left to right, so their order must follow the
    // column list above.
    statement.bind(user.userId())
        .bind(user.userName())
        .bind(user.passwordHash())
        .bind(int(user.status().value()))
        .bind(user.isAdmin())
        .bind(user.properties().toByteArray())
        .bind(user.createdUtcMillis())
        .bind(user.lastModifiedUtcMillis());
    statement.exec();
}

void UserDaoImpl::deleteUserByUserId(qint64 userId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("DELETE FROM USER WHERE USER_ID = ?"));
    statement.bind(userId);
    statement.exec();
}

User UserDaoImpl::findUserByUserId(qint64 userId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT * FROM USER WHERE USER_ID = ?"));
    statement.bind(userId);
    return findUser(&statement);
}

User UserDaoImpl::findUserByUserName(const QString &userName)
{
    // The column has no COLLATE clause, so SQLite compares names byte for byte: "Ann" does not
    // find "ann".
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT * FROM USER WHERE USER_NAME = ?"));
    statement.bind(userName);
    return findUser(&statement);
}

UserSet UserDaoImpl::selectAllUsers()
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT * FROM USER ORDER BY USER_ID ASC"));
    return selectUsers(&statement);
}

UserSet UserDaoImpl::selectUsersByAdminRole(bool isAdmin)
{
    // Any non-zero value counts as admin. As the column is NOT NULL, a row matches exactly one of
    // the two queries.
    SQLiteStatementWrapper statement(
        isAdmin ? m_needs->preparedStatement("SELECT * FROM USER WHERE IS_ADMIN != 0 ORDER BY USER_ID ASC")
                : m_needs->preparedStatement("SELECT * FROM USER WHERE IS_ADMIN = 0 ORDER BY USER_ID ASC"));
    return selectUsers(&statement);
}

User UserDaoImpl::fromRow(SQLiteStatementWrapper *row)
{
    // Each next call moves on by one column, so these reads cannot be reordered or skipped.
    const qint64 userId = row->nextInt64();
    const QString userName = row->nextString();
    const QString passwordHash = row->nextString();
    const UserStatus status = UserStatus::fromInt(row->nextInt32());
    const bool isAdmin = row->nextBool();
    const UserProperties properties = UserProperties::fromByteArray(row->nextByteArray());
    const qint64 createdUtcMillis = row->nextInt64();
    const qint64 lastModifiedUtcMillis = row->nextInt64();
    return User(userId, userName, passwordHash, status, isAdmin, properties, createdUtcMillis, lastModifiedUtcMillis);
}

} // namespace storage_impl
