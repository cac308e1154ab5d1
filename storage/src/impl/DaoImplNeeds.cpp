/*
 * Gives the data-access objects one way to the database, taken from the statement pool, and runs
 * schema statements and nested read transactions on it. A depth counter and a flag for a BEGIN
 * issued here decide together which end call commits. Both change in const methods, so users of
 * one instance share this state.
 */
#include "impl/DaoImplNeeds.h"

#include "impl/PreparedStatementPool.h"
#include "misc/DataLayerException.h"
#include "sqlite/SQLiteDatabase.h"

#include <QDebug>

namespace storage_impl {

DaoImplNeeds::DaoImplNeeds(PreparedStatementPool *pool, EntityIdCounterDaoImpl *entityIdCounterDao,
                           ValueSealer *valueSealer)
    : m_pool(pool)
    , m_entityIdCounterDao(entityIdCounterDao)
    , m_valueSealer(valueSealer)
{
}

SQLiteDatabase *DaoImplNeeds::database() const
{
    return m_pool->database();
}

SQLiteStatement *DaoImplNeeds::preparedStatement(const char *sqlText) const
{
    return m_pool->preparedStatement(sqlText);
}

void DaoImplNeeds::forceCommitTransaction() const
{
    m_pool->forceCommitTransaction();
}

void DaoImplNeeds::execSqlQuery(const QByteArray &sqlText) const
{
    m_pool->database()->exec(QString::fromUtf8(sqlText));
}

void DaoImplNeeds::createIndexesIfNotExists(const QString &tableName, const QList<QString> &columnNames) const
{
    // SQLite cannot bind names, so they are joined into the text unquoted and must be plain
    // identifiers; table T with column C gives IDX_T_C.
    for (const QString &column : columnNames) {
        const QString indexName = QStringLiteral("IDX_") + tableName + QLatin1Char('_') + column;
        m_pool->database()->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + indexName + QStringLiteral(" ON ")
                                 + tableName + QLatin1Char('(') + column + QLatin1Char(')'));
    }
}

void DaoImplNeeds::beginReadTransaction() const
{
    // SQLite rejects a BEGIN inside an open transaction, so only the outermost call may issue one.
    if (m_readTransactionDepth == 0 && !database()->isInTransaction()) {
        database()->exec(QStringLiteral("BEGIN"));
        m_hasBegunReadTransaction = true;
    }
    // Counted after BEGIN, so a throwing BEGIN leaves the depth unchanged.
    ++m_readTransactionDepth;
}

void DaoImplNeeds::endReadTransaction() const
{
    // With two nested begins, the first end lowers the depth from 2 to 1 and returns; the second
    // reaches 0 and commits. If a transaction was already open at the start, the flag is false and
    // that transaction is left to its owner.
    if (m_readTransactionDepth == 0 || --m_readTransactionDepth > 0 || !m_hasBegunReadTransaction)
        return;
    m_hasBegunReadTransaction = false;
    try {
        database()->exec(QStringLiteral("COMMIT"));
    } catch (const DataLayerException &e) {
        qCritical().noquote() << "Could not end the read transaction:" << e.toString();
        // Nothing was written in it: dropping it leaves the connection usable.
        try {
            database()->exec(QStringLiteral("ROLLBACK"));
        } catch (const DataLayerException &) {
        }
    }
}

// Ids 3, 7 and 12 give "3,7,12"; an empty set gives an empty text.
QString DaoImplNeeds::idListText(const FlatSet<long long> &ids)
{
    QString text;
    text.reserve(int(ids.size()) * 8);
    bool first = true;
    for (long long id : ids) {
        if (!first)
            text += QLatin1Char(',');
        text += QString::number(id);
        first = false;
    }
    return text;
}

} // namespace storage_impl
