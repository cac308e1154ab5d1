#pragma once

#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "impl/SqlStatement.h"
#include "impl/SummaryChecksumCache.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

struct sqlite3;

namespace ombrix_server_impl {

class SqlStatementCache;

// The connection to one SQLite file (mode 0600) with its prepared statements and its
// transactions. Each write is committed before the call returns, or, once writes are
// committed per turn, together with the other writes of the event-loop turn by
// commitTurn. What was computed from rows (the summary checksums) is forgotten when
// the rows are rolled back.
class DatabaseConnection
{
public:
    DatabaseConnection();
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString filePath() const { return m_filePath; }
    sqlite3 *handle() const { return m_db; }
    // The prepared statements of the open connection; null while closed.
    SqlStatementCache *statementCache() const { return m_statements.get(); }

    // Runs the function inside one transaction; rolled back when it returns false.
    // Within the turn's transaction it is a savepoint of it.
    template<typename F>
    bool transaction(F function)
    {
        if (!beginTransactionOrSavepoint())
            return false;
        if (!function()) {
            rollbackTransactionOrSavepoint();
            return false;
        }
        return commitTransactionOrSavepoint();
    }

    // Inserts a row under the next id of the table, in one transaction: insert(id) writes
    // the row. Ids never come back after a delete, because the next one is kept apart
    // from the rows, in the server property named. -1 on failure.
    template<typename Insert>
    qint64 insertWithNewId(const char *table, const char *nextIdProperty, Insert insert)
    {
        qint64 id = -1;
        const bool ok = transaction([&] {
            id = nextId(table, nextIdProperty);
            return id > 0 && insert(id) && storeNextId(nextIdProperty, id + 1);
        });
        return ok ? id : -1;
    }
    // Keeps the id taken after its row is gone.
    bool keepIdTaken(const char *nextIdProperty, qint64 id);

    // From now on the first write opens a transaction that commitTurn ends, and
    // scheduleCommit is called then so that the caller ends it at the end of the turn.
    // Off again (false) commits what is open.
    void setWritesCommittedPerTurn(bool perTurn, std::function<void()> scheduleCommit);
    // Commits the turn's transaction, if one is open. A failed COMMIT is rolled back,
    // the caches are emptied and false is returned; the database stays usable. False as
    // well when SQLite rolled the turn's transaction back itself after an error.
    bool commitTurn();
    // Whether the turn has written: its transaction is open until commitTurn.
    bool hasTurnWrites() const { return m_ownsTransaction; }

    // How many statement texts were prepared so far (each is prepared once).
    int preparedStatementCount() const;
    // Forgets the cached summary checksums.
    void clearCaches() { m_summaryChecksums.clear(); }
    QString lastErrorText() const;

    bool exec(const char *sql);

protected:
    // Opens (creating it owner-only) the file, switches WAL, full sync and foreign keys on,
    // then runs setUp; on failure closed again, with the reason in errorText.
    bool openFile(const QString &filePath, QString *errorText, const std::function<bool()> &setUp);
    SummaryChecksumCache &summaryChecksums() { return m_summaryChecksums; }

private:
    bool beginTransactionOrSavepoint();
    void rollbackTransactionOrSavepoint();
    bool commitTransactionOrSavepoint();
    void openTurnTransaction();
    qint64 nextId(const char *table, const char *nextIdProperty);
    bool storeNextId(const char *nextIdProperty, qint64 nextId);

    sqlite3 *m_db = nullptr;
    QString m_filePath;
    std::unique_ptr<SqlStatementCache> m_statements;
    SummaryChecksumCache m_summaryChecksums;
    bool m_writesPerTurn = false;
    std::function<void()> m_scheduleCommit;
    // Nesting of transaction() inside an open transaction, as savepoints.
    int m_savepointDepth = 0;
    bool m_ownsTransaction = false;
    // The turn's transaction was rolled back by SQLite and a new one opened since.
    bool m_turnRolledBack = false;
};

// What every repository of the server database shares: the connection its statements
// run on.
class DatabaseRepository
{
protected:
    explicit DatabaseRepository(DatabaseConnection &connection) : m_connection(connection) {}
    ~DatabaseRepository() = default;
    DatabaseRepository(const DatabaseRepository &) = delete;
    DatabaseRepository &operator=(const DatabaseRepository &) = delete;

    // What statements are made on.
    const DatabaseConnection &db() const { return m_connection; }

    // Updates the row of the id in the table and moves its last-modified time on: to now,
    // or one past the stored time when the clock has not passed it, so that clients fetch
    // the row again. In the statement ?1 is the id and ?2 now; bind binds the assignments'
    // values from ?3 on. True when the row was there.
    template<typename Bind>
    bool updateAndTouch(const char *table, const char *assignments, qint64 id, qint64 nowUtcInMillis, Bind bind)
    {
        SqlStatement update(db(), QByteArray("UPDATE ") + table + " SET " + assignments
                                      + ", last_modified_utc_ms = MAX(?2, last_modified_utc_ms + 1) WHERE id = ?1");
        update.bind(1, id).bind(2, nowUtcInMillis);
        bind(update);
        return update.runOnOneRow();
    }
    // The row the query (?1 the id) finds, read; the null entity when there is none.
    template<typename Read>
    auto rowById(const QByteArray &sql, qint64 id, Read read)
    {
        SqlStatement select(db(), sql);
        select.bind(1, id);
        return select.hasRow() ? read(select) : decltype(read(select))();
    }
    // The rows the query finds, read, with the ids bound to ?1 as a list for
    // "IN (SELECT value FROM json_each(?1))".
    template<typename Read>
    auto rowsOfIds(const QByteArray &sql, const FlatSet<qint64> &ids, Read read)
    {
        SqlStatement select(db(), sql);
        select.bind(1, sqlIdList(ids));
        return readRows(select, read);
    }
    // Deletes the row of the id; true when it was there.
    bool deleteById(const char *table, qint64 id);
    // Ids and last-modified times of the room's rows in the table within the range (a
    // null range means the whole room).
    EntityIdToLastModifiedMap idToLastModifiedMap(const char *table, qint64 roomId, const EntityIdRange &range);

    DatabaseConnection &m_connection;
};

} // namespace ombrix_server_impl
