/*
 * Runs one prepared SQLite statement: binds its parameters, steps it and copies out the columns of
 * the current row. The usual path is bind(), then exec() for a write or repeated nextRow() calls
 * with value() after each true result, then a reset before the statement is bound again. Failures
 * of binding, stepping and reset() go to throwDataLayerException() with the method's signature and
 * line, while the destructor and resetQuietly() only log. The value() readers report no failure.
 */
#include "sqlite/SQLiteStatement.h"

#include "impl/SQLiteFailure.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteResultCode.h"

#include <QDebug>

#include <sqlite3.h>

using storage_impl::sqliteFailureMessage;
using storage_impl::throwDataLayerException;

namespace {

// Signature and line come from the caller, since __LINE__ in here would point at this helper. A
// parameter index outside the statement arrives as SQLITE_RANGE.
void checkBind(int result, const char *signature, int line)
{
    if (SQLiteResultCode(result).isError())
        throwDataLayerException(signature, line, sqliteFailureMessage(result));
}

} // namespace

SQLiteStatement::SQLiteStatement(const QString &sqlText, SQLiteDatabase *database)
    : m_statement(database->prepareStmt(sqlText))
{
}

SQLiteStatement::~SQLiteStatement()
{
    if (!m_statement)
        return;
    // Finalizing reports the error of the last failed step again. It is logged because a
    // destructor may run while an exception is already on its way.
    const int result = sqlite3_finalize(m_statement);
    if (SQLiteResultCode(result).isError())
        qCritical().noquote() << SQLiteResultCode(result).errorString();
}

void SQLiteStatement::bind(int index, bool value)
{
    checkBind(sqlite3_bind_int(m_statement, index, value ? 1 : 0), "void SQLiteStatement::bind(int, bool)", __LINE__);
}

void SQLiteStatement::bind(int index, qint32 value)
{
    checkBind(sqlite3_bind_int(m_statement, index, value), "void SQLiteStatement::bind(int, qint32)", __LINE__);
}

void SQLiteStatement::bind(int index, qint64 value)
{
    checkBind(sqlite3_bind_int64(m_statement, index, value), "void SQLiteStatement::bind(int, qint64)", __LINE__);
}

void SQLiteStatement::bind(int index, const QString &value)
{
    // These bytes die with this call, so SQLITE_TRANSIENT is needed to make SQLite take its own
    // copy.
    const QByteArray utf8 = value.toUtf8();
    // A non-null pointer, so that an empty string stores an empty TEXT rather than NULL.
    checkBind(sqlite3_bind_text(m_statement, index, utf8.isNull() ? "" : utf8.constData(), int(utf8.size()),
                                SQLITE_TRANSIENT),
              "void SQLiteStatement::bind(int, const QString&)", __LINE__);
}

void SQLiteStatement::bind(int index, const QByteArray &value)
{
    // sqlite3_bind_blob() with a null pointer would store NULL, so an empty array, null or not, is
    // bound as a blob of length zero.
    const int result = value.isEmpty() ? sqlite3_bind_zeroblob(m_statement, index, 0)
                                       : sqlite3_bind_blob(m_statement, index, value.constData(), int(value.size()),
                                                           SQLITE_TRANSIENT);
    checkBind(result, "void SQLiteStatement::bind(int, const QByteArray&)", __LINE__);
}

void SQLiteStatement::exec()
{
    const int result = sqlite3_step(m_statement);
    // Fits statements that return no rows: SQLITE_ROW is not an error for isError(), so the code
    // is compared with SQLITE_DONE directly.
    if (result != SQLITE_DONE)
        throwDataLayerException("void SQLiteStatement::exec()", __LINE__, sqliteFailureMessage(result));
}

bool SQLiteStatement::nextRow()
{
    const int result = sqlite3_step(m_statement);
    if (SQLiteResultCode(result).isError())
        throwDataLayerException("bool SQLiteStatement::nextRow()", __LINE__, sqliteFailureMessage(result));
    return result == SQLITE_ROW;
}

void SQLiteStatement::reset()
{
    const int result = sqlite3_reset(m_statement);
    if (SQLiteResultCode(result).isError())
        throwDataLayerException("void SQLiteStatement::reset()", __LINE__, sqliteFailureMessage(result));
}

// A NULL column reads as 0 and so as false; any other number than 0 is true.
void SQLiteStatement::value(int column, bool *out) const
{
    *out = sqlite3_column_int(m_statement, column) != 0;
}

void SQLiteStatement::value(int column, qint32 *out) const
{
    *out = sqlite3_column_int(m_statement, column);
}

void SQLiteStatement::value(int column, qint64 *out) const
{
    *out = sqlite3_column_int64(m_statement, column);
}

void SQLiteStatement::value(int column, QString *out) const
{
    *out = QString();
    // A BLOB of UTF-8 bytes (message texts are bound so) is read without SQLite's
    // copy into a terminated text.
    const void *text = sqlite3_column_type(m_statement, column) == SQLITE_BLOB
        ? sqlite3_column_blob(m_statement, column)
        : static_cast<const void *>(sqlite3_column_text(m_statement, column));
    // Must follow the text or blob call above: reading as text may convert the value, and the byte
    // count belongs to the converted form.
    const int bytes = sqlite3_column_bytes(m_statement, column);
    if (bytes <= 0 || !text)
        return;
    *out = QString::fromUtf8(static_cast<const char *>(text), bytes);
}

void SQLiteStatement::value(int column, QByteArray *out) const
{
    *out = QByteArray();
    // The pointer lasts only until the next step, reset or conversion of this column, so the bytes
    // are copied into the result below.
    const void *blob = sqlite3_column_blob(m_statement, column);
    const int bytes = sqlite3_column_bytes(m_statement, column);
    if (bytes <= 0 || !blob)
        return;
    *out = QByteArray(static_cast<const char *>(blob), bytes);
}

void SQLiteStatement::resetQuietly()
{
    const int result = sqlite3_reset(m_statement);
    if (SQLiteResultCode(result).isError())
        qCritical().noquote() << SQLiteResultCode(result).errorString();
}
