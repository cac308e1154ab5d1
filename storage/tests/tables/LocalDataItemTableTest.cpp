// LOCAL_DATA_ITEM and the snapshot triggers, seen through the schema.
#include "../fixtures/StorageTestKit.h"

#include "sqlite/SQLiteDatabase.h"

using namespace storage_test;

namespace {

// Checks the item table together with the SQLite triggers that guard a stored snapshot, the item
// of type StorageCache. Storing a snapshot creates an insert, a delete and an update trigger on
// the other tables, and the first write to one of them deletes the snapshot, so a stale one is not
// found later. The triggers outlive the snapshot until snapshots are deleted by type, or until the
// database is opened with none stored. The tests read the schema and the committed rows through
// inspector(), so ordinary writes need nextTurn() before they show there, whereas storing a
// snapshot commits at once.
class LocalDataItemTableTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        m_dao = m_storage->localDataItemDao();
    }

    // Sorted because the query has no ORDER BY, so SQLite promises no order for the names.
    QStringList triggers() const
    {
        QStringList names = inspector().column(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'trigger'"));
        names.sort();
        return names;
    }

    // Counts the rows with the DATA_TYPE value that the trigger body deletes. A snapshot still
    // waiting in an open transaction would not be counted.
    qint64 snapshotCount() const
    {
        return inspector().count(QStringLiteral("LOCAL_DATA_ITEM WHERE DATA_TYPE = 2"));
    }

    static LocalDataItem snapshot(qint64 id) { return LocalDataItem(id, LocalDataItemDataType::StorageCache, "snap"); }
    static LocalDataItem readItem(qint64 id)
    {
        return LocalDataItem(id, LocalDataItemDataType::TextMessagesReadTimestamps, "read");
    }

    LocalDataItemDao *m_dao = nullptr;
};

TEST_F(LocalDataItemTableTest, StoringASnapshotArmsOneTriggerPerTableAndEventAndCommitsAtOnce)
{
    m_dao->insertOrReplaceLocalDataItem(snapshot(1));
    // Committed without a turn of the event loop.
    EXPECT_EQ(snapshotCount(), 1);
    // The expected names are built from the schema itself, so a new table is covered without a
    // change here. Table USER, for example, gives ON_USER_ROW_INSERT, ON_USER_ROW_DELETE and
    // ON_USER_ROW_UPDATE. LOCAL_DATA_ITEM gets no triggers, so writing other items there leaves
    // the snapshot alone.
    QStringList expected;
    const QStringList tables = inspector().column(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name != 'LOCAL_DATA_ITEM'"));
    // Guards against an empty table list, which would make the loop below expect nothing.
    EXPECT_TRUE(tables.contains(QStringLiteral("ID_COUNTER")));
    for (const QString &table : tables) {
        for (const char *event : {"INSERT", "DELETE", "UPDATE"})
            expected.append(QStringLiteral("ON_") + table + QStringLiteral("_ROW_") + QLatin1String(event));
    }
    expected.sort();
    EXPECT_EQ(triggers(), expected);
    EXPECT_EQ(inspector().value(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'ON_USER_ROW_INSERT'")),
              "CREATE TRIGGER \"ON_USER_ROW_INSERT\" AFTER INSERT ON \"USER\" BEGIN DELETE FROM LOCAL_DATA_ITEM "
              "WHERE DATA_TYPE = 2;END");
}

TEST_F(LocalDataItemTableTest, TheFirstWriteElsewhereDeletesTheSnapshotOnly)
{
    // An item of another type, there to show that the trigger deletes by type and does not empty
    // the table.
    m_dao->insertOrReplaceLocalDataItem(readItem(1));
    m_dao->insertOrReplaceLocalDataItem(snapshot(2));
    m_storage->userDao()->insertOrReplaceUser(user(1));
    nextTurn();
    EXPECT_EQ(snapshotCount(), 0);
    EXPECT_EQ(m_dao->findLocalDataItemByLocalDataItemId(1), readItem(1));
    // The triggers stay armed until the snapshot items are deleted by type.
    EXPECT_FALSE(triggers().isEmpty());
    // Left behind without a snapshot, they are dropped when the database is opened again.
    reopen();
    EXPECT_TRUE(triggers().isEmpty());
    // m_dao still holds the pointer taken in SetUp(), before reopen(), so the DAO is asked for
    // again.
    EXPECT_EQ(m_storage->localDataItemDao()->findLocalDataItemByLocalDataItemId(1), readItem(1));
}

TEST_F(LocalDataItemTableTest, OpeningKeepsTheTriggersOfAStoredSnapshot)
{
    m_dao->insertOrReplaceLocalDataItem(snapshot(1));
    const QStringList armed = triggers();
    reopen();
    EXPECT_EQ(triggers(), armed);
    // The kept triggers must still work after reopening, not merely be listed in the schema.
    m_storage->userDao()->insertOrReplaceUser(user(1));
    nextTurn();
    EXPECT_EQ(snapshotCount(), 0);
}

TEST_F(LocalDataItemTableTest, HandingOutAnIdDeletesTheSnapshot)
{
    m_dao->insertOrReplaceLocalDataItem(snapshot(1));
    // Handing out an id counts as a write. Code that needs an id for the snapshot itself must
    // therefore take it before storing the snapshot.
    m_dao->nextLocalDataItemId();
    EXPECT_TRUE(m_dao->selectLocalDataItemsByDataType(LocalDataItemDataType::StorageCache, -1).isEmpty());
}

TEST_F(LocalDataItemTableTest, DeletingSnapshotsByTypeDisarms)
{
    m_dao->insertOrReplaceLocalDataItem(readItem(1));
    EXPECT_TRUE(triggers().isEmpty());
    m_dao->insertOrReplaceLocalDataItem(snapshot(2));
    // Deleting items of another type must leave the triggers in place, since the snapshot is still
    // stored.
    m_dao->deleteLocalDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps);
    nextTurn();
    EXPECT_FALSE(triggers().isEmpty());
    m_dao->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    nextTurn();
    EXPECT_TRUE(triggers().isEmpty());
    // Disarming with nothing stored is harmless.
    m_dao->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    nextTurn();
    EXPECT_TRUE(triggers().isEmpty());
}

TEST_F(LocalDataItemTableTest, SqliteOwnTablesAndOddNamesAreHandled)
{
    // sqlite_stat1 and sqlite_sequence exist after ANALYZE and AUTOINCREMENT.
    m_storage->userDao()->insertOrReplaceUser(user(1));
    // Ends the open transaction, so that the second connection below can get SQLite's write lock.
    nextTurn();
    {
        SQLiteDatabase other(m_path);
        other.exec(QStringLiteral("CREATE TABLE \"odd \"\"name\" (ID INTEGER PRIMARY KEY AUTOINCREMENT); "
                                  "INSERT INTO \"odd \"\"name\" DEFAULT VALUES; ANALYZE"));
    }
    m_dao->insertOrReplaceLocalDataItem(snapshot(1));
    const QStringList armed = triggers();
    // A doubled quote inside a quoted SQL name stands for one quote, so the table is named odd
    // "name, and the trigger name carries that single quote.
    EXPECT_TRUE(armed.contains(QStringLiteral("ON_odd \"name_ROW_INSERT")));
    // SQLite refuses triggers on its own sqlite_ tables, so arming has to pass over them or
    // storing the snapshot would fail.
    for (const QString &name : armed)
        EXPECT_FALSE(name.startsWith(QStringLiteral("ON_sqlite_"))) << name.toStdString();
    m_dao->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    nextTurn();
    EXPECT_TRUE(triggers().isEmpty());
}

TEST_F(LocalDataItemTableTest, SelectionsByTypeAndLimit)
{
    m_dao->insertOrReplaceLocalDataItem(readItem(5));
    m_dao->insertOrReplaceLocalDataItem(readItem(3));
    m_dao->insertOrReplaceLocalDataItem(snapshot(4));
    const auto ids = [this](int limit) {
        QList<qint64> result;
        for (const LocalDataItem &item :
             m_dao->selectLocalDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps, limit))
            result.append(item.localDataItemId());
        return result;
    };
    // A limit of -1 means no limit, and 0 returns nothing. The items come in id order: 3 precedes
    // 5 although it was inserted later, and a limit of 1 keeps the lowest id.
    EXPECT_EQ(ids(-1), QList<qint64>({3, 5}));
    EXPECT_EQ(ids(0), QList<qint64>());
    EXPECT_EQ(ids(1), QList<qint64>({3}));
    EXPECT_TRUE(m_dao->findLocalDataItemByLocalDataItemId(42).isNull());
    EXPECT_EQ(m_dao->findLocalDataItemByLocalDataItemId(42).dataType(), LocalDataItemDataType::Undefined);
    m_dao->deleteLocalDataItemByLocalDataItemId(5);
    EXPECT_EQ(ids(-1), QList<qint64>({3}));
}

} // namespace
