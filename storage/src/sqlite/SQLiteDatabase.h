#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One open SQLite connection, from construction to destruction. Every failure is thrown
// as DataLayerException.
class SQLiteDatabase
{
public:
    explicit SQLiteDatabase(const QString &databaseFilePathName);
    ~SQLiteDatabase();

    SQLiteDatabase(const SQLiteDatabase &) = delete;
    SQLiteDatabase &operator=(const SQLiteDatabase &) = delete;

    // Runs every statement of the text; rows are discarded.
    void exec(const QString &sqlText);
    // Prepares the first statement of the text; the caller owns the handle.
    sqlite3_stmt *prepareStmt(const QString &sqlText);

    // Rows written by the connection's last finished INSERT, UPDATE or DELETE.
    int changes() const;
    // Whether a transaction is open on the connection.
    bool isInTransaction() const;

    sqlite3 *handle() const { return m_sqliteConnection; }
    const QString &databaseFilePathName() const { return m_databaseFilePathName; }

private:
    QString m_databaseFilePathName;
    sqlite3 *m_sqliteConnection = nullptr;
};
