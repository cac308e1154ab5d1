// Outside a widget application the journal mode is left as the file has it.
#include "../fixtures/StorageTestKit.h"

#include "sqlite/SQLiteDatabase.h"

#include <QApplication>

using namespace storage_test;

namespace {

// Checks, through a separate inspector connection, which journal mode a database file reports once
// the storage has opened it, both for a new file and for one switched to write-ahead logging
// beforehand.
class JournalModeTest : public StorageTest
{
};

TEST_F(JournalModeTest, ANewDatabaseKeepsTheRollbackJournal)
{
    ASSERT_EQ(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);
    EXPECT_EQ(inspector().value(QStringLiteral("PRAGMA journal_mode")), "delete");
    m_storage->userDao()->insertOrReplaceUser(user(1));
    close();
    EXPECT_EQ(inspector().count(QStringLiteral("USER")), 1);
}

TEST_F(JournalModeTest, ADatabaseInWriteAheadLogModeStaysInIt)
{
    close();
    {
        // SQLite records WAL mode in the file itself, so it outlives this short connection and is
        // there when the storage reopens.
        SQLiteDatabase db(m_path);
        db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    open();
    m_storage->userDao()->insertOrReplaceUser(user(1));
    nextTurn();
    EXPECT_EQ(inspector().value(QStringLiteral("PRAGMA journal_mode")), "wal");
    close();
    EXPECT_EQ(inspector().value(QStringLiteral("PRAGMA journal_mode")), "wal");
}

} // namespace
