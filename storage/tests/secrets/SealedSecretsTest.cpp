// Secrets of server options and session ids never reach the database file in clear.
#include "../fixtures/StorageTestKit.h"

#include "SmtpServerOptions.h"
#include "StorageCache.h"
#include "UserSessionSnapshotProperties.h"
#include "impl/SealingKeyStore.h"
#include "secret_store/SecretStore.h"
#include "impl/ValueSealer.h"
#include "misc/DataLayerException.h"
#include "sqlite/SQLiteDatabase.h"
#include "sqlite/SQLiteStatementWrapper.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/ScriptedKeychain.h"
#include "testkit/EventLoopWait.h"

#include <QDir>
#include <QSettings>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace storage_test;
using storage_impl::SealingKeyStore;
using storage_impl::ValueSealer;

namespace {

// Stores an SMTP password and session data through the DAOs, then looks at the result from three
// sides: read back through the storage, read raw through inspector(), and searched for in the
// bytes of the closed file. SealedSecretsTest works on a storage that is handed its key directly.
// SealingKeyTest builds on it and lets the key come from a scripted keychain that can fail, stay
// silent or be off the bus, with a key file as the other source. Where a test reopens the
// database, the earlier storage or cache is closed first.
const QString kPassword = QStringLiteral("Sm7p-Pa55word-Xyz");
// Two control bytes, 25 readable characters and the literal's closing zero make up the 28 bytes,
// so the id is binary data rather than plain text.
const QByteArray kSessionId = QByteArray("\x01\x02session-secret-0123456789", 28);

// Builds an equal value on each call, so a test can compare what it read with a fresh
// smtpProperty().
ServerProperty smtpProperty()
{
    return ServerProperty::fromSmtpServerOptions(
        SmtpServerOptions(QStringLiteral("mail.example.org"), 587, QStringLiteral("mailer"), kPassword,
                          QStringLiteral("noreply@example.org"), QStringLiteral("Ombrix"), false, false));
}

// The user has to be stored before the session: the default id 1 goes with user(1), and an insert
// for a user that does not exist throws, as the one for user 42 does below.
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
        // Recent changes can sit in a journal before they reach the main file, so both kinds are
        // searched too. A journal that is not there fails to open and adds nothing.
        for (const char *suffix : {"", "-wal", "-journal"}) {
            QFile file(m_path + QLatin1String(suffix));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    // Looks for the secret as raw bytes, as lower-case hex and as UTF-16 in the byte order of the
    // machine. For "Sm" these are the bytes 53 6d, the text "536d" and, on a little-endian
    // machine, 53 00 6d 00. Each byte becomes one UTF-16 unit through Latin-1, hence the size
    // times two.
    static bool containsInAnyForm(const QByteArray &haystack, const QByteArray &secret)
    {
        const QString text = QString::fromLatin1(secret);
        const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        return haystack.contains(secret) || haystack.contains(secret.toHex()) || haystack.contains(utf16);
    }

    // The new storage is built before the assignment frees an old one, so callers close the
    // earlier storage first; otherwise two would have the file open at once.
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
    // A type that was never stored reads as a null property, without an exception.
    EXPECT_TRUE(dao->findServerPropertyByServerPropertyType(ServerPropertyType::WebClientOptions).isNull());

    const ReadOnlyConnection db = inspector();
    // A sealed value starts with a six-byte prefix. SQLite's hex() writes upper-case digits while
    // toHex() writes lower-case ones, so the expected text is raised to upper case.
    EXPECT_EQ(db.value(QStringLiteral("SELECT hex(substr(DATA, 1, 6)) FROM SERVER_PROPERTY WHERE TYPE = 9")),
              QString::fromLatin1(ValueSealer::sealedPrefix().toHex().toUpper()));
    // The server id is not treated as a secret: its column holds exactly the bytes of data(), with
    // no prefix.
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
    // The row count does not tell which insert survived; the host "h" shows that the later one
    // replaced the first.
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
    // A key other than the one the rows were sealed under, but of a valid length, so it is the
    // opening of the values that fails and not the opening of the storage.
    openWithKey(QByteArray(32, '\x11'));
    testkit::LogCapture log;
    EXPECT_TRUE(m_storage->serverPropertyDao()
                    ->findServerPropertyByServerPropertyType(ServerPropertyType::SmtpServerOptions)
                    .isNull());
    const QList<UserSessionSnapshot> sessions = m_storage->userSessionSnapshotDao()->allUserSessionSnapshots();
    // The row is still returned: its user id is not sealed and reads normally, while the id and
    // properties that do not open fall back to empty and default values.
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_TRUE(sessions.first().userSessionId().isEmpty());
    EXPECT_EQ(sessions.first().userId(), 1);
    EXPECT_EQ(sessions.first().properties(), UserSessionSnapshotProperties());
    // The property, the session's properties and its id.
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 3);
    // A message may report the failure but must carry neither the password nor the session id in
    // hex.
    for (const QString &line : log.messages())
        EXPECT_FALSE(line.contains(kPassword) || line.contains(QString::fromLatin1(kSessionId.toHex())));
}

TEST_F(SealedSecretsTest, ASealedValueDoesNotOpenUnderAnotherType)
{
    m_storage->serverPropertyDao()->insertOrReplaceServerProperty(smtpProperty());
    nextTurn();
    {
        SQLiteDatabase raw(m_path);
        // Copies the sealed bytes of type 9 unchanged into a row of type 8. The key is still the
        // right one, so the value can fail to open only because the seal is tied to the type it
        // was made for.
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
        // Binds data() straight to the column, past the DAO and therefore without the sealed
        // prefix.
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
    // An empty id is a valid id of its own and does not collide with the one above.
    dao->insertUserSessionSnapshot(session(QByteArray()));
    // The key column is derived from the id, so the same id gives the same key and the second
    // insert breaks uniqueness.
    EXPECT_THROW(dao->insertUserSessionSnapshot(session(kSessionId)), DataLayerException);
    EXPECT_THROW(dao->insertUserSessionSnapshot(session("other", 42)), DataLayerException);
    nextTurn();

    QList<QByteArray> ids;
    for (const UserSessionSnapshot &snapshot : dao->allUserSessionSnapshots())
        ids.append(snapshot.userSessionId());
    // The order of the rows is not part of the contract, so the ids are sorted; the empty one
    // comes first.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, QList<QByteArray>({QByteArray(), kSessionId}));

    // The key column holds 64 lower-case hex digits of the keyed hash, not the id.
    const QStringList keys = inspector().column(QStringLiteral("SELECT USER_SESSION_ID FROM USER_SESSION_SNAPSHOT"));
    // The empty id is hashed like the other, so its row too has a key of full length.
    for (const QString &key : keys) {
        EXPECT_EQ(key.size(), 64);
        EXPECT_EQ(key, key.toLower());
    }
    close();
    EXPECT_FALSE(containsInAnyForm(fileBytes(), kSessionId.mid(2)));
    // Deleting after a reopen shows that the hash of an id comes out the same in a new storage
    // object; otherwise the stored row would not be found.
    open();
    dao = m_storage->userSessionSnapshotDao();
    // Deleting an unknown id neither throws nor touches other rows.
    dao->deleteUserSessionSnapshotByUserSessionId("not stored");
    dao->deleteUserSessionSnapshotByUserSessionId(kSessionId);
    ASSERT_EQ(dao->allUserSessionSnapshots().size(), 1);
    EXPECT_TRUE(dao->allUserSessionSnapshots().first().userSessionId().isEmpty());
    dao->deleteAllUserSessionSnapshots();
    EXPECT_TRUE(dao->allUserSessionSnapshots().isEmpty());
}

TEST_F(SealedSecretsTest, SessionPropertiesAreSealedAndRowsWrittenBeforeReadAsTheyStand)
{
    const UserSessionSnapshotProperties properties(ClientType::currentType(), QStringLiteral("device-TOKEN-0451"),
                                                   QStringLiteral("voip-TOKEN-9a7c"), QByteArray("push-KEY-77e1"),
                                                   true, UserPushNotificationOptions());
    m_storage->userDao()->insertOrReplaceUser(user(1));
    m_storage->userSessionSnapshotDao()->insertUserSessionSnapshot(
        UserSessionSnapshot(kSessionId, 1, properties, 777));
    nextTurn();
    ASSERT_EQ(m_storage->userSessionSnapshotDao()->allUserSessionSnapshots().size(), 1);
    EXPECT_EQ(m_storage->userSessionSnapshotDao()->allUserSessionSnapshots().first().properties(), properties);
    EXPECT_EQ(inspector().value(QStringLiteral("SELECT hex(substr(PROPERTIES, 1, 6)) FROM USER_SESSION_SNAPSHOT")),
              QString::fromLatin1(ValueSealer::sealedPrefix().toHex().toUpper()));

    // A row written in clear before sealing reads as it stands.
    {
        SQLiteDatabase raw(m_path);
        SQLiteStatementWrapper update(QStringLiteral("UPDATE USER_SESSION_SNAPSHOT SET PROPERTIES = ?"), &raw);
        update.bind(properties.toByteArray());
        update.exec();
    }
    EXPECT_EQ(m_storage->userSessionSnapshotDao()->allUserSessionSnapshots().first().properties(), properties);
    // The update above left the properties in clear, so the row is deleted and inserted again
    // through the DAO. The search below covers the whole file, so it would also notice clear bytes
    // that the deleted row left behind in freed space.
    m_storage->userSessionSnapshotDao()->deleteAllUserSessionSnapshots();
    m_storage->userSessionSnapshotDao()->insertUserSessionSnapshot(
        UserSessionSnapshot(kSessionId, 1, properties, 777));
    close();
    for (const char *secret : {"device-TOKEN-0451", "voip-TOKEN-9a7c", "push-KEY-77e1"})
        EXPECT_FALSE(containsInAnyForm(fileBytes(), QByteArray(secret))) << secret;
}

// The sealing key as the secret store gives it, through a scripted keychain.
class SealingKeyTest : public SealedSecretsTest
{
protected:
    void SetUp() override
    {
        // A key file left by an earlier test would be picked up as a further key, so it goes
        // before anything is opened.
        QFile::remove(SealingKeyStore::keyFilePathName());
        SecretStore::setBackend(testkit::ScriptedKeychain::backendOf(m_keychain));
        SealedSecretsTest::SetUp();
        // The base class leaves a storage open on m_path. It is closed here so that each test
        // decides which key the file is opened with.
        close();
    }

    void TearDown() override
    {
        // The cache goes first, while the scripted backend is still installed, so no storage is
        // waiting for the keychain when held answers are let go.
        m_cache.reset();
        m_keychain->holdAnswers(false);
        m_keychain->releaseHeld();
        SecretStore::setBackend({});
        QFile::remove(SealingKeyStore::keyFilePathName());
    }

    // An SMTP password, and a session with its id and properties, sealed under the key.
    void storeSecretsUnder(const QByteArray &key)
    {
        // Handing the key over directly goes round the secret store, so a test can decide
        // separately what the store holds.
        openWithKey(key);
        m_storage->serverPropertyDao()->insertOrReplaceServerProperty(smtpProperty());
        m_storage->userDao()->insertOrReplaceUser(user(1));
        m_storage->userSessionSnapshotDao()->insertUserSessionSnapshot(
            UserSessionSnapshot(kSessionId, 1, sessionProperties(), 777));
        close();
    }

    // Carries a device token so that it differs from default properties, which is what a row that
    // does not open reads as.
    static UserSessionSnapshotProperties sessionProperties()
    {
        return UserSessionSnapshotProperties(ClientType::currentType(), QStringLiteral("device-token"), QString(),
                                             QByteArray(), false, UserPushNotificationOptions());
    }

    // The storage as the application opens it: the key from the secret store, behind
    // the storage cache.
    StorageCache *openFromTheSecretStore()
    {
        // The new storage is built before reset() frees the old cache, so a test that opens a
        // second time calls m_cache.reset() beforehand. The returned pointer is borrowed; m_cache
        // stays the owner.
        m_cache.reset(StorageCache::createImpl(new StorageImpl(m_path, nullptr), nullptr));
        return m_cache.get();
    }

    ServerProperty storedSmtp() const
    {
        return m_cache->serverPropertyDao()->findServerPropertyByServerPropertyType(
            ServerPropertyType::SmtpServerOptions);
    }

    // True once the password, the session id and the session properties all open, with exactly one
    // session stored. Tests poll it where the key arrives after the storage was opened.
    bool secretsReadable() const
    {
        const QList<UserSessionSnapshot> sessions = m_cache->userSessionSnapshotDao()->allUserSessionSnapshots();
        return storedSmtp() == smtpProperty() && sessions.size() == 1
            && sessions.first().userSessionId() == kSessionId && sessions.first().properties() == sessionProperties();
    }

    // Writes the key as Base64, the form it also has in the store. It returns void because
    // ASSERT_TRUE can be used only in such functions.
    static void writeKeyFile(const QByteArray &key)
    {
        QDir().mkpath(QFileInfo(SealingKeyStore::keyFilePathName()).absolutePath());
        QFile file(SealingKeyStore::keyFilePathName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(key.toBase64());
    }

    testkit::ManualGreenTimerClock m_clock;
    // Lives as long as the test, so its secrets and write count carry over from one opening of the
    // storage to the next, as a real store would across runs.
    std::shared_ptr<testkit::ScriptedKeychain> m_keychain = std::make_shared<testkit::ScriptedKeychain>();
    std::unique_ptr<StorageCache> m_cache;
};

TEST_F(SealingKeyTest, AFailingStoreGetsNoNewKeyAndItsValuesOpenOnceItAnswers)
{
    const QByteArray key(32, '\x42');
    storeSecretsUnder(key);
    m_keychain->setSecret(SealingKeyStore::secretStoreKey(), QString::fromLatin1(key.toBase64()));
    // Just the first request fails, so the retry further down gets the key.
    m_keychain->failNext(1);
    testkit::LogCapture log;
    openFromTheSecretStore();

    // The rest of the database works; the sealed values read as not set.
    EXPECT_EQ(m_cache->userDao()->findUserByUserId(1).userName(), QStringLiteral("user1"));
    EXPECT_TRUE(storedSmtp().isNull());
    const QList<UserSessionSnapshot> sessions = m_cache->userSessionSnapshotDao()->allUserSessionSnapshots();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_TRUE(sessions.first().userSessionId().isEmpty());
    // A secret given now is kept out of the file rather than written in clear or under
    // a key of its own.
    const QString otherPassword = QStringLiteral("Other-Pa55word-Q");
    // The insert must also leave the older row as it was: secretsReadable() below expects
    // smtpProperty() again and not this value.
    m_cache->serverPropertyDao()->insertOrReplaceServerProperty(ServerProperty::fromSmtpServerOptions(
        SmtpServerOptions(QStringLiteral("h"), 25, QStringLiteral("u"), otherPassword, QString(), QString(), false,
                          false)));
    nextTurn();
    // A store that fails may still hold a key. Writing a new one could replace it and leave the
    // sealed rows with nothing to open them.
    EXPECT_EQ(m_keychain->writeCount(), 0);
    EXPECT_FALSE(QFile::exists(SealingKeyStore::keyFilePathName()));
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());

    // The store is asked again after a pause, answers, and the values open.
    m_clock.advance(SealingKeyStore::FirstRetryDelayMs);
    ASSERT_TRUE(testkit::waitUntil([&] { return secretsReadable(); }));
    EXPECT_EQ(m_keychain->writeCount(), 0);
    m_cache.reset();
    EXPECT_FALSE(containsInAnyForm(fileBytes(), otherPassword.toLatin1()));
}

TEST_F(SealingKeyTest, ASilentStoreIsHeardWhenItAnswersLate)
{
    const QByteArray key(32, '\x43');
    storeSecretsUnder(key);
    m_keychain->setSecret(SealingKeyStore::secretStoreKey(), QString::fromLatin1(key.toBase64()));
    // The request is neither answered nor refused, and opening the storage must not wait for it.
    m_keychain->holdAnswers(true);
    testkit::LogCapture log;
    openFromTheSecretStore();
    EXPECT_TRUE(storedSmtp().isNull());
    m_keychain->holdAnswers(false);
    // The clock is not advanced here, so the held answer itself has to bring the key, not the
    // retry after FirstRetryDelayMs.
    m_keychain->releaseHeld();
    ASSERT_TRUE(testkit::waitUntil([&] { return secretsReadable(); }));
    EXPECT_EQ(m_keychain->writeCount(), 0);
    EXPECT_FALSE(QFile::exists(SealingKeyStore::keyFilePathName()));
}

TEST_F(SealingKeyTest, AStoreThatHoldsNoKeyGetsANewOneThatLastsAcrossRuns)
{
    openFromTheSecretStore();
    ASSERT_EQ(m_keychain->writeCount(), 1);
    const QByteArray key = QByteArray::fromBase64(m_keychain->secrets().value(SealingKeyStore::secretStoreKey()).toLatin1());
    EXPECT_EQ(key.size(), ValueSealer::kKeySize);
    EXPECT_FALSE(QFile::exists(SealingKeyStore::keyFilePathName()));
    m_cache->serverPropertyDao()->insertOrReplaceServerProperty(smtpProperty());
    m_cache.reset();
    openFromTheSecretStore();
    EXPECT_EQ(storedSmtp(), smtpProperty());
    // Still one write: the second opening read the key back and did not replace it.
    EXPECT_EQ(m_keychain->writeCount(), 1);
}

TEST_F(SealingKeyTest, AKeyFileFromATimeWithoutAStoreStillOpensWhatItSealed)
{
    const QByteArray fileKey(32, '\x11');
    const QByteArray storeKey(32, '\x22');
    storeSecretsUnder(fileKey);
    writeKeyFile(fileKey);
    m_keychain->setSecret(SealingKeyStore::secretStoreKey(), QString::fromLatin1(storeKey.toBase64()));
    openFromTheSecretStore();
    // The rows were sealed under the file's key while the store gives another, so both keys have
    // to be tried for opening.
    EXPECT_TRUE(secretsReadable());

    // New values are sealed under the store's key; old rows are still found by their id.
    m_cache->userSessionSnapshotDao()->insertUserSessionSnapshot(
        UserSessionSnapshot(QByteArray("new-session"), 1, sessionProperties(), 888));
    // The lookup hash of this row was made with the file's key, so a search by the store key's
    // hash alone would miss it.
    m_cache->userSessionSnapshotDao()->deleteUserSessionSnapshotByUserSessionId(kSessionId);
    m_cache.reset();
    // With the store's key alone, the id of the new session is readable only if it was sealed
    // under that key; the count of one shows that the old row is gone.
    openWithKey(storeKey);
    const QList<UserSessionSnapshot> sessions = m_storage->userSessionSnapshotDao()->allUserSessionSnapshots();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions.first().userSessionId(), QByteArray("new-session"));
}

TEST_F(SealingKeyTest, WithoutASecretStoreTheKeyGoesToAnOwnerOnlyFileOutsideTheProfile)
{
    // Being off the bus is what sets this apart from a store that merely fails: there no key file
    // is written, here it is the place for the key.
    m_keychain->setOnBus(false);
    m_keychain->failNext(1000);
    testkit::LogCapture log;
    openFromTheSecretStore();
    const QString path = SealingKeyStore::keyFilePathName();
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask keeps the permission bits and drops the file type; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(QFileInfo(path).absolutePath().contains(QStringLiteral("profile")));
    m_cache->serverPropertyDao()->insertOrReplaceServerProperty(smtpProperty());
    m_cache.reset();
    openFromTheSecretStore();
    EXPECT_EQ(storedSmtp(), smtpProperty());
    m_cache.reset();

    // A damaged key file is an error, not a silent new key that would orphan the secrets.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening with WriteOnly has emptied the file, so these five characters are all it holds. Even
    // taken as Base64 they give just 3 bytes, far too few for a key.
    file.write("short");
    file.close();
    log.clear();
    openFromTheSecretStore();
    EXPECT_TRUE(storedSmtp().isNull());
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("The key file holds no key:")));
    // Five bytes are the length of "short", so the damaged file was left as it was and not
    // overwritten with a new key.
    EXPECT_EQ(QFile(path).size(), 5);
}

} // namespace
