/*
 * Lets callers bind parameters and read columns in order without counting indexes. Each bind()
 * uses the running index, which starts at 1, and returns the wrapper so that calls can be chained;
 * each next...() call reads one column and moves on. Reads must therefore follow the column order
 * of the SELECT, after a nextRow() that returned true. The bind index never goes back, so one
 * wrapper serves one set of parameters.
 */
#include "sqlite/SQLiteStatementWrapper.h"

#include "sqlite/SQLiteStatement.h"

SQLiteStatementWrapper::SQLiteStatementWrapper(SQLiteStatement *pooledStatement)
    : m_statement(pooledStatement)
    , m_isOwned(false)
{
}

SQLiteStatementWrapper::SQLiteStatementWrapper(const QString &sqlText, SQLiteDatabase *database)
    : m_statement(new SQLiteStatement(sqlText, database))
    , m_isOwned(true)
{
}

SQLiteStatementWrapper::~SQLiteStatementWrapper()
{
    // A pooled statement outlives the wrapper, and SQLite refuses to bind to a statement that was
    // stepped and not reset, so it is reset here for its next user.
    if (m_isOwned)
        delete m_statement;
    else
        m_statement->resetQuietly();
}

SQLiteStatementWrapper &SQLiteStatementWrapper::bind(bool value)
{
    m_statement->bind(m_bindIndex, value);
    // Reached only when the bind did not throw, so a failed bind leaves the index where it was.
    ++m_bindIndex;
    return *this;
}

SQLiteStatementWrapper &SQLiteStatementWrapper::bind(int value)
{
    m_statement->bind(m_bindIndex, qint32(value));
    ++m_bindIndex;
    return *this;
}

SQLiteStatementWrapper &SQLiteStatementWrapper::bind(qint64 value)
{
    m_statement->bind(m_bindIndex, value);
    ++m_bindIndex;
    return *this;
}

SQLiteStatementWrapper &SQLiteStatementWrapper::bind(const QString &value)
{
    m_statement->bind(m_bindIndex, value);
    ++m_bindIndex;
    return *this;
}

SQLiteStatementWrapper &SQLiteStatementWrapper::bind(const QByteArray &value)
{
    m_statement->bind(m_bindIndex, value);
    ++m_bindIndex;
    return *this;
}

void SQLiteStatementWrapper::exec()
{
    m_statement->exec();
}

bool SQLiteStatementWrapper::nextRow()
{
    // Each row is read from column 0 again, even if the previous row was not read to its end.
    m_columnIndex = 0;
    return m_statement->nextRow();
}

bool SQLiteStatementWrapper::nextBool()
{
    bool value = false;
    m_statement->value(m_columnIndex++, &value);
    return value;
}

qint32 SQLiteStatementWrapper::nextInt32()
{
    qint32 value = 0;
    m_statement->value(m_columnIndex++, &value);
    return value;
}

qint64 SQLiteStatementWrapper::nextInt64()
{
    qint64 value = 0;
    m_statement->value(m_columnIndex++, &value);
    return value;
}

QByteArray SQLiteStatementWrapper::nextByteArray()
{
    QByteArray value;
    m_statement->value(m_columnIndex++, &value);
    return value;
}

QString SQLiteStatementWrapper::nextString()
{
    QString value;
    m_statement->value(m_columnIndex++, &value);
    return value;
}
