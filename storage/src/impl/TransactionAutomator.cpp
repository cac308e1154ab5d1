#include "impl/TransactionAutomator.h"

#include "misc/DataLayerException.h"
#include "sqlite/SQLiteDatabase.h"

#include <QDebug>

#include <sqlite3.h>

namespace storage_impl {

TransactionAutomator::TransactionAutomator(SQLiteDatabase *database)
    : m_database(database)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &TransactionAutomator::commitTransaction);
}

TransactionAutomator::~TransactionAutomator()
{
    // Nobody is left to hear of a failure at shutdown; it is logged and closing goes on.
    m_failureHandler = nullptr;
    forceCommitTransaction();
}

void TransactionAutomator::ensureTransaction()
{
    if (m_timer.isActive())
        return;
    m_timer.start();
    m_database->exec(QStringLiteral("BEGIN TRANSACTION"));
}

void TransactionAutomator::commitTransaction()
{
    commitOrRollBack();
}

void TransactionAutomator::forceCommitTransaction()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    commitOrRollBack();
}

void TransactionAutomator::reportFailure(const QString &errorText)
{
    if (m_failureHandler)
        m_failureHandler(errorText);
}

bool TransactionAutomator::commitOrRollBack()
{
    QString errorText;
    try {
        m_database->exec(QStringLiteral("COMMIT"));
        return true;
    } catch (const DataLayerException &e) {
        errorText = e.toString();
    }
    qCritical().noquote() << "Could not commit the writes of this turn; they are rolled back:" << errorText;
    // SQLite may have rolled back already (a full disk, an I/O error); what is still open
    // goes now, so that the handle is usable for the next turn.
    if (!sqlite3_get_autocommit(m_database->handle())) {
        try {
            m_database->exec(QStringLiteral("ROLLBACK"));
        } catch (const DataLayerException &e) {
            qCritical().noquote() << "Could not roll back:" << e.toString();
        }
    }
    if (m_failureHandler)
        m_failureHandler(errorText);
    return false;
}

} // namespace storage_impl
