/*
 * Wraps a single SQLite connection: the constructor opens and configures it, the other methods run
 * or prepare SQL on it or report its state, and the destructor closes it. Error codes from SQLite
 * are turned into exceptions, except in the destructor, which logs them.
 */
#include "sqlite/SQLiteDatabase.h"

#include "impl/SQLiteFailure.h"
#include "sqlite/SQLiteResultCode.h"

#include <QDebug>

#include <sqlite3.h>

#include <climits>

using storage_impl::sqliteFailureMessage;
using storage_impl::throwDataLayerException;

namespace {
constexpr char kOpenSignature[] = "SQLiteDatabase::SQLiteDatabase(const QString&)";
}

SQLiteDatabase::SQLiteDatabase(const QString &databaseFilePathName)
    : m_databaseFilePathName(databaseFilePathName)
{
    // Full mutex mode lets threads share the connection, one call at a time; extended result codes
    // are on from the opening itself.
    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX
        | SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_EXRESCODE;
    const int openResult = sqlite3_open_v2(databaseFilePathName.toUtf8().constData(), &m_sqliteConnection, flags,
                                           nullptr);
    if (SQLiteResultCode(openResult).isError()) {
        // A failed open usually still yields a handle that has to be closed. The destructor does
        // not run for a constructor that throws, so it is done here.
        sqlite3_close(m_sqliteConnection);
        m_sqliteConnection = nullptr;
        throwDataLayerException(kOpenSignature, __LINE__, sqliteFailureMessage(openResult, databaseFilePathName));
    }
    if (m_sqliteConnection == nullptr)
        throwDataLayerException(kOpenSignature, __LINE__,
                                QStringLiteral("m_sqliteConnection == nullptr; ") + databaseFilePathName);
    // INT_MAX milliseconds is about 24.8 days, so a locked database is in practice waited for
    // instead of failing with a busy error at once.
    const int timeoutResult = sqlite3_busy_timeout(m_sqliteConnection, INT_MAX);
    if (SQLiteResultCode(timeoutResult).isError()) {
        sqlite3_close(m_sqliteConnection);
        m_sqliteConnection = nullptr;
        throwDataLayerException(kOpenSignature, __LINE__, sqliteFailureMessage(timeoutResult));
    }
}

SQLiteDatabase::~SQLiteDatabase()
{
    const int result = sqlite3_close(m_sqliteConnection);
    if (SQLiteResultCode(result).isError()) {
        qCritical().noquote() << SQLiteResultCode(result).errorString();
        // Statements still live: the connection closes once the last one is finalized.
        sqlite3_close_v2(m_sqliteConnection);
    }
}

void SQLiteDatabase::exec(const QString &sqlText)
{
    // Execution stops at the first failing statement; outside a transaction the ones before it
    // stay in effect.
    const int result = sqlite3_exec(m_sqliteConnection, sqlText.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (SQLiteResultCode(result).isError())
        throwDataLayerException("void SQLiteDatabase::exec(const QString&)", __LINE__,
                                sqliteFailureMessage(result, sqlText));
}

int SQLiteDatabase::changes() const
{
    return sqlite3_changes(m_sqliteConnection);
}

bool SQLiteDatabase::isInTransaction() const
{
    return sqlite3_get_autocommit(m_sqliteConnection) == 0;
}

sqlite3_stmt *SQLiteDatabase::prepareStmt(const QString &sqlText)
{
    constexpr char signature[] = "sqlite3_stmt* SQLiteDatabase::prepareStmt(const QString&)";
    const QByteArray utf8 = sqlText.toUtf8();
    sqlite3_stmt *sqlStatement = nullptr;
    const int result = sqlite3_prepare_v3(m_sqliteConnection, utf8.constData(), int(utf8.size()),
                                          SQLITE_PREPARE_PERSISTENT, &sqlStatement, nullptr);
    if (SQLiteResultCode(result).isError())
        throwDataLayerException(signature, __LINE__, sqliteFailureMessage(result, sqlText));
    // Text that is empty or only a comment prepares without an error but yields no statement.
    if (sqlStatement == nullptr)
        throwDataLayerException(signature, __LINE__, QStringLiteral("sqlStatement == nullptr; ") + sqlText);
    return sqlStatement;
}
