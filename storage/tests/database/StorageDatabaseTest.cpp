// The database as a whole: schema, pragmas, turn transactions, id counter, foreign
// keys, file modes and opening failures, seen through a second read-only connection.
#include "../fixtures/StorageTestKit.h"

#include "AttachmentDao.h"
#include "RoomDao.h"
#include "RoomPictureDao.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserPictureDao.h"
#include "UserToRoomRelationDao.h"
#include "impl/PreparedStatementPool.h"
#include "impl/TransactionAutomator.h"
#include "misc/DataLayerException.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatement.h"
#include "sqlite/SQLiteStatementWrapper.h"
#include "testkit/LogCapture.h"

#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

using namespace storage_test;
using storage_impl::PreparedStatementPool;

namespace {

// The name is looked up in sqlite_schema and createText is compared with the stored sql column
// character for character. A changed blank or column order in the storage's own statements
// therefore fails the test until the entry here is changed too.
struct SchemaCase
{
    const char *name;
    const char *createText;
};

// The CREATE texts as issued; SQLite keeps them without "IF NOT EXISTS".
const SchemaCase kTables[] = {
    {"ID_COUNTER", "CREATE TABLE IF NOT EXISTS ID_COUNTER (ENTITY_TYPE INTEGER PRIMARY KEY, NEXT_ENTITY_ID INTEGER)"},
    {"USER",
     "CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT NULL, PASSWORD_HASH TEXT "
     "NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT NULL, PROPERTIES BLOB, CREATED_UTC_MILLIS "
     "INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)"},
    {"USER_PICTURE",
     "CREATE TABLE IF NOT EXISTS USER_PICTURE (USER_ID INTEGER PRIMARY KEY, IMAGE_DATA BLOB, PROPERTIES BLOB, "
     "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) "
     "REFERENCES USER (USER_ID))"},
    {"ROOM",
     "CREATE TABLE IF NOT EXISTS ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER NOT NULL, ROOM_NAME TEXT, "
     "PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)"},
    {"ROOM_PICTURE",
     "CREATE TABLE IF NOT EXISTS ROOM_PICTURE (ROOM_ID INTEGER PRIMARY KEY, IMAGE_DATA BLOB, PROPERTIES BLOB, "
     "CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (ROOM_ID) "
     "REFERENCES ROOM (ROOM_ID))"},
    {"USER_TO_ROOM_RELATION",
     "CREATE TABLE IF NOT EXISTS USER_TO_ROOM_RELATION (USER_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, "
     "PROPERTIES BLOB, PRIMARY KEY (USER_ID, ROOM_ID), FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY "
     "(ROOM_ID) REFERENCES ROOM (ROOM_ID))"},
    {"TEXT_MESSAGE",
     "CREATE TABLE IF NOT EXISTS TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER PRIMARY KEY, USER_ID INTEGER NOT NULL, ROOM_ID "
     "INTEGER NOT NULL, PARENT_TEXT_MESSAGE_ID INTEGER NOT NULL, TEXT_MESSAGE_TYPE INTEGER NOT NULL, TEXT_MARKUP_TYPE "
     "INTEGER NOT NULL, TEXT_MESSAGE_TEXT TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
     "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), FOREIGN KEY "
     "(ROOM_ID) REFERENCES ROOM (ROOM_ID))"},
    {"ATTACHMENT",
     "CREATE TABLE IF NOT EXISTS ATTACHMENT (ATTACHMENT_ID INTEGER PRIMARY KEY, TEXT_MESSAGE_ID INTEGER NOT NULL, "
     "ROOM_ID INTEGER NOT NULL, ATTACHMENT_STATE INTEGER NOT NULL, FILE_NAME TEXT, FILE_SIZE INTEGER NOT NULL, "
     "FILE_CHECKSUM BLOB, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT "
     "NULL, FOREIGN KEY (TEXT_MESSAGE_ID) REFERENCES TEXT_MESSAGE (TEXT_MESSAGE_ID), FOREIGN KEY (ROOM_ID) REFERENCES "
     "ROOM (ROOM_ID))"},
    {"ATTACHMENT_UPLOAD_TASK",
     "CREATE TABLE IF NOT EXISTS ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, "
     "STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))"},
    {"ATTACHMENT_DOWNLOAD_TASK",
     "CREATE TABLE IF NOT EXISTS ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER PRIMARY KEY, FILE_PATH_NAME TEXT, "
     "STATE INTEGER NOT NULL, FOREIGN KEY (ATTACHMENT_ID) REFERENCES ATTACHMENT (ATTACHMENT_ID))"},
    {"LOCAL_DATA_ITEM",
     "CREATE TABLE IF NOT EXISTS LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER PRIMARY KEY, DATA_TYPE INTEGER NOT NULL, "
     "DATA BLOB)"},
    {"SERVER_PROPERTY", "CREATE TABLE IF NOT EXISTS SERVER_PROPERTY (TYPE INTEGER PRIMARY KEY, DATA BLOB)"},
    // The sealed session id sits beside the look-up hash in a column of its own.
    {"USER_SESSION_SNAPSHOT",
     "CREATE TABLE IF NOT EXISTS USER_SESSION_SNAPSHOT (USER_SESSION_ID TEXT PRIMARY KEY, USER_ID INTEGER NOT NULL, "
     "PROPERTIES BLOB NOT NULL, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS INTEGER NOT NULL, SEALED_USER_SESSION_ID BLOB NOT "
     "NULL, FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))"},
};

// These texts carry no "IF NOT EXISTS" and are compared as they stand. Indexes SQLite makes by
// itself, such as the one behind UNIQUE on USER_NAME, do not belong here, because the test filters
// them out.
const SchemaCase kIndexes[] = {
    {"IDX_USER_USER_NAME", "CREATE INDEX IDX_USER_USER_NAME ON USER(USER_NAME)"},
    {"IDX_USER_IS_ADMIN", "CREATE INDEX IDX_USER_IS_ADMIN ON USER(IS_ADMIN)"},
    {"IDX_USER_TO_ROOM_RELATION_USER_ID",
     "CREATE INDEX IDX_USER_TO_ROOM_RELATION_USER_ID ON USER_TO_ROOM_RELATION(USER_ID)"},
    {"IDX_USER_TO_ROOM_RELATION_ROOM_ID",
     "CREATE INDEX IDX_USER_TO_ROOM_RELATION_ROOM_ID ON USER_TO_ROOM_RELATION(ROOM_ID)"},
    {"IDX_TEXT_MESSAGE_USER_ID", "CREATE INDEX IDX_TEXT_MESSAGE_USER_ID ON TEXT_MESSAGE(USER_ID)"},
    {"IDX_TEXT_MESSAGE_ROOM_ID", "CREATE INDEX IDX_TEXT_MESSAGE_ROOM_ID ON TEXT_MESSAGE(ROOM_ID)"},
    {"IDX_ATTACHMENT_TEXT_MESSAGE_ID", "CREATE INDEX IDX_ATTACHMENT_TEXT_MESSAGE_ID ON ATTACHMENT(TEXT_MESSAGE_ID)"},
    {"IDX_ATTACHMENT_ROOM_ID", "CREATE INDEX IDX_ATTACHMENT_ROOM_ID ON ATTACHMENT(ROOM_ID)"},
    {"IDX_LOCAL_DATA_ITEM_DATA_TYPE", "CREATE INDEX IDX_LOCAL_DATA_ITEM_DATA_TYPE ON LOCAL_DATA_ITEM(DATA_TYPE)"},
};

// Adds nothing to its base but gives these tests a suite name. They write through m_storage and
// look through inspector(), which sees only what is committed, so a nextTurn(), close() or
// reopen() has to come between a write and the look at it.
class StorageDatabaseTest : public StorageTest
{
};

// Checks both ways: each listed object must exist with its exact text, and the sorted lists of
// names must be equal, so a table or index added to the storage but not listed above fails as
// well.
TEST_F(StorageDatabaseTest, EveryTableAndIndexIsCreatedWithItsText)
{
    const ReadOnlyConnection db = inspector();
    QStringList expectedTables;
    for (const SchemaCase &table : kTables) {
        SCOPED_TRACE(table.name);
        expectedTables.append(QString::fromLatin1(table.name));
        const QString stored = db.value(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = '")
                                        + QString::fromLatin1(table.name) + QStringLiteral("'"));
        // The blank after EXISTS is removed too, so "CREATE TABLE IF NOT EXISTS ROOM (" becomes
        // "CREATE TABLE ROOM (" with single blanks, as SQLite stores it.
        EXPECT_EQ(stored, QString::fromLatin1(table.createText).remove(QStringLiteral("IF NOT EXISTS ")));
    }
    // No filter on internal tables here: an AUTOINCREMENT column would bring in sqlite_sequence,
    // which would then show up as an unexpected name.
    QStringList tables = db.column(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"));
    // Without ORDER BY the rows come in no promised order, so both lists are sorted before they
    // are compared.
    tables.sort();
    expectedTables.sort();
    EXPECT_EQ(tables, expectedTables);

    QStringList expectedIndexes;
    for (const SchemaCase &index : kIndexes) {
        SCOPED_TRACE(index.name);
        expectedIndexes.append(QString::fromLatin1(index.name));
        EXPECT_EQ(db.value(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND name = '")
                           + QString::fromLatin1(index.name) + QStringLiteral("'")),
                  QString::fromLatin1(index.createText));
    }
    // UNIQUE constraints and primary keys that are not the row id get an automatic index named
    // sqlite_autoindex_..., which has no CREATE text to compare.
    QStringList indexes = db.column(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND name NOT LIKE 'sqlite_autoindex%'"));
    indexes.sort();
    expectedIndexes.sort();
    EXPECT_EQ(indexes, expectedIndexes);
    EXPECT_TRUE(db.column(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'trigger'")).isEmpty());
}

// Reopening runs the storage's start-up against a file that already has its tables, which must
// neither fail on them nor replace them.
TEST_F(StorageDatabaseTest, ReopeningKeepsSchemaAndRows)
{
    addUsersAndRooms(1, 1);
    reopen();
    EXPECT_EQ(m_storage->userDao()->findUserByUserId(1), user(1));
    // The argument carries a WHERE clause along with the table name, so indexes are left out and
    // the result must be the 13 entries of kTables.
    EXPECT_EQ(inspector().count(QStringLiteral("sqlite_schema WHERE type = 'table'")), qint64(std::size(kTables)));
}

// The journal mode is stored in the database file, so the second connection can report it. Foreign
// key enforcement is a setting of each connection, so it can only be proved by writes through
// m_storage that have to fail.
TEST_F(StorageDatabaseTest, WriteAheadLogIsOnAndForeignKeysAreEnforced)
{
    EXPECT_EQ(inspector().value(QStringLiteral("PRAGMA journal_mode")), "wal");
    m_storage->userDao()->insertOrReplaceUser(user(1));
    try {
        // User 1 exists by now and room 99 does not, so the room reference alone makes the insert
        // fail.
        m_storage->textMessageDao()->insertTextMessage(message(1, 1, 99));
        FAIL() << "a message of a missing room was stored";
    } catch (const DataLayerException &e) {
        EXPECT_TRUE(e.toString().contains(QStringLiteral("constraint failed"))) << e.toString().toStdString();
    }
    // No user 7 was stored, so the picture's USER_ID has no parent row.
    EXPECT_THROW(m_storage->userPictureDao()->insertOrReplaceUserPicture(
                     UserPicture(7, QByteArray("png"), UserPictureProperties(), 1, 2)),
                 DataLayerException);
    m_storage->roomDao()->insertOrReplaceRoom(room(1));
    // This one row refers to both room 1 and user 1, which is what makes each of the two deletes
    // below fail.
    m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(1, 1, UserToRoomRelationProperties()));
    EXPECT_THROW(m_storage->roomDao()->deleteRoomByRoomId(1), DataLayerException);
    EXPECT_THROW(m_storage->userDao()->deleteUserByUserId(1), DataLayerException);
    // A failed constraint undoes only its own statement and leaves the transaction open, so the
    // user and the room written earlier in the turn still commit and both counts are 1.
    nextTurn();
    EXPECT_EQ(inspector().count(QStringLiteral("ROOM")), 1);
    EXPECT_EQ(inspector().count(QStringLiteral("USER")), 1);
}

TEST_F(StorageDatabaseTest, WritesOfOneTurnCommitTogetherOnTheNextTurn)
{
    // Opened before the writes and used on both sides of the commit, so the step from 0 to 2 is
    // the work of the commit and not of opening the file afresh.
    const ReadOnlyConnection db = inspector();
    m_storage->userDao()->insertOrReplaceUser(user(1));
    m_storage->userDao()->insertOrReplaceUser(user(2));
    // Same turn: the writer sees both, the other connection neither.
    EXPECT_EQ(m_storage->userDao()->selectAllUsers().size(), 2);
    EXPECT_EQ(db.count(QStringLiteral("USER")), 0);
    nextTurn();
    EXPECT_EQ(db.count(QStringLiteral("USER")), 2);
}

// A read transaction holds one state of the file across calls: rows another connection
// commits meanwhile are not seen until it ends; calls nest; and it never ends the turn's
// own write transaction.
TEST_F(StorageDatabaseTest, ReadTransactionsSpanCallsNestAndLeaveTheTurnsTransactionAlone)
{
    // Committed before the second writer comes in: SQLite allows one write transaction at a time,
    // so an open one here would make the inserts below fail as busy.
    m_storage->userDao()->insertOrReplaceUser(user(1));
    nextTurn();
    sqlite3 *writer = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &writer), SQLITE_OK);
    const auto writeUser = [&](qint64 id) {
        // arg() replaces both places of %1, so id 100 gives USER_ID 100 and the name 'w100'. The
        // names must differ because USER_NAME is UNIQUE; PROPERTIES may be left out because it may
        // be NULL.
        const QByteArray sql = QStringLiteral("INSERT INTO USER (USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, "
                                              "IS_ADMIN, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (%1, "
                                              "'w%1', 'h', 0, 0, 0, 0)")
                                   .arg(id)
                                   .toUtf8();
        // Outside a transaction each insert commits by itself before the call returns. It succeeds
        // while the storage holds its read transaction, since in write-ahead mode readers do not
        // block a writer.
        EXPECT_EQ(sqlite3_exec(writer, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << id;
    };
    const auto users = [&] { return m_storage->userDao()->selectAllUsers().size(); };

    m_storage->beginReadTransaction();
    m_storage->beginReadTransaction();
    // A deferred SQLite transaction takes its snapshot at its first read, so reading once before
    // the other connection writes makes sure that the state being held is the one with a single
    // user.
    EXPECT_EQ(users(), 1);
    writeUser(100);
    EXPECT_EQ(users(), 1);
    // Ends only the inner of the two begins. The snapshot has to stay, so the count below is still
    // 1 although users 100 and 101 are in the file.
    m_storage->endReadTransaction();
    writeUser(101);
    EXPECT_EQ(users(), 1);
    m_storage->endReadTransaction();
    // The outer end released the snapshot: user 1 plus 100 and 101.
    EXPECT_EQ(users(), 3);
    // An end without a begin changes nothing.
    m_storage->endReadTransaction();
    writeUser(102);
    // Seeing user 102 at once shows that the surplus end left no snapshot behind.
    EXPECT_EQ(users(), 4);
    sqlite3_close(writer);

    // Opens the turn's write transaction, so the read transaction that follows begins and ends
    // inside it. The storage itself sees five users: 1, 2, 100, 101 and 102.
    m_storage->userDao()->insertOrReplaceUser(user(2));
    m_storage->beginReadTransaction();
    EXPECT_EQ(users(), 5);
    m_storage->endReadTransaction();
    // Still 4 for the other connection, so ending the read did not commit user 2; the 5 after the
    // turn shows that it did not roll the write back either.
    EXPECT_EQ(inspector().count(QStringLiteral("USER")), 4);
    nextTurn();
    EXPECT_EQ(inspector().count(QStringLiteral("USER")), 5);
}

// Uses the pool on a bare database, without a storage. sqlite3_get_autocommit() is 0 exactly while
// a transaction is open, so SQLite's own state is checked besides what the automator says of
// itself.
TEST(PreparedStatementPoolTest, WritesOpenTheTurnsTransactionAndSelectsDoNot)
{
    QTemporaryDir dir;
    SQLiteDatabase db(dir.filePath(QStringLiteral("pool.db")));
    db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)"));
    PreparedStatementPool pool(&db);
    static const char select[] = "SELECT * FROM T";
    SQLiteStatement *statement = pool.preparedStatement(select);
    // The same text gives the same statement object back, so callers share it and must not use it
    // for two things at once.
    EXPECT_EQ(pool.preparedStatement(select), statement);
    EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);
    EXPECT_FALSE(pool.transactionAutomator()->isTransactionOpen());

    static const char insert[] = "INSERT INTO T VALUES (?)";
    // Two writes, because the second must join the transaction the first one opened: SQLite
    // refuses a BEGIN inside a transaction.
    for (qint64 id : {1, 2}) {
        SQLiteStatementWrapper write(pool.preparedStatement(insert));
        write.bind(id);
        write.exec();
    }
    EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 0);
    EXPECT_TRUE(pool.transactionAutomator()->isTransactionOpen());
    // Running the event loop once ends the turn, and with it the transaction.
    QCoreApplication::processEvents();
    EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);

    // Fetched but never run, so there is no new row to commit; the forced commit must end the
    // transaction without waiting for the event loop.
    pool.preparedStatement(insert);
    pool.forceCommitTransaction();
    EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);
}

TEST(TransactionAutomatorTest, AFailingCommitIsRolledBackAndReportedNeverThrown)
{
    QTemporaryDir dir;
    SQLiteDatabase db(dir.filePath(QStringLiteral("commit.db")));
    db.exec(QStringLiteral("PRAGMA foreign_keys = ON; CREATE TABLE P (ID INTEGER PRIMARY KEY); CREATE TABLE C (ID "
                           "INTEGER REFERENCES P (ID) DEFERRABLE INITIALLY DEFERRED)"));
    const auto count = [&db] {
        SQLiteStatementWrapper select(QStringLiteral("SELECT COUNT(*) FROM C"), &db);
        select.nextRow();
        return select.nextInt64();
    };
    // The log capture and the failure list outlive the inner block, since they are examined after
    // the automator's destructor has run.
    testkit::LogCapture log;
    QStringList failures;
    {
        storage_impl::TransactionAutomator automator(&db);
        automator.setFailureHandler([&failures](const QString &errorText) { failures.append(errorText); });
        // Checked only at COMMIT, which then fails, forced or at the end of the turn.
        for (const bool forced : {true, false}) {
            SCOPED_TRACE(forced ? "forced" : "end of the turn");
            automator.ensureTransaction();
            // P has no row 42, so this insert succeeds and dooms the commit.
            db.exec(QStringLiteral("INSERT INTO C VALUES (42)"));
            if (forced)
                automator.forceCommitTransaction();
            else
                QCoreApplication::processEvents();
            // SQLite keeps the transaction open when a COMMIT fails on a deferred foreign key.
            // Autocommit being back on therefore shows that a rollback followed, without which the
            // bad row would block later commits too.
            EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);
            EXPECT_FALSE(automator.isTransactionOpen());
            EXPECT_EQ(count(), 0);
        }
        // One report for the forced commit and one for the end of the turn. ASSERT stops the test
        // here because first() must not be called on an empty list.
        ASSERT_EQ(failures.size(), 2);
        EXPECT_TRUE(failures.first().contains(QStringLiteral("constraint failed")));
        // The next turn works.
        automator.ensureTransaction();
        // The parent row 43 goes in along with its child, so this commit passes and C holds one
        // row.
        db.exec(QStringLiteral("INSERT INTO P VALUES (43); INSERT INTO C VALUES (43)"));
        QCoreApplication::processEvents();
        EXPECT_EQ(count(), 1);

        automator.ensureTransaction();
        // 44 has no parent either, and the block ends before the event loop runs, which leaves
        // this commit to the destructor.
        db.exec(QStringLiteral("INSERT INTO C VALUES (44)"));
        // Drops what the two earlier failures logged, so that exactly one critical message can be
        // expected from the destructor.
        log.clear();
    } // the destructor's commit fails: logged, rolled back, nobody called
    EXPECT_EQ(failures.size(), 2);
    EXPECT_EQ(count(), 1);
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_TRUE(log.messages(QtCriticalMsg).first().contains(QStringLiteral("constraint failed")));
    EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith(
        QStringLiteral("Could not commit the writes of this turn; they are rolled back:")));
}

// The text must begin with upper-case SELECT and a following blank to count as a read. Lower case,
// a bare "SELECT" and a null pointer do not count, so statements meant as reads have to be written
// in that form.
TEST(PreparedStatementPoolTest, OnlyUpperCaseSelectWithABlankCountsAsSelect)
{
    EXPECT_FALSE(PreparedStatementPool::isSelectStatement(nullptr));
    EXPECT_TRUE(PreparedStatementPool::isSelectStatement("SELECT * FROM T"));
    EXPECT_FALSE(PreparedStatementPool::isSelectStatement("select * FROM T"));
    EXPECT_FALSE(PreparedStatementPool::isSelectStatement("SELECT"));
    EXPECT_FALSE(PreparedStatementPool::isSelectStatement("DELETE FROM T"));
}

TEST_F(StorageDatabaseTest, IdsRunPerKindAndSurviveRestarts)
{
    EXPECT_EQ(m_storage->userDao()->nextUserId(), 1);
    EXPECT_EQ(m_storage->userDao()->nextUserId(), 2);
    EXPECT_EQ(m_storage->roomDao()->nextRoomId(), 1);
    EXPECT_EQ(m_storage->textMessageDao()->nextTextMessageId(), 1);
    EXPECT_EQ(m_storage->attachmentDao()->nextAttachmentId(), 1);
    nextTurn();
    // Each row holds the next id to hand out, not the last one: users got 1 and 2, so theirs reads
    // "1:3", while the kinds that gave out a single id stand at 2.
    EXPECT_EQ(inspector().column(QStringLiteral("SELECT ENTITY_TYPE || ':' || NEXT_ENTITY_ID FROM ID_COUNTER ORDER BY "
                                                "ENTITY_TYPE")),
              QStringList({"1:3", "2:2", "3:2", "5:2"}));
    reopen();
    // A counter kept only in memory would start at 1 again here.
    EXPECT_EQ(m_storage->userDao()->nextUserId(), 3);
}

// There is no nextTurn() before the close, so the event loop has no chance to commit and the close
// has to do it.
TEST_F(StorageDatabaseTest, ClosingWithAnOpenTransactionCommitsIt)
{
    m_storage->userDao()->insertOrReplaceUser(user(1));
    close();
    EXPECT_EQ(inspector().count(QStringLiteral("USER")), 1);
}

TEST_F(StorageDatabaseTest, FolderAndFilesAreTheOwnersOnly)
{
    m_storage->userDao()->insertOrReplaceUser(user(1));
    nextTurn();
    struct stat info;
    // stat() needs the path in the file system's encoding, hence encodeName(). The mask 0777 below
    // strips the file type bits from st_mode and leaves the permissions.
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The empty suffix stands for the database file itself. The other two files exist only while
    // the database is in use, so they are checked before the storage closes.
    for (const char *suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        ASSERT_EQ(::stat((QFile::encodeName(m_path) + suffix).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

// POSIX locks this process holds on the file, as /proc/locks lists them.
int posixLocksOfThisProcessOn(const QString &path)
{
    // A failure to look gives -1, not 0, so that it cannot be mistaken for "no locks"; the
    // callers' check for more than 0 fails in both cases.
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    // "1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128"
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // The leading colon makes the whole inode number match: for inode 678 the suffix is ":678",
    // which "08:01:5678" does not end with.
    const QString inodeSuffix = QLatin1Char(':') + QString::number(info.st_ino);
    int count = 0;
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The sample line splits into "1:", "POSIX", "ADVISORY", "READ", the process id and the
        // file, then the range. The size check skips the empty piece after the last newline, and a
        // lock still being waited for has "->" in second place and is not counted.
        if (fields.size() >= 6 && fields[1] == QLatin1String("POSIX") && fields[4] == pid
            && fields[5].endsWith(inodeSuffix))
            ++count;
    }
    return count;
}

// POSIX locks belong to the process, and closing any descriptor of a file drops all its locks on
// that file. Code that opened and closed the database file beside SQLite would thus lose them
// silently; another process would then take itself for the last user and remove the log on
// closing. The outside reader below would bring that to light.
TEST_F(StorageDatabaseTest, AnotherProcessReadingTheOpenDatabaseLeavesItsLocksAndWriteAheadLog)
{
    // A new database, then the same one opened again, as at the next start.
    for (int userId : {1, 2}) {
        SCOPED_TRACE(userId);
        if (userId > 1)
            reopen();
        m_storage->userDao()->insertOrReplaceUser(user(userId));
        nextTurn();
        // A connection in write-ahead mode keeps a shared lock on the database file even between
        // transactions, so a count of 0 here means that it was lost.
        EXPECT_GT(posixLocksOfThisProcessOn(m_path), 0);

        QProcess reader;
        // Needs the sqlite3 command-line program on the PATH. It has to be a separate process, as
        // locks of this kind never conflict within one.
        reader.start(QStringLiteral("sqlite3"), {m_path, QStringLiteral("SELECT COUNT(*) FROM USER;")});
        ASSERT_TRUE(reader.waitForFinished(30000)) << reader.errorString().toStdString();
        ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        // Each pass adds one user, so the number of rows equals userId.
        EXPECT_EQ(reader.readAllStandardOutput().trimmed(), QByteArray::number(userId));

        // The reader saw a connection still open: it neither checkpointed nor removed the log.
        for (const char *suffix : {"-wal", "-shm"}) {
            SCOPED_TRACE(suffix);
            EXPECT_TRUE(QFileInfo::exists(m_path + QLatin1String(suffix)));
        }
        EXPECT_GT(posixLocksOfThisProcessOn(m_path), 0);
    }
    // Had the log been removed under the open storage, this write would go to a file no other
    // connection can find; the second connection and the reopened storage both have to see it.
    m_storage->userDao()->insertOrReplaceUser(user(3));
    nextTurn();
    EXPECT_EQ(inspector().count(QStringLiteral("USER")), 3);
    reopen();
    EXPECT_EQ(m_storage->userDao()->findUserByUserId(3), user(3));
}

TEST_F(StorageDatabaseTest, OpeningFailures)
{
    try {
        StorageImpl storage(QString(), testSealingKey(), nullptr);
        FAIL();
    } catch (const DataLayerException &e) {
        // section() from 1 on drops everything before the first " - " and keeps the message,
        // including any further " - " inside it.
        EXPECT_EQ(e.toString().section(QStringLiteral(" - "), 1), "The databaseFilePathName is empty.");
        EXPECT_TRUE(e.location().startsWith(QStringLiteral("StorageImpl::StorageImpl(const QString&, QObject*):")));
    }
    // A folder below a plain file cannot be created.
    QFile blocker(m_dir.path() + QStringLiteral("/blocker"));
    // A plain file in the way makes creating the folder fail for every user, root included, which
    // a folder without write permission would not.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = m_dir.path() + QStringLiteral("/blocker/profile");
    try {
        StorageImpl storage(folder + QStringLiteral("/database_v9.db"), testSealingKey(), nullptr);
        FAIL();
    } catch (const DataLayerException &e) {
        // The message names the folder that could not be made, not the database file inside it.
        EXPECT_EQ(e.toString().section(QStringLiteral(" - "), 1), QStringLiteral("Cannot create folder: ") + folder);
    }
}

} // namespace
