#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "prime/FlatSet.h"

class SQLiteDatabase;
class SQLiteStatement;

class ValueSealer;

namespace storage_impl {

class EntityIdCounterDaoImpl;
class PreparedStatementPool;
using ::ValueSealer;

// What every data-access object of the store reaches through: the statement pool, the
// id counter and the sealer of secret values.
class DaoImplNeeds
{
public:
    DaoImplNeeds(PreparedStatementPool *pool, EntityIdCounterDaoImpl *entityIdCounterDao, ValueSealer *valueSealer);

    SQLiteDatabase *database() const;
    // sqlText must be a string literal (pooled by address).
    SQLiteStatement *preparedStatement(const char *sqlText) const;
    void forceCommitTransaction() const;
    // Schema statements: bypass the pool and open no transaction.
    void execSqlQuery(const QByteArray &sqlText) const;
    // One index "IDX_<table>_<column>" per column.
    void createIndexesIfNotExists(const QString &tableName, const QList<QString> &columnNames) const;
    // The reads between the two see one state of the database: a read transaction, unless
    // a transaction is open already. The calls nest; nothing may be written in between.
    // The end logs a failing COMMIT instead of throwing it.
    void beginReadTransaction() const;
    void endReadTransaction() const;

    EntityIdCounterDaoImpl *entityIdCounterDao() const { return m_entityIdCounterDao; }
    ValueSealer *valueSealer() const { return m_valueSealer; }

    // The ids in ascending order as decimal numbers joined by ",".
    static QString idListText(const FlatSet<long long> &ids);

private:
    PreparedStatementPool *m_pool;
    EntityIdCounterDaoImpl *m_entityIdCounterDao;
    ValueSealer *m_valueSealer;
    mutable int m_readTransactionDepth = 0;
    mutable bool m_hasBegunReadTransaction = false;
};

// One read transaction of the DAOs' database for the scope.
class ReadTransaction
{
public:
    explicit ReadTransaction(const DaoImplNeeds *needs) : m_needs(needs) { m_needs->beginReadTransaction(); }
    ~ReadTransaction() { m_needs->endReadTransaction(); }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    const DaoImplNeeds *m_needs;
};

} // namespace storage_impl
