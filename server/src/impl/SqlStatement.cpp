/*
 * Runs one SQL statement through SQLite: the constructor takes it from the connection's cache, or
 * prepares it itself when there is no cache, bind() fills parameters counted from 1, step() runs
 * it and the readers take columns counted from 0. Without a statement bind() does nothing and
 * step() returns an error, so hasRow() and run() give false. The destructor gives the statement
 * back to the cache or finalizes it.
 */
#include "impl/SqlStatement.h"

#include "impl/DatabaseConnection.h"
#include "impl/SqlStatementCache.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>

namespace ombrix_server_impl {

// The header spells Row and Done as plain numbers without including sqlite3.h; a mismatch with the
// library stops the build here.
static_assert(SQLITE_ROW == 100 && SQLITE_DONE == 101);

SqlStatement::SqlStatement(const DatabaseConnection &connection, const QByteArray &sql)
    : m_db(connection.handle()), m_cache(connection.statementCache())
{
    if (!m_db) {
        qCritical() << "Cannot prepare statement: the database is closed";
    } else if (m_cache) {
        m_statement = m_cache->take(sql);
    } else if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK) {
        qCritical() << "Cannot prepare statement:" << sqlite3_errmsg(m_db);
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

SqlStatement::~SqlStatement()
{
    if (m_cache)
        m_cache->give(m_statement);
    else
        sqlite3_finalize(m_statement);
}

SqlStatement &SqlStatement::bind(int index, qint64 value)
{
    if (m_statement)
        sqlite3_bind_int64(m_statement, index, value);
    return *this;
}

SqlStatement &SqlStatement::bind(int index, const QString &value)
{
    if (m_statement) {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; utf8 is gone at the end of
        // this block, before the statement runs.
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

SqlStatement &SqlStatement::bind(int index, const QByteArray &value)
{
    if (m_statement)
        sqlite3_bind_blob(m_statement, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    return *this;
}

int SqlStatement::step()
{
    if (!m_statement)
        return SQLITE_ERROR;
    // The hook is considered at the first step alone, so reading further rows does not run it
    // again. It comes before sqlite3_step so that a transaction it opens covers this write;
    // autocommit is on while no transaction is open.
    if (!m_stepped) {
        m_stepped = true;
        if (m_cache && m_cache->beforeWriteOutsideTransaction() && !sqlite3_stmt_readonly(m_statement)
            && sqlite3_get_autocommit(m_db))
            m_cache->beforeWriteOutsideTransaction()();
    }
    return sqlite3_step(m_statement);
}

bool SqlStatement::runOnOneRow()
{
    return run() && changes() == 1;
}

qint64 SqlStatement::runInsert()
{
    return run() ? sqlite3_last_insert_rowid(m_db) : -1;
}

qint64 SqlStatement::changes() const
{
    // SQLite keeps this count per connection, for its latest INSERT, UPDATE or DELETE, so read it
    // before another statement writes.
    return m_db ? sqlite3_changes(m_db) : 0;
}

qint64 SqlStatement::int64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString SqlStatement::text(int column) const
{
    // The text is fetched before its size, because fetching may convert the value and the size
    // must be that of the UTF-8 form.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
}

QByteArray SqlStatement::blob(int column) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return QByteArray(data, sqlite3_column_bytes(m_statement, column));
}

QString sqlIdList(const FlatSet<qint64> &ids)
{
    // Ids 3 and 7 give the text [3,7]; an empty set gives [], which json_each turns into no rows.
    QJsonArray array;
    for (const qint64 id : ids)
        array.append(QJsonValue(double(id)));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

FlatSet<qint64> readIds(SqlStatement &statement)
{
    QList<qint64> ids;
    while (statement.hasRow())
        ids.append(statement.int64(0));
    return FlatSet<qint64>(ids);
}

} // namespace ombrix_server_impl
