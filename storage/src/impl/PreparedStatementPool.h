#pragma once

#include <QHash>

#include <memory>

class SQLiteDatabase;
class SQLiteStatement;

namespace storage_impl {

class TransactionAutomator;

// Prepares each fixed SQL text once, keyed by the address of the literal, and opens the
// turn's transaction for every text that is not a SELECT.
class PreparedStatementPool
{
public:
    explicit PreparedStatementPool(SQLiteDatabase *database);
    ~PreparedStatementPool();

    PreparedStatementPool(const PreparedStatementPool &) = delete;
    PreparedStatementPool &operator=(const PreparedStatementPool &) = delete;

    SQLiteDatabase *database() const { return m_database; }
    // sqlText must be a string literal: it is looked up by its address.
    SQLiteStatement *preparedStatement(const char *sqlText);
    void forceCommitTransaction();
    TransactionAutomator *transactionAutomator() const { return m_transactionAutomator.get(); }

    static bool isSelectStatement(const char *sqlText);

private:
    SQLiteDatabase *m_database;
    QHash<qint64, SQLiteStatement *> m_statements;
    std::unique_ptr<TransactionAutomator> m_transactionAutomator;
};

} // namespace storage_impl
