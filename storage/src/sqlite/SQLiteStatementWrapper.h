#pragma once

#include <QByteArray>
#include <QString>

class SQLiteDatabase;
class SQLiteStatement;

// A statement with a running bind index and column index, as every table's code uses
// it. A borrowed (pooled) statement is reset when the wrapper ends; an owned one is
// finalized.
class SQLiteStatementWrapper
{
public:
    explicit SQLiteStatementWrapper(SQLiteStatement *pooledStatement);
    SQLiteStatementWrapper(const QString &sqlText, SQLiteDatabase *database);
    ~SQLiteStatementWrapper();

    SQLiteStatementWrapper(const SQLiteStatementWrapper &) = delete;
    SQLiteStatementWrapper &operator=(const SQLiteStatementWrapper &) = delete;

    SQLiteStatementWrapper &bind(bool value);
    SQLiteStatementWrapper &bind(int value);
    SQLiteStatementWrapper &bind(qint64 value);
    SQLiteStatementWrapper &bind(const QString &value);
    SQLiteStatementWrapper &bind(const QByteArray &value);

    void exec();
    bool nextRow();

    bool nextBool();
    qint32 nextInt32();
    qint64 nextInt64();
    QByteArray nextByteArray();
    QString nextString();

private:
    SQLiteStatement *m_statement;
    int m_bindIndex = 1;
    int m_columnIndex = 0;
    bool m_isOwned;
};
