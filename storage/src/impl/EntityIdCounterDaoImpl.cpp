/*
 * Keeps one row per entity kind with the next id to hand out and moves it forward on each call.
 * The table is created directly on the database, while the counter statements come from the pool,
 * which opens a transaction for the write if needed.
 */
#include "impl/EntityIdCounterDaoImpl.h"

#include "impl/PreparedStatementPool.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatementWrapper.h"

namespace storage_impl {

EntityIdCounterDaoImpl::EntityIdCounterDaoImpl(PreparedStatementPool *pool)
    : m_pool(pool)
{
    m_pool->database()->exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ID_COUNTER (ENTITY_TYPE INTEGER PRIMARY KEY, NEXT_ENTITY_ID INTEGER)"));
}

qint64 EntityIdCounterDaoImpl::nextEntityId(const EntityType &entityType)
{
    const int kind = int(entityType.value());
    qint64 nextId = 0;
    bool found = false;
    {
        SQLiteStatementWrapper select(
            m_pool->preparedStatement("SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = ?"));
        select.bind(kind);
        if (select.nextRow()) {
            nextId = select.nextInt64();
            found = true;
        }
    }
    if (found) {
        SQLiteStatementWrapper update(
            m_pool->preparedStatement("UPDATE ID_COUNTER SET NEXT_ENTITY_ID = ? WHERE ENTITY_TYPE = ?"));
        update.bind(nextId + 1).bind(kind);
        update.exec();
        return nextId;
    }
    SQLiteStatementWrapper insert(m_pool->preparedStatement("INSERT INTO ID_COUNTER VALUES (?, ?)"));
    // The first id of a kind is 1, so 2 is stored as the next one; the following call reads 2,
    // stores 3 and returns 2.
    insert.bind(kind).bind(qint64(2));
    insert.exec();
    return 1;
}

} // namespace storage_impl
