// The SQLite access classes on a real database file.
#include "misc/DataLayerException.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteResultCode.h"
#include "sqlite/SQLiteStatement.h"
#include "sqlite/SQLiteStatementWrapper.h"
#include "testkit/LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Runs the SQLite wrapper classes against a real file in a temporary folder: statements are
// prepared, bound, stepped and finalized, and values are read back column by column. Failures
// arrive as DataLayerException, whose text has a location, " - " and then the message; messageOf()
// returns everything after the first separator, so tests can check the message apart from the
// location.
QString messageOf(const DataLayerException &e)
{
    return e.toString().section(QStringLiteral(" - "), 1);
}

class SqliteAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = std::make_unique<SQLiteDatabase>(m_dir.filePath(QStringLiteral("a.db")));
        // NAME and DATA refuse NULL, so an insert succeeds only if empty values are bound as empty
        // ones. N may be NULL, which lets a test read a missing value.
        m_db->exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT NOT NULL, DATA BLOB NOT NULL, "
                                  "N INTEGER)"));
    }

    // Declared before m_db and so destroyed after it: the database is closed before its folder is
    // deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<SQLiteDatabase> m_db;
};

TEST_F(SqliteAccessTest, ResultCodesAreClassified)
{
    EXPECT_FALSE(SQLiteResultCode(SQLITE_OK).isError());
    // ROW and DONE are non-zero codes that report progress, so comparing with SQLITE_OK alone
    // would take them for errors.
    EXPECT_FALSE(SQLiteResultCode(SQLITE_ROW).isError());
    EXPECT_FALSE(SQLiteResultCode(SQLITE_DONE).isError());
    EXPECT_TRUE(SQLiteResultCode(SQLITE_CONSTRAINT).isError());
    EXPECT_EQ(SQLiteResultCode(SQLITE_RANGE).errorString(), QString::fromUtf8(sqlite3_errstr(SQLITE_RANGE)));
    EXPECT_TRUE(SQLiteResultCode(SQLITE_DONE).errorString().isNull());
}

TEST_F(SqliteAccessTest, ExecOfAStatementThatYieldsARowThrowsWithAnEmptyMessage)
{
    SQLiteStatement statement(QStringLiteral("SELECT 1"), m_db.get());
    try {
        statement.exec();
        // FAIL() returns from the test and does not throw, so the handler below never catches it.
        FAIL();
    } catch (const DataLayerException &e) {
        // Yielding a row is unexpected for exec() but no SQLite error, so there is no error text
        // to report.
        EXPECT_TRUE(messageOf(e).isEmpty());
        EXPECT_TRUE(e.location().startsWith(QStringLiteral("void SQLiteStatement::exec():")));
    }
}

TEST_F(SqliteAccessTest, EmptyValuesAreStoredAsEmptyNotNullAndNullReadsAsEmpty)
{
    {
        SQLiteStatementWrapper insert(QStringLiteral("INSERT INTO T (ID, NAME, DATA) VALUES (?, ?, ?)"), m_db.get());
        insert.bind(qint64(1)).bind(QString()).bind(QByteArray());
        insert.exec();
    }
    // Each next call consumes one column, from left to right. N is therefore selected twice, to
    // read the same NULL once as an integer and once as a boolean.
    SQLiteStatementWrapper select(
        QStringLiteral("SELECT typeof(NAME), typeof(DATA), NAME, DATA, N, N FROM T"), m_db.get());
    ASSERT_TRUE(select.nextRow());
    EXPECT_EQ(select.nextString(), "text");
    EXPECT_EQ(select.nextString(), "blob");
    EXPECT_TRUE(select.nextString().isNull());
    EXPECT_TRUE(select.nextByteArray().isNull());
    EXPECT_EQ(select.nextInt64(), 0); // NULL
    EXPECT_FALSE(select.nextBool());
    EXPECT_FALSE(select.nextRow());
}

TEST_F(SqliteAccessTest, ValuesRoundTrip)
{
    const QString text = QStringLiteral("Grüße, 世界 \U0001F600");
    const QByteArray blob("\x00\x01\xff", 3);
    {
        SQLiteStatementWrapper insert(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?)"), m_db.get());
        // The number is 2^53 + 1, which a double cannot hold; a detour through floating point
        // would return ...992. The blob has a zero byte at its start and would be cut to nothing
        // if it were handled as a C string.
        insert.bind(qint64(Q_INT64_C(9007199254740993))).bind(text).bind(blob).bind(true);
        insert.exec();
    }
    SQLiteStatementWrapper select(QStringLiteral("SELECT * FROM T"), m_db.get());
    ASSERT_TRUE(select.nextRow());
    EXPECT_EQ(select.nextInt64(), Q_INT64_C(9007199254740993));
    EXPECT_EQ(select.nextString(), text);
    EXPECT_EQ(select.nextByteArray(), blob);
    EXPECT_TRUE(select.nextBool());
}

TEST_F(SqliteAccessTest, BindBeyondTheParametersThrows)
{
    SQLiteStatementWrapper statement(QStringLiteral("SELECT * FROM T WHERE ID = ?"), m_db.get());
    statement.bind(qint64(1));
    try {
        // The wrapper moves on one parameter with each bind, so this call addresses position 2 of
        // a statement that has one.
        statement.bind(qint64(2));
        FAIL();
    } catch (const DataLayerException &e) {
        EXPECT_EQ(messageOf(e), QString::fromUtf8(sqlite3_errstr(SQLITE_RANGE)));
        EXPECT_TRUE(e.location().startsWith(QStringLiteral("void SQLiteStatement::bind(int, qint64):")));
    }
}

TEST_F(SqliteAccessTest, PreparingNothingThrows)
{
    try {
        m_db->prepareStmt(QString());
        FAIL();
    } catch (const DataLayerException &e) {
        EXPECT_EQ(messageOf(e), "sqlStatement == nullptr; ");
    }
    try {
        m_db->prepareStmt(QStringLiteral("SELEKT 1"));
        FAIL();
    } catch (const DataLayerException &e) {
        EXPECT_TRUE(messageOf(e).endsWith(QStringLiteral("; SELEKT 1")));
    }
}

TEST_F(SqliteAccessTest, PrepareTakesTheFirstStatementAndExecRunsAll)
{
    const QString twoStatements = QStringLiteral("INSERT INTO T (ID, NAME, DATA) VALUES (1, 'a', x'00'); "
                                                 "INSERT INTO T (ID, NAME, DATA) VALUES (2, 'b', x'00')");
    {
        SQLiteStatementWrapper statement(twoStatements, m_db.get());
        statement.exec();
    }
    SQLiteStatementWrapper count(QStringLiteral("SELECT COUNT(*) FROM T"), m_db.get());
    ASSERT_TRUE(count.nextRow());
    EXPECT_EQ(count.nextInt64(), 1);
    // The DELETE makes room for ids 1 and 2 again. A count of 2 shows that all three statements
    // ran, whereas the prepared form above stopped after the first.
    m_db->exec(QStringLiteral("DELETE FROM T; ") + twoStatements);
    SQLiteStatementWrapper again(QStringLiteral("SELECT COUNT(*) FROM T"), m_db.get());
    ASSERT_TRUE(again.nextRow());
    EXPECT_EQ(again.nextInt64(), 2);
}

TEST_F(SqliteAccessTest, ABorrowedStatementStartsCleanAfterAFailedStep)
{
    m_db->exec(QStringLiteral("INSERT INTO T (ID, NAME, DATA) VALUES (1, 'a', x'00')"));
    SQLiteStatement insert(QStringLiteral("INSERT INTO T (ID, NAME, DATA) VALUES (?, ?, ?)"), m_db.get());
    testkit::LogCapture log;
    {
        SQLiteStatementWrapper first(&insert);
        // Id 1 is already taken, so the step fails on the primary key.
        first.bind(qint64(1)).bind(QStringLiteral("dup")).bind(QByteArray("x"));
        try {
            first.exec();
            FAIL();
        } catch (const DataLayerException &e) {
            EXPECT_TRUE(messageOf(e).contains(QStringLiteral("constraint failed")));
        }
    }
    // SQLite refuses to bind to a statement that was stepped and not reset, so this works only if
    // the first wrapper left the shared statement reset when its scope ended.
    SQLiteStatementWrapper second(&insert);
    second.bind(qint64(2)).bind(QStringLiteral("b")).bind(QByteArray("y"));
    EXPECT_NO_THROW(second.exec());
}

TEST_F(SqliteAccessTest, ClosingWithAStatementStillPreparedLogsAndDoesNotThrow)
{
    testkit::LogCapture log;
    // Plain pointers let the test delete the database before its statement, the reverse of the
    // usual order.
    auto *db = new SQLiteDatabase(m_dir.filePath(QStringLiteral("b.db")));
    auto *statement = new SQLiteStatement(QStringLiteral("SELECT 1"), db);
    EXPECT_NO_THROW(delete db);
    EXPECT_FALSE(log.messages(QtCriticalMsg).isEmpty());
    // The plain close refused while the statement lives, so finalizing it stays valid.
    delete statement;
}

TEST_F(SqliteAccessTest, OpeningAFolderFails)
{
    try {
        SQLiteDatabase db(m_dir.path());
        FAIL();
    } catch (const DataLayerException &e) {
        // The path ends the message, so a failed opening tells which file was meant.
        EXPECT_TRUE(messageOf(e).endsWith(QStringLiteral("; ") + m_dir.path()));
    }
}

} // namespace
