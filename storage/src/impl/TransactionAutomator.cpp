#include "impl/TransactionAutomator.h"

#include "misc/DataLayerException.h"
#include "sqlite/SQLiteDatabase.h"

#include <QDebug>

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
    // Destructors never throw: a failing commit at shutdown is logged and closing goes on.
    try {
        forceCommitTransaction();
    } catch (const DataLayerException &e) {
        qCritical().noquote() << "Could not commit the open transaction:" << e.toString();
    }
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
    m_database->exec(QStringLiteral("COMMIT"));
}

void TransactionAutomator::forceCommitTransaction()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_database->exec(QStringLiteral("COMMIT"));
}

} // namespace storage_impl
