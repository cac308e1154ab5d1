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
