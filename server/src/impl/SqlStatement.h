#pragma once

#include "prime/FlatSet.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace ombrix_server_impl {

class DatabaseConnection;
class SqlStatementCache;

// One prepared statement of the connection's cache, given back (reset) on scope exit.
// The first step of a statement that writes outside a transaction first runs the
// connection's hook, which opens the turn's transaction when writes are batched.
class SqlStatement
{
public:
    SqlStatement(const DatabaseConnection &connection, const QByteArray &sql);
    SqlStatement(const DatabaseConnection &connection, const char *sql) : SqlStatement(connection, QByteArray(sql)) {}
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    bool isValid() const { return m_statement != nullptr; }

    SqlStatement &bind(int index, qint64 value);
    SqlStatement &bind(int index, const QString &value);
    SqlStatement &bind(int index, const QByteArray &value);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    bool hasRow() { return step() == Row; }
    bool run() { return step() == Done; }
    // Runs it; true when it changed exactly one row.
    bool runOnOneRow();
    // Runs an INSERT; the new row's id, -1 on failure.
    qint64 runInsert();
    // The rows it changed when it ran.
    qint64 changes() const;

    qint64 int64(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;

private:
    static constexpr int Row = 100;  // SQLITE_ROW
    static constexpr int Done = 101; // SQLITE_DONE

    sqlite3 *m_db;
    SqlStatementCache *m_cache;
    sqlite3_stmt *m_statement = nullptr;
    bool m_stepped = false;
};

// Ids for "IN (SELECT value FROM json_each(?))": one bound text, whatever the count.
QString sqlIdList(const FlatSet<qint64> &ids);

// Each remaining row, read by the function.
template<typename Read>
auto readRows(SqlStatement &statement, Read read)
{
    QList<decltype(read(statement))> rows;
    while (statement.hasRow())
        rows.append(read(statement));
    return rows;
}

// The first column of each remaining row.
FlatSet<qint64> readIds(SqlStatement &statement);

} // namespace ombrix_server_impl
