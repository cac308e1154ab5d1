/*
 * Runs the SQL of one transfer task table for the task type given as template parameter. The
 * constructor creates the table, so the other methods can prepare statements against it. Writes
 * bind attachment id, path and state in that order, and both reads go through fromRow, which takes
 * the columns in the same order.
 */
#pragma once

#include "impl/DaoImplNeeds.h"
#include "sqlite/SQLiteStatementWrapper.h"

#include <QList>

namespace storage_impl {

// The SQL of one transfer task table; the upload and download tables differ only here.
struct TransferTaskTableSql
{
    // The struct copies pointers, not text, so the strings must live as long as the table object;
    // string literals do.
    const char *create;
    const char *insertOrReplace;
    const char *deleteByAttachmentId;
    const char *findByAttachmentId;
    // Like findByAttachmentId, this must yield id, path and state in the order fromRow reads them.
    const char *selectAll;
};

// The operations shared by the upload and download task tables.
template <typename Task>
class TransferTaskTable
{
public:
    TransferTaskTable(DaoImplNeeds *needs, const TransferTaskTableSql &sql)
        : m_needs(needs)
        , m_sql(sql)
    {
        m_needs->execSqlQuery(m_sql.create);
    }

    void insertOrReplace(const Task &task)
    {
        SQLiteStatementWrapper statement(m_needs->preparedStatement(m_sql.insertOrReplace));
        statement.bind(qint64(task.attachmentId())).bind(task.filePathName()).bind(int(task.state().value()));
        statement.exec();
    }

    void deleteByAttachmentId(qint64 attachmentId)
    {
        SQLiteStatementWrapper statement(m_needs->preparedStatement(m_sql.deleteByAttachmentId));
        statement.bind(attachmentId);
        statement.exec();
    }

    Task findByAttachmentId(qint64 attachmentId)
    {
        SQLiteStatementWrapper statement(m_needs->preparedStatement(m_sql.findByAttachmentId));
        statement.bind(attachmentId);
        // An unknown id gives a default-constructed task.
        return statement.nextRow() ? fromRow(&statement) : Task();
    }

    QList<Task> selectAll()
    {
        SQLiteStatementWrapper statement(m_needs->preparedStatement(m_sql.selectAll));
        QList<Task> tasks;
        while (statement.nextRow())
            tasks.append(fromRow(&statement));
        return tasks;
    }

    static Task fromRow(SQLiteStatementWrapper *row)
    {
        const qint64 attachmentId = row->nextInt64();
        const QString filePathName = row->nextString();
        // Takes the state type from Task::state(); decltype does not evaluate its operand, so no
        // task is built.
        const auto state = decltype(Task().state())::fromInt(row->nextInt32());
        return Task(attachmentId, filePathName, state);
    }

private:
    DaoImplNeeds *m_needs;
    TransferTaskTableSql m_sql;
};

} // namespace storage_impl
