#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class SQLiteDatabase;

namespace storage_impl {

// Wraps every write of one event-loop turn into one transaction: the first write opens
// it and a 0 ms single-shot timer commits it on the next turn. An active timer means a
// transaction is open. A COMMIT that fails never throws: what is still open is rolled
// back, the failure is logged and handed to the failure handler, and the next write
// opens a new transaction.
class TransactionAutomator : public QObject
{
public:
    using FailureHandler = std::function<void(const QString &errorText)>;

    explicit TransactionAutomator(SQLiteDatabase *database);
    ~TransactionAutomator() override;

    void ensureTransaction();
    void commitTransaction();
    void forceCommitTransaction();
    void setFailureHandler(const FailureHandler &handler) { m_failureHandler = handler; }
    // Commits that returned may not be on the disk (a failed sync of the log).
    void reportFailure(const QString &errorText);

    bool isTransactionOpen() const { return m_timer.isActive(); }

private:
    // False when the COMMIT failed and the transaction was rolled back.
    bool commitOrRollBack();

    SQLiteDatabase *m_database;
    QTimer m_timer;
    FailureHandler m_failureHandler;
};

} // namespace storage_impl
