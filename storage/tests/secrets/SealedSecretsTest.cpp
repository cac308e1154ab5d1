// Secrets of server options and session ids never reach the database file in clear.
#include "../fixtures/StorageTestKit.h"

#include "SmtpServerOptions.h"
#include "impl/SealingKeyStore.h"
#include "impl/ValueSealer.h"
#include "misc/DataLayerException.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatementWrapper.h"
#include "testkit/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace storage_test;
using storage_impl::SealingKeyStore;
using storage_impl::ValueSealer;

namespace {

const QString kPassword = QStringLiteral("Sm7p-Pa55word-Xyz");
const QByteArray kSessionId = QByteArray("\x01\x02session-secret-0123456789", 28);

ServerProperty smtpProperty()
{
    return ServerProperty::fromSmtpServerOptions(
        SmtpServerOptions(QStringLiteral("mail.example.org"), 587, QStringLiteral("mailer"), kPassword,
                          QStringLiteral("noreply@example.org"), QStringLiteral("Ombrix"), false, false));
}

UserSessionSnapshot session(const QByteArray &id, qint64 userId = 1)
{
    return UserSessionSnapshot(id, userId, UserSessionSnapshotProperties(), 777);
}

class SealedSecretsTest : public StorageTest
{
protected:
    // Every byte of the database file and its journals.
    QByteArray fileBytes() const
    {
        QByteArray bytes;
        for (const char *suffix : {"", "-wal", "-journal"}) {
            QFile file(m_path + QLatin1String(suffix));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    static bool containsInAnyForm(const QByteArray &haystack, const QByteArray &secret)
    {
        const QString text = QString::fromLatin1(secret);
        const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        return haystack.contains(secret) || haystack.contains(secret.toHex()) || haystack.contains(utf16);
    }

    void openWithKey(const QByteArray &key) { m_storage = std::make_unique<StorageImpl>(m_path, key, nullptr); }
};

TEST_F(SealedSecretsTest, SecretBearingOptionsAreSealedAndReadBack)
{
    ServerPropertyDao *dao = m_storage->serverPropertyDao();
    dao->insertOrReplaceServerProperty(smtpProperty());
    dao->insertOrReplaceServerProperty(ServerProperty::fromServerId(QByteArray("server-id-1")));
    nextTurn();
    EXPECT_EQ(dao->findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions), smtpProperty());
    EXPECT_EQ(dao->findServerPropertyByServerPropertyType(ServerPropertyType::ServerId).toServerId(), "server-id-1");
    EXPECT_TRUE(dao->findServerPropertyByServerPropertyType(ServerPropertyType::WebClientOptions).isNull());

    const ReadOnlyConnection db = inspector();
    EXPECT_EQ(db.value(QStringLiteral("SELECT hex(substr(DATA, 1, 6)) FROM SERVER_PROPERTY WHERE TYPE = 9")),
              QString::fromLatin1(ValueSealer::sealedPrefix().toHex().toUpper()));
    EXPECT_EQ(db.value(QStringLiteral("SELECT DATA FROM SERVER_PROPERTY WHERE TYPE = 11")),
              QString::fromLatin1(ServerProperty::fromServerId(QByteArray("server-id-1")).data()));
    close();
    EXPECT_FALSE(containsInAnyForm(fileBytes(), kPassword.toLatin1()));
}

TEST_F(SealedSecretsTest, ASecondInsertOfATypeKeepsOneRow)
{
    m_storage->serverPropertyDao()->insertOrReplaceServerProperty(smtpProperty());
    m_storage->serverPropertyDao()->insertOrReplaceServerProperty(ServerProperty::fromSmtpServerOptions(
        SmtpServerOptions(QStringLiteral("h"), 25, QString(), QString(), QString(), QString(), false, true)));
    nextTurn();
    EXPECT_EQ(inspector().count(QStringLiteral("SERVER_PROPERTY")), 1);
    EXPECT_EQ(m_storage->serverPropertyDao()
                  ->findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions)
                  .toSmtpServerOptions()
                  .smtpServerHost(),
              "h");
}

TEST_F(SealedSecretsTest, AValueThatDoesNotOpenReadsAsNotSetWithoutShowingData)
{
    m_storage->serverPropertyDao()->insertOrReplaceServerProperty(smtpProperty());
    m_storage->userDao()->insertOrReplaceUser(user(1));
    m_storage->userSessionSnapshotDao()->insertUserSessionSnapshot(session(kSessionId));
    close();
    openWithKey(QByteArray(32, '\x11'));
    testkit::LogCapture log;
    EXPECT_TRUE(m_storage->serverPropertyDao()
                    ->findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions)
                    .isNull());
    const QList<UserSessionSnapshot> sessions = m_storage->userSessionSnapshotDao()->allUserSessionSnapshots();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_TRUE(sessions.first().userSessionId().isEmpty());
    EXPECT_EQ(sessions.first().userId(), 1);
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 2);
    for (const QString &line : log.messages())
        EXPECT_FALSE(line.contains(kPassword) || line.contains(QString::fromLatin1(kSessionId.toHex())));
}

TEST_F(SealedSecretsTest, ASealedValueDoesNotOpenUnderAnotherType)
{
    m_storage->serverPropertyDao()->insertOrReplaceServerProperty(smtpProperty());
    nextTurn();
    {
        SQLiteDatabase raw(m_path);
        raw.exec(QStringLiteral("INSERT INTO SERVER_PROPERTY SELECT 8, DATA FROM SERVER_PROPERTY WHERE TYPE = 9"));
    }
    testkit::LogCapture log;
    EXPECT_TRUE(m_storage->serverPropertyDao()
                    ->findServerPropertyByServerPropertyType(ServerPropertyType::DirectoryServerOptions)
                    .isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
}

TEST_F(SealedSecretsTest, AValueStoredInClearBeforeReadsAsItStands)
{
    {
        SQLiteDatabase raw(m_path);
        SQLiteStatementWrapper insert(QStringLiteral("INSERT INTO SERVER_PROPERTY VALUES (9, ?)"), &raw);
        insert.bind(smtpProperty().data());
        insert.exec();
    }
    EXPECT_EQ(m_storage->serverPropertyDao()->findServerPropertyByServerPropertyType(
                  ServerPropertyType::SmtpServerOptions),
              smtpProperty());
    // The file search finds a password that is stored in clear.
    close();
    EXPECT_TRUE(containsInAnyForm(fileBytes(), kPassword.toLatin1()));
}

TEST_F(SealedSecretsTest, SessionIdsAreSealedAndFoundByTheirKeyedHash)
{
    m_storage->userDao()->insertOrReplaceUser(user(1));
    UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
    EXPECT_TRUE(dao->allUserSessionSnapshots().isEmpty());
    dao->insertUserSessionSnapshot(session(kSessionId));
    dao->insertUserSessionSnapshot(session(QByteArray()));
    EXPECT_THROW(dao->insertUserSessionSnapshot(session(kSessionId)), DataLayerException);
    EXPECT_THROW(dao->insertUserSessionSnapshot(session("other", 42)), DataLayerException);
    nextTurn();

    QList<QByteArray> ids;
    for (const UserSessionSnapshot &snapshot : dao->allUserSessionSnapshots())
        ids.append(snapshot.userSessionId());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, QList<QByteArray>({QByteArray(), kSessionId}));

    // The key column holds 64 lower-case hex digits of the keyed hash, not the id.
    const QStringList keys = inspector().column(QStringLiteral("SELECT USER_SESSION_ID FROM USER_SESSION_SNAPSHOT"));
    for (const QString &key : keys) {
        EXPECT_EQ(key.size(), 64);
        EXPECT_EQ(key, key.toLower());
    }
    close();
    EXPECT_FALSE(containsInAnyForm(fileBytes(), kSessionId.mid(2)));
    open();
    dao = m_storage->userSessionSnapshotDao();
    dao->deleteUserSessionSnapshotByUserSessionId("not stored");
    dao->deleteUserSessionSnapshotByUserSessionId(kSessionId);
    ASSERT_EQ(dao->allUserSessionSnapshots().size(), 1);
    EXPECT_TRUE(dao->allUserSessionSnapshots().first().userSessionId().isEmpty());
    dao->deleteAllUserSessionSnapshots();
    EXPECT_TRUE(dao->allUserSessionSnapshots().isEmpty());
}

TEST(SealingKeyFileTest, WithoutASecretStoreTheKeyGoesToAnOwnerOnlyFileOutsideTheProfile)
{
    // No session bus: the secret store cannot be reached.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    const QString path = SealingKeyStore::keyFilePathName();
    QFile::remove(path);
    testkit::LogCapture log;
    const QByteArray key = SealingKeyStore::loadOrCreate();
    EXPECT_EQ(key.size(), ValueSealer::kKeySize);
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(SealingKeyStore::loadOrCreate(), key);
    EXPECT_FALSE(QFileInfo(path).absolutePath().contains(QStringLiteral("profile")));

    // A damaged key file is an error, not a silent new key that would orphan the secrets.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("short");
    file.close();
    EXPECT_THROW(SealingKeyStore::loadOrCreate(), DataLayerException);
    QFile::remove(path);
}

} // namespace
