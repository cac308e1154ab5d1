/*
 * Sorts SQLite result codes into failures and normal outcomes by their primary code, and gives
 * failures a text.
 */
#include "sqlite/SQLiteResultCode.h"

#include <sqlite3.h>

bool SQLiteResultCode::isError() const
{
    // The low byte of an extended code is its primary code: 266 (SQLITE_IOERR_READ) & 0xff gives
    // 10, SQLITE_IOERR.
    const int primary = m_code & 0xff;
    return primary != SQLITE_OK && primary != SQLITE_ROW && primary != SQLITE_DONE;
}

QString SQLiteResultCode::errorString() const
{
    if (!isError())
        return QString();
    const char *text = sqlite3_errstr(m_code);
    return text ? QString::fromUtf8(text) : QString();
}
