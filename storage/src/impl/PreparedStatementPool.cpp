/*
 * Prepares a statement at the first request for an SQL literal, keeps it for reuse, and ensures a
 * transaction before handing out one that is not a plain SELECT. The pool owns the statements, so
 * callers must not delete them or use them after the pool is gone.
 */
#include "impl/PreparedStatementPool.h"

#include "impl/TransactionAutomator.h"
#include "sqlite/SQLiteStatement.h"

#include <cstring>

namespace storage_impl {

PreparedStatementPool::PreparedStatementPool(SQLiteDatabase *database)
    : m_database(database)
    , m_transactionAutomator(std::make_unique<TransactionAutomator>(database))
{
}

PreparedStatementPool::~PreparedStatementPool()
{
    // The pending transaction is committed before its statements go.
    m_transactionAutomator.reset();
    qDeleteAll(m_statements);
}

SQLiteStatement *PreparedStatementPool::preparedStatement(const char *sqlText)
{
    // Done on reuse too, because a commit may have ended the transaction since the last request.
    if (!isSelectStatement(sqlText))
        m_transactionAutomator->ensureTransaction();
    // The address is the key, not the text: a buffer refilled with other SQL would get the old
    // statement back.
    const qint64 key = qint64(reinterpret_cast<quintptr>(sqlText));
    if (SQLiteStatement *statement = m_statements.value(key))
        return statement;
    auto *statement = new SQLiteStatement(QString::fromUtf8(sqlText), m_database);
    m_statements.insert(key, statement);
    return statement;
}

void PreparedStatementPool::forceCommitTransaction()
{
    m_transactionAutomator->forceCommitTransaction();
}

bool PreparedStatementPool::isSelectStatement(const char *sqlText)
{
    // Case and the trailing space count: a text starting with WITH or with a lower-case select is
    // treated as a write.
    return sqlText != nullptr && std::strncmp(sqlText, "SELECT ", 7) == 0;
}

} // namespace storage_impl
