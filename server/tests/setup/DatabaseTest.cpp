/*
 * Exercises the server's SQLite database on a file in a temporary folder: stored users, rooms and
 * messages, statement reuse, transactions, checksums and schema upgrades. Several tests open the
 * same file twice or go to it with plain SQLite, either to see what has reached the file or to
 * prepare a state for the class to deal with. With commits per turn switched on, writes gather in
 * one transaction until commitTurn(); the writing object sees them at once, other connections only
 * afterwards. A failed turn must leave neither rows nor results computed from them.
 */
#include "impl/DemoOrganisation.h"
#include "impl/PasswordHasher.h"
#include "impl/ServerDatabase.h"
#include "testkit/LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using ombrix_server_impl::DemoOrganisation;
using ombrix_server_impl::PasswordHasher;
using ombrix_server_impl::ServerDatabase;
using ombrix_server_impl::SummaryChecksumCache;

namespace {

class DatabaseTest : public ::testing::Test
{
protected:
    QString path() const { return folder.filePath(QStringLiteral("server.sqlite")); }

    // Deleted together with the fixture, so every test starts without a file at path(). The
    // databases are locals of the test bodies and are gone before the folder is.
    QTemporaryDir folder;
};

TEST_F(DatabaseTest, DemoOrganisationSurvivesReopening)
{
    {
        // The inner block ends this object before the second one opens the file, so everything
        // checked below has been read back from the file.
        ServerDatabase database;
        ASSERT_TRUE(database.open(path(), nullptr));
        ASSERT_TRUE(DemoOrganisation::create(&database, QStringLiteral("initial"), 10, 1'700'000'000'000));
    }
    ServerDatabase database;
    ASSERT_TRUE(database.open(path(), nullptr));
    EXPECT_EQ(database.userCount(), 4);
    const auto admin = database.findUserByName(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    EXPECT_TRUE(admin->isAdministrator);
    EXPECT_TRUE(admin->isActive);
    // Goes through verify() because the stored text contains a salt and so cannot be compared with
    // a fixed value.
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("initial"), admin->passwordHash));
    const auto alice = database.findUserByName(QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    EXPECT_FALSE(alice->isAdministrator);
    // Every account has its own salt.
    EXPECT_NE(alice->passwordHash.section(u'$', 2, 2), admin->passwordHash.section(u'$', 2, 2));

    // General (1): everybody; Design (2): alice and bob; Operations (3): admin and carol.
    EXPECT_EQ(database.roomMemberIds(1), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(database.roomMemberIds(2), (QList<qint64>{2, 3}));
    EXPECT_EQ(database.roomMemberIds(3), (QList<qint64>{1, 4}));
    // The user comes first, then the room: user 4 is carol, who is in room 3 but not in room 2.
    EXPECT_TRUE(database.isMember(4, 3));
    EXPECT_FALSE(database.isMember(4, 2));
    EXPECT_EQ(database.textMessageCount(1), 3);
    EXPECT_EQ(database.textMessageCount(2), 2);
    EXPECT_EQ(database.textMessageCount(3), 1);
}

TEST_F(DatabaseTest, ServerIdIsMadeOnceAndKept)
{
    QByteArray first;
    {
        ServerDatabase database;
        ASSERT_TRUE(database.open(path(), nullptr));
        first = database.serverId();
        EXPECT_EQ(first.size(), 16);
        // Asking twice on one open database must not make a second id, just as reopening the file
        // below must not.
        EXPECT_EQ(database.serverId(), first);
    }
    ServerDatabase database;
    ASSERT_TRUE(database.open(path(), nullptr));
    EXPECT_EQ(database.serverId(), first);
}

TEST_F(DatabaseTest, UserNamesAreUniqueWithoutCaseAndTakenLiterally)
{
    ServerDatabase database;
    ASSERT_TRUE(database.open(path(), nullptr));
    testkit::LogCapture log;
    EXPECT_GT(database.addUser(QStringLiteral("Dora"), QStringLiteral("h"), false), 0);
    // Differs from the stored name by case only, so the insert fails. Failure is reported as -1,
    // success as an id above 0.
    EXPECT_EQ(database.addUser(QStringLiteral("dora"), QStringLiteral("h"), false), -1);
    const QString quoted = QStringLiteral("o'brien\"; DELETE FROM user; --");
    EXPECT_GT(database.addUser(quoted, QStringLiteral("h"), false), 0);
    // Two and not three: the refused "dora" left no row, and the DELETE inside the quoted name was
    // stored as text instead of being run.
    EXPECT_EQ(database.userCount(), 2);
    ASSERT_TRUE(database.findUserByName(quoted));
    EXPECT_EQ(database.findUserByName(quoted)->name, quoted);
    // In a LIKE pattern "%" would match every name. Compared literally, it matches none of the
    // users here.
    EXPECT_FALSE(database.findUserByName(QStringLiteral("%")));
    EXPECT_TRUE(database.findUserByName(QStringLiteral("DORA")));
}

TEST_F(DatabaseTest, FailedTransactionLeavesNothing)
{
    ServerDatabase database;
    ASSERT_TRUE(database.open(path(), nullptr));
    // The callback's return value decides. False rolls the transaction back, so the user is gone
    // although the insert itself went through.
    EXPECT_FALSE(database.transaction([&] {
        database.addUser(QStringLiteral("eve"), QStringLiteral("h"), false);
        return false;
    }));
    EXPECT_EQ(database.userCount(), 0);
}

TEST_F(DatabaseTest, StatementsArePreparedOnceAndReused)
{
    ServerDatabase database;
    ASSERT_TRUE(database.open(path(), nullptr));
    ASSERT_TRUE(DemoOrganisation::create(&database, QStringLiteral("pw"), 1, 1'700'000'000'000));
    const auto exercise = [&] {
        database.findUser(2);
        database.roomIdsOfUser(2);
        database.textMessageIdToLastModifiedMap(1, EntityIdRange());
        database.addTextMessage(1, 2, QStringLiteral("again"), 1'700'000'000'001);
    };
    // The first run may prepare whatever statements it needs. The count taken after it is the
    // baseline that five more runs must not raise.
    exercise();
    const int prepared = database.preparedStatementCount();
    for (int i = 0; i < 5; ++i)
        exercise();
    EXPECT_EQ(database.preparedStatementCount(), prepared);
    // Three demo messages and one from each of the six runs make nine, so the reused statements
    // really did their work each time.
    EXPECT_EQ(database.textMessageCount(1), 3 + 6);
}

// Writes of a turn: another connection sees nothing of them before commitTurn, all of
// them after it.
TEST_F(DatabaseTest, WritesOfATurnAreCommittedTogether)
{
    ServerDatabase database;
    ASSERT_TRUE(database.open(path(), nullptr));
    int scheduled = 0;
    // The callback is called when a turn begins to have something to commit. Here it only counts,
    // which leaves the moment of the commit to the test.
    database.setWritesCommittedPerTurn(true, [&] { ++scheduled; });
    // Opens a fresh read-only connection each time, so it counts committed rows only. A result of
    // -1 means that the query failed.
    const auto countFromOutside = [&] {
        sqlite3 *other = nullptr;
        sqlite3_open_v2(path().toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *count = nullptr;
        sqlite3_prepare_v2(other, "SELECT COUNT(*) FROM user", -1, &count, nullptr);
        const int n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        sqlite3_close_v2(other);
        return n;
    };
    EXPECT_GT(database.addUser(QStringLiteral("one"), QStringLiteral("h"), false), 0);
    // A transaction inside the turn is a savepoint of it: its failure undoes only itself.
    EXPECT_FALSE(database.transaction([&] {
        database.addUser(QStringLiteral("undone"), QStringLiteral("h"), false);
        return false;
    }));
    EXPECT_TRUE(database.transaction([&] { return database.addUser(QStringLiteral("two"), QStringLiteral("h"), false) > 0; }));
    // Three inserts and two inner transactions belong to one turn, so just one commit is asked
    // for.
    EXPECT_EQ(scheduled, 1);
    // The writing object already sees "one" and "two", with "undone" rolled back, while the count
    // from outside is still 0.
    EXPECT_EQ(database.userCount(), 2);
    EXPECT_EQ(countFromOutside(), 0);
    EXPECT_TRUE(database.commitTurn());
    EXPECT_EQ(countFromOutside(), 2);
    // Nothing open: nothing to do.
    EXPECT_TRUE(database.commitTurn());
    // Committing does not ask for another commit; only new writes would.
    EXPECT_EQ(scheduled, 1);
}

TEST_F(DatabaseTest, FailedCommitIsRolledBackAndTheDatabaseStaysUsable)
{
    ServerDatabase database;
    ASSERT_TRUE(database.open(path(), nullptr));
    ASSERT_TRUE(DemoOrganisation::create(&database, QStringLiteral("pw"), 1, 1'700'000'000'000));
    {
        // A deferred rule, checked only by the COMMIT, that a 'poison' message breaks.
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Inserting "poison" fires the trigger, which adds a row pointing to room 999999. No such
        // room exists, but the reference is deferred, so the insert succeeds and the violation
        // surfaces at COMMIT. This needs foreign keys to be enforced on the database's own
        // connection, a setting SQLite keeps per connection.
        ASSERT_EQ(sqlite3_exec(other,
                               "CREATE TABLE trap (room_id INTEGER REFERENCES room(id) DEFERRABLE INITIALLY DEFERRED);"
                               "CREATE TRIGGER spring AFTER INSERT ON text_message WHEN NEW.text = 'poison'"
                               " BEGIN INSERT INTO trap VALUES (999999); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(other);
    }
    database.setWritesCommittedPerTurn(true, [] {});
    // Asked for before the writes, so that a cached result can exist for the room. After the
    // failed commit the same question must give this value again, which takes more than undoing
    // the rows if the cache has followed the writes.
    const QByteArray before = database.summaryChecksum(SummaryChecksumCache::Kind::TextMessages, 1, 100);
    testkit::LogCapture log;
    EXPECT_GT(database.addTextMessage(1, 2, QStringLiteral("poison"), 1'700'000'000'001), 0);
    EXPECT_GT(database.addTextMessage(1, 2, QStringLiteral("with it"), 1'700'000'000'002), 0);
    // Both inserts above returned valid ids, so the caller learns of the failure only here. Ids
    // handed out during a turn do not count until its commit has succeeded.
    EXPECT_FALSE(database.commitTurn());
    EXPECT_TRUE(log.anyContains(QStringLiteral("could not be committed")));
    // Neither write of the turn stays, nor anything computed from them.
    EXPECT_EQ(database.textMessageCount(1), 3);
    EXPECT_EQ(database.summaryChecksum(SummaryChecksumCache::Kind::TextMessages, 1, 100), before);
    // The next turn writes and commits as usual.
    EXPECT_GT(database.addTextMessage(1, 2, QStringLiteral("fine"), 1'700'000'000'003), 0);
    EXPECT_TRUE(database.commitTurn());
    // The three demo messages plus "fine". The trigger is still in place, but it reacts only to
    // the text "poison".
    EXPECT_EQ(database.textMessageCount(1), 4);
}

// SQLite rolls a transaction back by itself after some errors (a full disk, an I/O
// error): the turn's writes are gone, whatever the turn writes afterwards.
TEST_F(DatabaseTest, TurnThatSqliteRolledBackItselfIsNotTakenAsCommitted)
{
    ServerDatabase database;
    ASSERT_TRUE(database.open(path(), nullptr));
    database.setWritesCommittedPerTurn(true, [] {});
    // In the first round the turn ends right after the rollback; in the second it writes once
    // more. That later write must be undone too, because a turn is kept as a whole or not at all.
    for (const bool writesAfterwards : {false, true}) {
        SCOPED_TRACE(writesAfterwards);
        // Taken anew in each round, since the user committed at the end of the first round stays:
        // it is 0 at first and 1 in the second. Names are unique, so the round's flag is made part
        // of them.
        const int before = database.userCount();
        EXPECT_GT(database.addUser(QStringLiteral("first%1").arg(writesAfterwards), QStringLiteral("h"), false), 0);
        // What SQLite does on such an error.
        ASSERT_TRUE(database.exec("ROLLBACK"));
        if (writesAfterwards)
            EXPECT_GT(database.addUser(QStringLiteral("after"), QStringLiteral("h"), false), 0);
        testkit::LogCapture log;
        // The transaction opened for the turn is no longer there, and that has to be noticed. A
        // result of true would tell the caller that lost writes had been stored.
        EXPECT_FALSE(database.commitTurn());
        EXPECT_TRUE(log.anyContains(QStringLiteral("rolled back after an error")));
        EXPECT_EQ(database.userCount(), before);
        // The next turn writes and commits as usual.
        EXPECT_GT(database.addUser(QStringLiteral("next%1").arg(writesAfterwards), QStringLiteral("h"), false), 0);
        EXPECT_TRUE(database.commitTurn());
        EXPECT_EQ(database.userCount(), before + 1);
    }
}

TEST_F(DatabaseTest, SummaryChecksumsFollowEveryChangeOfTheirRoomOnly)
{
    ServerDatabase database;
    ASSERT_TRUE(database.open(path(), nullptr));
    ASSERT_TRUE(DemoOrganisation::create(&database, QStringLiteral("pw"), 1, 1'700'000'000'000));
    using Kind = SummaryChecksumCache::Kind;
    // Computed independently: the room's map, paged, hashed.
    const auto expected = [&](qint64 roomId, int perPage) {
        return database.textMessageIdToLastModifiedMap(roomId, EntityIdRange()).paginate(perPage).calculateChecksum();
    };
    // Compares all three rooms at three page sizes. A write to room 2 that disturbed another room,
    // or that renewed the result for one page size only, would show up here.
    const auto check = [&](const char *step) {
        for (const qint64 roomId : {1, 2, 3}) {
            for (const int perPage : {1, 2, 100}) {
                EXPECT_EQ(database.summaryChecksum(Kind::TextMessages, roomId, perPage), expected(roomId, perPage))
                    << step << " room " << roomId << " per page " << perPage;
            }
        }
    };
    // Besides checking, this first run asks for all nine pairs of room and page size, so results
    // may be cached for each. The later runs then show whether a write has brought those up to
    // date.
    check("at first");
    const qint64 id = database.addTextMessage(2, 2, QStringLiteral("new"), 1'700'000'000'010);
    check("after an insert");
    TextMessage message = database.findTextMessage(id);
    // The map behind the checksum pairs message ids with modification times, so a new time alone
    // makes the earlier result out of date.
    message.setLastModifiedUtcMillis(message.lastModifiedUtcMillis() + 7);
    ASSERT_TRUE(database.updateTextMessage(message));
    check("after an update");
    ASSERT_TRUE(database.deleteTextMessage(id));
    check("after a delete");

    // Attachments are kept apart from text messages.
    const QByteArray empty = database.summaryChecksum(Kind::Attachments, 2, 100);
    // A room without attachments must give the same checksum as an empty map that is paged and
    // hashed in the same way.
    EXPECT_EQ(empty, EntityIdToLastModifiedMap().paginate(100).calculateChecksum());
    const qint64 messageId = database.addTextMessage(2, 2, QStringLiteral("with a file"), 1'700'000'000'020);
    // Goes in with id 0 and gets its real id from the insert. It carries the id of the message
    // added just before, to which it belongs.
    const qint64 attachmentId = database.insertAttachment(Attachment(0, messageId, 2, AttachmentState::Initial,
                                                                     QStringLiteral("a.txt"), 3, QByteArray(),
                                                                     AttachmentProperties(), 5, 6));
    ASSERT_GT(attachmentId, 0);
    EXPECT_EQ(database.summaryChecksum(Kind::Attachments, 2, 100),
              database.attachmentIdToLastModifiedMap(2, EntityIdRange()).paginate(100).calculateChecksum());
    // Without this, the comparison above could also hold if both sides had missed the attachment.
    EXPECT_NE(database.summaryChecksum(Kind::Attachments, 2, 100), empty);
    check("after an attachment");
}

TEST_F(DatabaseTest, UnknownSchemaVersionIsRefused)
{
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &db), SQLITE_OK);
        // SQLite keeps user_version in the file for the application's own use. The number is 0 in
        // a new file; 99 is a version the server does not know.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    testkit::LogCapture log;
    ServerDatabase database;
    QString error;
    EXPECT_FALSE(database.open(path(), &error));
    // A refused file must not leave the object half open: it reports itself as closed, gives the
    // caller an error text and logs the version it found.
    EXPECT_FALSE(database.isOpen());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(log.anyContains(QStringLiteral("99")));
}

TEST_F(DatabaseTest, FirstVersionDatabaseIsUpgradedWithItsRowsKept)
{
    {
        // The tables as the first version wrote them.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &db), SQLITE_OK);
        // These tables lack things that are read back below, such as a message type and a
        // modification time for rooms. Each has one row with values that are easy to recognise, so
        // a lost or mixed-up column shows.
        const char *sql =
            "CREATE TABLE server_property (name TEXT PRIMARY KEY, value BLOB NOT NULL);"
            "CREATE TABLE user (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
            " password_hash TEXT NOT NULL, is_administrator INTEGER NOT NULL DEFAULT 0,"
            " is_active INTEGER NOT NULL DEFAULT 1);"
            "CREATE TABLE room (id INTEGER PRIMARY KEY, name TEXT NOT NULL, created_utc_ms INTEGER NOT NULL);"
            "CREATE TABLE membership (user_id INTEGER NOT NULL REFERENCES user(id) ON DELETE CASCADE,"
            " room_id INTEGER NOT NULL REFERENCES room(id) ON DELETE CASCADE,"
            " is_moderator INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (user_id, room_id)) WITHOUT ROWID;"
            "CREATE TABLE text_message (id INTEGER PRIMARY KEY,"
            " room_id INTEGER NOT NULL REFERENCES room(id) ON DELETE CASCADE,"
            " author_id INTEGER NOT NULL REFERENCES user(id), text TEXT NOT NULL,"
            " created_utc_ms INTEGER NOT NULL, last_modified_utc_ms INTEGER NOT NULL);"
            "INSERT INTO user (id, name, password_hash) VALUES (1, 'ann', 'h');"
            "INSERT INTO room (id, name, created_utc_ms) VALUES (5, 'Old', 1234);"
            "INSERT INTO membership VALUES (1, 5, 1);"
            "INSERT INTO text_message VALUES (9, 5, 1, 'kept', 1000, 2000);"
            "PRAGMA user_version = 1;";
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ServerDatabase database;
    // Opening the file does the upgrade by itself; no further call is needed before the rows can
    // be read.
    ASSERT_TRUE(database.open(path(), nullptr));
    const TextMessage message = database.findTextMessage(9);
    EXPECT_EQ(message.text(), QStringLiteral("kept"));
    EXPECT_EQ(message.lastModifiedUtcMillis(), 2000);
    // The old table has no column for the type, so the upgrade has to give existing messages the
    // type Regular.
    EXPECT_EQ(message.textMessageType(), TextMessageType::Regular);
    const Room room = database.roomsByIds({5}).findByRoomId(5);
    EXPECT_EQ(room.roomName(), QStringLiteral("Old"));
    // Old rooms have only a creation time. After the upgrade it serves as their modification time
    // as well, hence 1234.
    EXPECT_EQ(room.lastModifiedUtcMillis(), 1234);
    // The 1 at the end of the membership row was is_moderator; it now comes back through the
    // properties of the relation.
    EXPECT_TRUE(database.relationsOfRooms({5}).findByUserIdAndRoomId(1, 5).properties().isModerator());
    EXPECT_EQ(database.findUser(1).userName(), QStringLiteral("ann"));
    // New messages still get ids after the old ones.
    EXPECT_EQ(database.insertTextMessage(TextMessage(0, 1, 5, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                                     QStringLiteral("new"), TextMessageProperties(), 3000, 3000)),
              10);
}

TEST_F(DatabaseTest, FileThatIsNoDatabaseIsRefused)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' contain no SQLite header, so the file cannot be read as a database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    testkit::LogCapture log;
    ServerDatabase database;
    QString error;
    // SQLite reads a file only when it is first needed, so its own open call can succeed here and
    // the error come with the first statement. The class must still report the failure from
    // open().
    EXPECT_FALSE(database.open(path(), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
