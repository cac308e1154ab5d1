#pragma once

#include <QObject>
#include <QTimer>

class SQLiteDatabase;

namespace storage_impl {

// Wraps every write of one event-loop turn into one transaction: the first write opens
// it and a 0 ms single-shot timer commits it on the next turn. An active timer means a
// transaction is open.
class TransactionAutomator : public QObject
{
public:
    explicit TransactionAutomator(SQLiteDatabase *database);
    ~TransactionAutomator() override;

    void ensureTransaction();
    void commitTransaction();
    void forceCommitTransaction();

    bool isTransactionOpen() const { return m_timer.isActive(); }

private:
    SQLiteDatabase *m_database;
    QTimer m_timer;
};

} // namespace storage_impl
