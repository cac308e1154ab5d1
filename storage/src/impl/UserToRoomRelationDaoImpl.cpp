/*
 * Keeps the memberships of users in rooms in one SQLite table, a row per user and room, with the
 * other properties packed into a blob. Queries with a fixed text use prepared statements, whose
 * values are bound in the order of the question marks. Rows become relations in fromRow(), which
 * reads columns by position; since the queries say SELECT *, the column order in the constructor's
 * CREATE TABLE is part of that contract.
 */
#include "impl/UserToRoomRelationDaoImpl.h"

#include "impl/DaoImplNeeds.h"
#include "misc/PercentFormatter.h"
#include "sqlite/SQLiteStatementWrapper.h"

#include <QDebug>
#include <QElapsedTimer>

namespace storage_impl {

namespace {

// Relations read between two progress lines: a table of 120000 rows reports at 50000, at 100000
// and, as the last row, at 120000.
constexpr qsizetype kProgressStep = 50000;

// Reads the statement to its end. The caller must have bound every value before, as the first
// nextRow() starts the query.
UserToRoomRelationSet selectRelations(SQLiteStatementWrapper *statement)
{
    UserToRoomRelationSet relations;
    while (statement->nextRow())
        relations.insert(UserToRoomRelationDaoImpl::fromRow(statement));
    return relations;
}

} // namespace

UserToRoomRelationDaoImpl::UserToRoomRelationDaoImpl(DaoImplNeeds *needs)
    : m_needs(needs)
{
    // The primary key over both ids allows one row per pair, which INSERT OR REPLACE depends on. A
    // table that already exists is left as it is, so a column changed here does not reach existing
    // databases.
    m_needs->execSqlQuery(
        "CREATE TABLE IF NOT EXISTS USER_TO_ROOM_RELATION (USER_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, "
        "PROPERTIES BLOB, PRIMARY KEY (USER_ID, ROOM_ID), FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN "
        "KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))");
    // The primary key's own index begins with USER_ID and so is little help in finding the members
    // of a room by ROOM_ID alone.
    m_needs->createIndexesIfNotExists(QStringLiteral("USER_TO_ROOM_RELATION"),
                                      {QStringLiteral("USER_ID"), QStringLiteral("ROOM_ID")});
}

void UserToRoomRelationDaoImpl::insertOrReplaceUserToRoomRelation(const UserToRoomRelation &relation)
{
    // On a known pair SQLite removes the old row and writes a new one: the stored properties are
    // replaced as a whole, not merged.
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "INSERT OR REPLACE INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, PROPERTIES) VALUES (?, ?, ?)"));
    statement.bind(relation.userId()).bind(relation.roomId()).bind(relation.properties().toByteArray());
    statement.exec();
}

void UserToRoomRelationDaoImpl::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("DELETE FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?"));
    statement.bind(userId).bind(roomId);
    statement.exec();
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByUserId(qint64 userId)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? ORDER BY ROOM_ID ASC"));
    statement.bind(userId);
    return selectRelations(&statement);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByRoomId(qint64 roomId)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = ? ORDER BY USER_ID ASC"));
    statement.bind(roomId);
    return selectRelations(&statement);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds)
{
    // The number of ids varies, so they are written into the SQL text and the statement is built
    // for this call instead of taken from the prepared ones. Only integers go into the text.
    SQLiteStatementWrapper statement(QStringLiteral("SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID IN (")
                                         + DaoImplNeeds::idListText(roomIds)
                                         + QStringLiteral(") ORDER BY USER_ID ASC, ROOM_ID ASC"),
                                     m_needs->database());
    return selectRelations(&statement);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectAllUserToRoomRelations()
{
    // Used for the progress output alone; the loop below ends with the rows, not at this number.
    const qint64 total = count();
    qDebug() << "Reading" << total << "user-to-room relations...";
    QElapsedTimer timer;
    timer.start();
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("SELECT * FROM USER_TO_ROOM_RELATION ORDER BY USER_ID ASC, ROOM_ID ASC"));
    UserToRoomRelationSet relations;
    while (statement.nextRow()) {
        relations.insert(fromRow(&statement));
        const qsizetype n = relations.size();
        // An empty table never gets here, so the percentage is not computed with a total of zero.
        if (n % kProgressStep == 0 || n == total)
            qDebug().noquote() << n << "-" << PercentFormatter::format(double(n), double(total));
    }
    qDebug() << "Done. Read" << relations.size() << "user-to-room relations in" << timer.elapsed() << "millis.";
    return relations;
}

UserToRoomRelation UserToRoomRelationDaoImpl::findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?"));
    statement.bind(userId).bind(roomId);
    // The primary key allows at most one row, so one step is enough. A default-constructed
    // relation stands for no membership.
    return statement.nextRow() ? fromRow(&statement) : UserToRoomRelation();
}

FlatSet<qint64> UserToRoomRelationDaoImpl::userIdsByMutualRooms(qint64 userId)
{
    // The table is joined with itself: t2 finds the user's rooms, t1 everyone in them, the user
    // included. With user 1 in rooms 10 and 11, user 2 in both and user 3 in 11, the join gives
    // five rows, and DISTINCT leaves 1, 2 and 3.
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT DISTINCT t1.USER_ID AS uid FROM USER_TO_ROOM_RELATION AS t1 INNER JOIN USER_TO_ROOM_RELATION AS t2 ON "
        "t1.ROOM_ID = t2.ROOM_ID WHERE t2.USER_ID = ? ORDER BY uid ASC"));
    statement.bind(userId);
    QList<qint64> ids;
    while (statement.nextRow())
        ids.append(statement.nextInt64());
    // The join is empty only for a user without rooms, since any membership matches itself. The
    // user is then the whole answer.
    if (ids.isEmpty())
        ids.append(userId);
    return FlatSet<qint64>(ids);
}

qint64 UserToRoomRelationDaoImpl::count()
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT COUNT (*) FROM USER_TO_ROOM_RELATION"));
    return statement.nextRow() ? statement.nextInt64() : 0;
}

// Expects a statement already standing on a row with the columns USER_ID, ROOM_ID, PROPERTIES.
// Each value is read in a statement of its own because C++ does not fix the order in which
// function arguments are evaluated; reading them inside the constructor call could swap the ids.
UserToRoomRelation UserToRoomRelationDaoImpl::fromRow(SQLiteStatementWrapper *row)
{
    const qint64 userId = row->nextInt64();
    const qint64 roomId = row->nextInt64();
    const UserToRoomRelationProperties properties = UserToRoomRelationProperties::fromByteArray(row->nextByteArray());
    return UserToRoomRelation(userId, roomId, properties);
}

} // namespace storage_impl
