#pragma once

#include <QString>

// A SQLite result code (extended codes are on for every connection).
class SQLiteResultCode
{
public:
    explicit SQLiteResultCode(int code) : m_code(code) {}

    int code() const { return m_code; }
    // False for SQLITE_OK, SQLITE_ROW and SQLITE_DONE.
    bool isError() const;
    // SQLite's generic English text for an error code; a null string otherwise.
    QString errorString() const;

private:
    int m_code;
};
