/*
 * Lends out prepared statements by their SQL text, keeping at most one per text. take() marks the
 * kept statement as in use and give() makes it ready for the next caller. m_texts leads from a
 * statement back to its text, which is how give() tells a kept statement from one prepared apart.
 */
#include "impl/SqlStatementCache.h"

#include <QDebug>

#include <sqlite3.h>

namespace ombrix_server_impl {

SqlStatementCache::SqlStatementCache(sqlite3 *db) : m_db(db) {}

SqlStatementCache::~SqlStatementCache()
{
    for (const Entry &entry : std::as_const(m_statements))
        sqlite3_finalize(entry.statement);
}

sqlite3_stmt *SqlStatementCache::take(const QByteArray &sql)
{
    const auto it = m_statements.find(sql);
    if (it != m_statements.end() && !it->inUse) {
        it->inUse = true;
        return it->statement;
    }
    sqlite3_stmt *statement = nullptr;
    ++m_prepareCount;
    if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK) {
        qCritical() << "Cannot prepare statement:" << sqlite3_errmsg(m_db);
        sqlite3_finalize(statement);
        return nullptr;
    }
    // A text already in the map gets here when its kept statement is in use; the second statement
    // stays unlisted, as does one beyond the limit, and give() finalizes it.
    if (it == m_statements.end() && m_statements.size() < MaxCachedStatements) {
        m_statements.insert(sql, Entry{statement, true});
        m_texts.insert(statement, sql);
    }
    return statement;
}

void SqlStatementCache::give(sqlite3_stmt *statement)
{
    if (!statement)
        return;
    const auto text = m_texts.constFind(statement);
    const auto it = text == m_texts.cend() ? m_statements.end() : m_statements.find(*text);
    if (it != m_statements.end() && it->statement == statement) {
        // The reset ends a read that stopped before its last row. It leaves the bound values in
        // place, so they are cleared separately.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        it->inUse = false;
        return;
    }
    sqlite3_finalize(statement);
}

} // namespace ombrix_server_impl
