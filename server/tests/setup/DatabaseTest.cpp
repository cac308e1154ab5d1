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

namespace {

class DatabaseTest : public ::testing::Test
{
protected:
    QString path() const { return folder.filePath(QStringLiteral("server.sqlite")); }

    QTemporaryDir folder;
};

TEST_F(DatabaseTest, DemoOrganisationSurvivesReopening)
{
    {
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
    EXPECT_EQ(database.addUser(QStringLiteral("dora"), QStringLiteral("h"), false), -1);
    const QString quoted = QStringLiteral("o'brien\"; DELETE FROM user; --");
    EXPECT_GT(database.addUser(quoted, QStringLiteral("h"), false), 0);
    EXPECT_EQ(database.userCount(), 2);
    ASSERT_TRUE(database.findUserByName(quoted));
    EXPECT_EQ(database.findUserByName(quoted)->name, quoted);
    EXPECT_FALSE(database.findUserByName(QStringLiteral("%")));
    EXPECT_TRUE(database.findUserByName(QStringLiteral("DORA")));
}

TEST_F(DatabaseTest, FailedTransactionLeavesNothing)
{
    ServerDatabase database;
    ASSERT_TRUE(database.open(path(), nullptr));
    EXPECT_FALSE(database.transaction([&] {
        database.addUser(QStringLiteral("eve"), QStringLiteral("h"), false);
        return false;
    }));
    EXPECT_EQ(database.userCount(), 0);
}

TEST_F(DatabaseTest, UnknownSchemaVersionIsRefused)
{
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    testkit::LogCapture log;
    ServerDatabase database;
    QString error;
    EXPECT_FALSE(database.open(path(), &error));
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
    ASSERT_TRUE(database.open(path(), nullptr));
    const TextMessage message = database.findTextMessage(9);
    EXPECT_EQ(message.text(), QStringLiteral("kept"));
    EXPECT_EQ(message.lastModifiedUtcMillis(), 2000);
    EXPECT_EQ(message.textMessageType(), TextMessageType::Regular);
    const Room room = database.roomsByIds({5}).findByRoomId(5);
    EXPECT_EQ(room.roomName(), QStringLiteral("Old"));
    EXPECT_EQ(room.lastModifiedUtcMillis(), 1234);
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
    file.write(QByteArray(4096, 'x'));
    file.close();
    testkit::LogCapture log;
    ServerDatabase database;
    QString error;
    EXPECT_FALSE(database.open(path(), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
