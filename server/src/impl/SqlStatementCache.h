#pragma once

#include <QByteArray>
#include <QHash>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace ombrix_server_impl {

// The prepared statements of one SQLite connection, kept by their SQL text and handed
// out again after a reset, so each text is prepared once. A statement taken while its
// cached one is still in use (a nested use of the same text) is prepared apart and
// finalized when given back. Also carries the connection's hook for the first write
// outside a transaction. Owned by its connection and used from the connection's thread.
class SqlStatementCache
{
public:
    // Statements kept; texts beyond it are prepared for each use.
    static constexpr int MaxCachedStatements = 512;

    explicit SqlStatementCache(sqlite3 *db);
    ~SqlStatementCache();
    SqlStatementCache(const SqlStatementCache &) = delete;
    SqlStatementCache &operator=(const SqlStatementCache &) = delete;

    // A statement ready to bind; null (logged) when the text does not prepare.
    sqlite3_stmt *take(const QByteArray &sql);
    // Resets the statement and keeps it, or finalizes one prepared apart.
    void give(sqlite3_stmt *statement);
    int cachedCount() const { return int(m_statements.size()); }
    // How many times a text was prepared, for tests of the reuse.
    int prepareCount() const { return m_prepareCount; }

    // Called before a statement that writes runs while no transaction is open.
    void setBeforeWriteOutsideTransaction(std::function<void()> hook) { m_beforeWrite = std::move(hook); }
    const std::function<void()> &beforeWriteOutsideTransaction() const { return m_beforeWrite; }

private:
    struct Entry
    {
        sqlite3_stmt *statement = nullptr;
        bool inUse = false;
    };

    sqlite3 *const m_db;
    QHash<QByteArray, Entry> m_statements;
    QHash<sqlite3_stmt *, QByteArray> m_texts;
    std::function<void()> m_beforeWrite;
    int m_prepareCount = 0;
};

} // namespace ombrix_server_impl
