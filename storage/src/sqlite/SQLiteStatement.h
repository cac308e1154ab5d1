#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3_stmt;
class SQLiteDatabase;

// One prepared statement, finalized when destroyed. Parameter indexes are 1-based,
// column indexes 0-based. Strings bind as TEXT and byte arrays as BLOB, never as NULL.
class SQLiteStatement
{
public:
    SQLiteStatement(const QString &sqlText, SQLiteDatabase *database);
    ~SQLiteStatement();

    SQLiteStatement(const SQLiteStatement &) = delete;
    SQLiteStatement &operator=(const SQLiteStatement &) = delete;

    void bind(int index, bool value);
    void bind(int index, qint32 value);
    void bind(int index, qint64 value);
    void bind(int index, const QString &value);
    void bind(int index, const QByteArray &value);

    // One step that must finish the statement; a row is a failure too.
    void exec();
    // True when a row is ready, false when the statement is done.
    bool nextRow();
    // Bindings are kept.
    void reset();
    // A reset whose failure is logged, not thrown (the failure of a step is reported again
    // by the reset that follows it, while that step's exception is on its way).
    void resetQuietly();

    void value(int column, bool *out) const;
    void value(int column, qint32 *out) const;
    void value(int column, qint64 *out) const;
    // NULL and an empty text both read as a null string.
    void value(int column, QString *out) const;
    // NULL and an empty blob both read as a null byte array.
    void value(int column, QByteArray *out) const;

private:
    sqlite3_stmt *m_statement = nullptr;
};
