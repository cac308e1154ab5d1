/*
 * Stores typed binary items in LOCAL_DATA_ITEM and ties items of type StorageCache to triggers on
 * the other tables. Storing such an item creates the triggers, and the first row change in one of
 * those tables deletes it again. Deleting the type, or starting without such an item, removes the
 * triggers. Row access uses pooled statements, while trigger statements go through execSqlQuery
 * because their text is built at run time.
 */
#include "impl/LocalDataItemDaoImpl.h"

#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "sqlite/SQLiteStatementWrapper.h"

namespace storage_impl {

namespace {

// The words serve both as the SQL event and as the end of the trigger name, so after changing one,
// removeTriggers would no longer find triggers already in a database.
const QList<QString> &triggerEvents()
{
    static const QList<QString> events = {QStringLiteral("INSERT"), QStringLiteral("DELETE"), QStringLiteral("UPDATE")};
    return events;
}

// Table names come from the schema, so they are quoted as identifiers.
QString quotedIdentifier(const QString &name)
{
    // Doubling inner quotes keeps the name a single identifier: a"b becomes "a""b".
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

LocalDataItemDaoImpl::LocalDataItemDaoImpl(DaoImplNeeds *needs)
    : m_needs(needs)
{
    m_needs->execSqlQuery("CREATE TABLE IF NOT EXISTS LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER PRIMARY KEY, "
                          "DATA_TYPE INTEGER NOT NULL, DATA BLOB)");
    // The index also serves the DELETE inside the triggers, which filters by DATA_TYPE.
    m_needs->createIndexesIfNotExists(QStringLiteral("LOCAL_DATA_ITEM"), {QStringLiteral("DATA_TYPE")});
    // Triggers whose snapshot is already gone would only slow every write down.
    if (selectLocalDataItemsByDataType(LocalDataItemDataType::StorageCache, 1).isEmpty())
        removeTriggers();
}

// Take the id before storing a StorageCache item: this call writes to ID_COUNTER, which gets
// triggers like the other tables, so a later call deletes the snapshot.
qint64 LocalDataItemDaoImpl::nextLocalDataItemId()
{
    return m_needs->entityIdCounterDao()->nextEntityId(EntityType::LocalDataItem);
}

void LocalDataItemDaoImpl::insertOrReplaceLocalDataItem(const LocalDataItem &item)
{
    {
        SQLiteStatementWrapper statement(m_needs->preparedStatement(
            "INSERT OR REPLACE INTO LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA) VALUES (?, ?, ?)"));
        statement.bind(qint64(item.localDataItemId())).bind(int(item.dataType().value())).bind(item.data());
        statement.exec();
    }
    if (item.dataType() == LocalDataItemDataType::StorageCache)
        createTriggers();
    // Commits the row together with its triggers instead of leaving them in the pending
    // transaction.
    m_needs->forceCommitTransaction();
}

LocalDataItem LocalDataItemDaoImpl::findLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("SELECT * FROM LOCAL_DATA_ITEM WHERE LOCAL_DATA_ITEM_ID = ?"));
    statement.bind(localDataItemId);
    // The id is the primary key, so there is one row at most; a default item stands for not found.
    return statement.nextRow() ? fromRow(&statement) : LocalDataItem();
}

QList<LocalDataItem> LocalDataItemDaoImpl::selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType,
                                                                          int limit)
{
    const int type = int(dataType.value());
    QList<LocalDataItem> items;
    auto collect = [&items](SQLiteStatementWrapper *statement) {
        while (statement->nextRow())
            items.append(fromRow(statement));
    };
    // -1 means all items, while 0 gives an empty list. Each branch has its own literal because the
    // pool finds statements by the address of their text.
    if (limit == -1) {
        SQLiteStatementWrapper statement(m_needs->preparedStatement(
            "SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? ORDER BY LOCAL_DATA_ITEM_ID ASC"));
        statement.bind(type);
        collect(&statement);
    } else {
        SQLiteStatementWrapper statement(m_needs->preparedStatement(
            "SELECT * FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ? ORDER BY LOCAL_DATA_ITEM_ID ASC LIMIT ?"));
        statement.bind(type).bind(limit);
        collect(&statement);
    }
    return items;
}

void LocalDataItemDaoImpl::deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("DELETE FROM LOCAL_DATA_ITEM WHERE LOCAL_DATA_ITEM_ID = ?"));
    statement.bind(localDataItemId);
    statement.exec();
}

void LocalDataItemDaoImpl::deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType)
{
    {
        SQLiteStatementWrapper statement(
            m_needs->preparedStatement("DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ?"));
        statement.bind(int(dataType.value()));
        statement.exec();
    }
    if (dataType == LocalDataItemDataType::StorageCache)
        removeTriggers();
}

// LOCAL_DATA_ITEM is left out because an insert trigger on it would delete the snapshot just
// stored. In LIKE a bare _ matches any character, hence the escape: sqlite_stat1 is skipped, but a
// table named sqliteX is kept.
QList<QString> LocalDataItemDaoImpl::loadAvailableTableNames()
{
    // SQLite's own tables (sqlite_stat1, sqlite_sequence, ...) carry no trigger.
    SQLiteStatementWrapper statement(m_needs->preparedStatement(
        "SELECT name FROM sqlite_schema WHERE type == 'table' and name != 'LOCAL_DATA_ITEM' and name NOT LIKE "
        "'sqlite\\_%' ESCAPE '\\'"));
    QList<QString> names;
    while (statement.nextRow())
        names.append(statement.nextString());
    return names;
}

// Table ATTACHMENT and event INSERT give ON_ATTACHMENT_ROW_INSERT. Creation and removal both rely
// on this form.
QString LocalDataItemDaoImpl::composeTriggerName(const QString &tableName, const QString &event)
{
    return QStringLiteral("ON_") + tableName + QStringLiteral("_ROW_") + event;
}

void LocalDataItemDaoImpl::createTrigger(const QString &tableName, const QString &event)
{
    // SQLite allows no bound parameters in a trigger, so the type number is written into the text.
    // The trigger runs for each changed row; a statement that changes no row leaves the snapshot
    // in place.
    const QString sql = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ")
        + quotedIdentifier(composeTriggerName(tableName, event)) + QStringLiteral(" AFTER ") + event
        + QStringLiteral(" ON ") + quotedIdentifier(tableName)
        + QStringLiteral(" BEGIN DELETE FROM LOCAL_DATA_ITEM WHERE DATA_TYPE = ")
        + QString::number(int(LocalDataItemDataType::StorageCache)) + QStringLiteral(";END");
    m_needs->execSqlQuery(sql.toUtf8());
}

void LocalDataItemDaoImpl::removeTrigger(const QString &tableName, const QString &event)
{
    m_needs->execSqlQuery(
        (QStringLiteral("DROP TRIGGER IF EXISTS ") + quotedIdentifier(composeTriggerName(tableName, event))).toUtf8());
}

// Covers the tables that exist at the time of the call, with three triggers each; IF NOT EXISTS
// makes a repeated call harmless when a snapshot is replaced.
void LocalDataItemDaoImpl::createTriggers()
{
    for (const QString &table : loadAvailableTableNames()) {
        for (const QString &event : triggerEvents())
            createTrigger(table, event);
    }
}

void LocalDataItemDaoImpl::removeTriggers()
{
    for (const QString &table : loadAvailableTableNames()) {
        for (const QString &event : triggerEvents())
            removeTrigger(table, event);
    }
}

LocalDataItem LocalDataItemDaoImpl::fromRow(SQLiteStatementWrapper *row)
{
    // Each read advances one column, in the order of the CREATE TABLE that SELECT * follows. The
    // locals fix the order of the reads; as constructor arguments they could be evaluated in
    // another one.
    const qint64 localDataItemId = row->nextInt64();
    const LocalDataItemDataType dataType = LocalDataItemDataType::fromInt(row->nextInt32());
    const QByteArray data = row->nextByteArray();
    return LocalDataItem(localDataItemId, dataType, data);
}

} // namespace storage_impl
