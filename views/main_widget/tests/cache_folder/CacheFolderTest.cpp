/*
 * Tests the folder rules on the real file system below a temporary home: how keys become names,
 * how a folder is locked and matched to its key, and how a folder is removed. CacheFolderTest
 * gives the tests one key and helpers for the expected paths; DataBaseDirDeleterTest adds a clock
 * that is moved by hand. Several lockers in one process play the part of several clients, since
 * each has its own lock file object. Tests of the locker put folders, lock files or key files in
 * place and then check which folder number it picks.
 */
#include "impl/cache_folder/CacheFolder.h"
#include "impl/cache_folder/DataBaseDirDeleter.h"
#include "impl/cache_folder/DatabaseFileLocker.h"
#include "impl/cache_folder/DatabaseKey.h"

#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

using namespace main_widget_impl;

namespace {

// A new fixture object is made for each test, so each starts with its own m_home.
class CacheFolderTest : public ::testing::Test
{
protected:
    QString root() const { return CacheFolder::composeCacheRootDirPath(); }
    // Written out rather than taken from CacheFolder, so that a change of the schema number or of
    // the file name makes these tests fail.
    static QString dbFile(const QString &dir) { return dir + QStringLiteral("/database_v9.db"); }
    static QString lockFile(const QString &dir) { return dir + QStringLiteral("/database_v9.lock"); }

    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper;
    // the calling test runs on.
    static void touch(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    testkit::TempHome m_home;
    // None of its characters needs escaping, so its folder name reads Work_anna@chathost_7777.
    const DatabaseKey m_work{QStringLiteral("Work"), QStringLiteral("anna"), QStringLiteral("chathost"), 7777};
};

TEST_F(CacheFolderTest, cacheRootLiesInTheApplicationDataLocation)
{
    EXPECT_EQ(root(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/cache"));
    // Makes sure that the folders of these tests land under the temporary home and not among the
    // user's own data.
    EXPECT_TRUE(root().startsWith(m_home.dataHome() + QLatin1Char('/')));
}

TEST_F(CacheFolderTest, folderNamesOfKeys)
{
    struct Case
    {
        DatabaseKey key;
        int n;
        QString expectedName;
    };
    // Number 1 adds no suffix, 2 and 50 do. The space, slash and backslash become _20_, _2f_ and
    // _5c_. U+0430 gives "_430_", and the separator before the user name adds another underscore,
    // hence "_430__u". The last key shows that a profile called ".." cannot name the parent
    // folder: the separators and the port make it ".._@_0".
    const QList<Case> cases = {
        {m_work, 1, QStringLiteral("Work_anna@chathost_7777")},
        {m_work, 2, QStringLiteral("Work_anna@chathost_7777(2)")},
        {m_work, 50, QStringLiteral("Work_anna@chathost_7777(50)")},
        {DatabaseKey(QStringLiteral("My Work"), QStringLiteral("a/b"), QStringLiteral("h\\x"), 1), 1,
         QStringLiteral("My_20_Work_a_2f_b@h_5c_x_1")},
        {DatabaseKey(QStringLiteral("\u0430"), QStringLiteral("u"), QStringLiteral("h"), 65535), 3,
         QStringLiteral("_430__u@h_65535(3)")},
        {DatabaseKey(QStringLiteral(".."), QString(), QString(), 0), 1, QStringLiteral(".._@_0")},
    };
    for (const Case &c : cases) {
        const QString path = CacheFolder::composeDatabaseDirPath(c.key, c.n);
        EXPECT_EQ(path, root() + QLatin1Char('/') + c.expectedName) << c.key.toString().toStdString();
        // A slash left in the name, as from the user a/b, would give a parent other than the root.
        EXPECT_EQ(QFileInfo(path).dir().path(), root()) << "one path component";
        EXPECT_FALSE(QFileInfo::exists(path)) << "composing creates nothing";
    }
}

TEST_F(CacheFolderTest, escapingOfSingleCodeUnits)
{
    // The hexadecimal value is not padded, so U+0001 gives "_1_". Neighbouring escapes keep both
    // their underscores: ":*?" gives "_3a__2a__3f_". An empty text stays empty.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("aZ09()-._@"), QStringLiteral("aZ09()-._@")},
        {QStringLiteral(" "), QStringLiteral("_20_")},
        {QStringLiteral("/"), QStringLiteral("_2f_")},
        {QStringLiteral("\\"), QStringLiteral("_5c_")},
        {QStringLiteral(":*?"), QStringLiteral("_3a__2a__3f_")},
        {QString(QChar(0x1)), QStringLiteral("_1_")},
        {QStringLiteral("\u00e9"), QStringLiteral("_e9_")},
        // A character outside the basic plane is two code units.
        {QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("_d83d__de00_")},
        {QString(), QString()},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(CacheFolder::escapeInvalidCharactersInPath(text), expected) << text.toStdString();
}

TEST_F(CacheFolderTest, debugTextNamesTheFourFields)
{
    EXPECT_EQ(m_work.toString(), QStringLiteral("DatabaseKey[m_profileName=Work, m_userName=anna, "
                                                "m_ombrixServerHost=chathost, m_ombrixServerPort=7777]"));
}

TEST_F(CacheFolderTest, keyFileContentRoundTripsAndRejectsOtherTexts)
{
    // The line break and the quote need JSON escaping, the empty user name must still count as a
    // string, and the port is the largest quint64, which a JSON number held as a double would
    // round.
    const DatabaseKey odd(QStringLiteral("p\n\"x"), QStringLiteral(""), QStringLiteral("h"), 18446744073709551615ull);
    DatabaseKey back;
    ASSERT_TRUE(DatabaseKey::fromKeyFileContent(odd.toKeyFileContent(), &back));
    EXPECT_EQ(back, odd);
    // The texts fail at different checks: the empty one and "{" do not parse, "[]" is no object,
    // the number 1 is no string, and the last has its four strings but "x" is no port.
    for (const QByteArray &bad : {QByteArray(), QByteArray("[]"), QByteArray("{"), QByteArray("{\"profileName\":1}"),
                                  QByteArray(R"({"profileName":"a","userName":"b","ombrixServerHost":"c",)"
                                             R"("ombrixServerPort":"x"})")}) {
        EXPECT_FALSE(DatabaseKey::fromKeyFileContent(bad, &back)) << bad.toStdString();
    }
}

TEST_F(CacheFolderTest, lockerTakesTheLowestFolderItCanLockAndReleasesItWhenDestroyed)
{
    const QString dir1 = CacheFolder::composeDatabaseDirPath(m_work, 1);
    const QString dir2 = CacheFolder::composeDatabaseDirPath(m_work, 2);
    EXPECT_TRUE(DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(m_work).isNull());

    // Held by a pointer so that the test can end this locker while the second one lives on.
    auto first = std::make_unique<DatabaseFileLocker>(m_work, nullptr);
    EXPECT_EQ(first->obtainDataBaseFilePathName(), dbFile(dir1));
    EXPECT_TRUE(QFileInfo(lockFile(dir1)).isFile());
    EXPECT_TRUE(QFileInfo(CacheFolder::keyFilePathName(dir1)).isFile());
    // Only folder 1 exists, and it is held.
    EXPECT_TRUE(DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(m_work).isNull());

    DatabaseFileLocker second(m_work, nullptr);
    EXPECT_EQ(second.obtainDataBaseFilePathName(), dbFile(dir2));
    // Folders 1 and 2 exist now and both are held, so the search finds nothing.
    EXPECT_TRUE(DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(m_work).isNull());

    first.reset();
    // Destroying the locker removes the lock file, while the folder and its key file stay; that is
    // why the next search finds folder 1.
    EXPECT_FALSE(QFileInfo::exists(lockFile(dir1)));
    EXPECT_EQ(DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(m_work), dir1);
}

// Reads the mode with stat to compare plain octal values. A file that cannot be examined gives 0,
// which matches neither 0700 nor 0600, so a missing file fails the test.
unsigned modeOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Masks out the file type but keeps the set-id and sticky bits, so that one of these would
    // show up as a difference.
    return info.st_mode & 07777;
}

// The cache root and the database folder are owner-only, and so are the lock and key
// files, whether the client makes them or finds them made beforehand with wider modes.
TEST_F(CacheFolderTest, foldersAndFilesOfAProfileAreTheOwnersOnly)
{
    struct Case
    {
        const char *name;
        bool rootBeforehand;
        bool folderBeforehand;
        // Needs folderBeforehand as well, as the key file is opened inside that folder.
        bool keyFileBeforehand;
    };
    const Case cases[] = {
        {"made by the client", false, false, false},
        {"cache root made beforehand", true, false, false},
        {"folder and key file made beforehand", true, true, true},
    };
    const QString dir = CacheFolder::composeDatabaseDirPath(m_work, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without a cache root; the locker of the case before has already
        // released its lock at the end of the loop body.
        ASSERT_TRUE(QDir(root()).removeRecursively());
        // Mode 0755, so group and others may enter and list the folder until the client narrows
        // it.
        const QFile::Permissions wide = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (c.rootBeforehand) {
            ASSERT_TRUE(QDir().mkpath(root()));
            ASSERT_TRUE(QFile::setPermissions(root(), wide));
        }
        if (c.folderBeforehand) {
            ASSERT_TRUE(QDir().mkpath(dir));
            ASSERT_TRUE(QFile::setPermissions(dir, wide));
        }
        if (c.keyFileBeforehand) {
            QFile key(CacheFolder::keyFilePathName(dir));
            ASSERT_TRUE(key.open(QIODevice::WriteOnly));
            // The content must be this very key: with another one the locker would pass over
            // folder 1 and the path check below would fail.
            key.write(m_work.toKeyFileContent());
            // Closed so that the content is on disk before the locker reads it.
            key.close();
            // Mode 0644, to be narrowed to 0600 by the SameKey branch of the locker.
            ASSERT_TRUE(QFile::setPermissions(key.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                                  | QFile::ReadOther));
        }
        DatabaseFileLocker locker(m_work, nullptr);
        ASSERT_EQ(locker.obtainDataBaseFilePathName(), dbFile(dir));
        EXPECT_EQ(modeOf(root()), 0700u);
        EXPECT_EQ(modeOf(dir), 0700u);
        EXPECT_EQ(modeOf(lockFile(dir)), 0600u);
        EXPECT_EQ(modeOf(CacheFolder::keyFilePathName(dir)), 0600u);
    }
}

TEST_F(CacheFolderTest, aLockHeldElsewhereIsPassedOver)
{
    // The folder must exist first, as QLockFile creates the lock file but not its folder. No key
    // file is written, so only the lock sends the locker on to folder 2.
    const QString dir1 = CacheFolder::createDatabaseDir(m_work, 1);
    QLockFile other(lockFile(dir1)); // as another process's lock: not stale while its owner lives
    ASSERT_TRUE(other.tryLock(0));

    DatabaseFileLocker locker(m_work, nullptr);
    EXPECT_EQ(locker.obtainDataBaseFilePathName(), dbFile(CacheFolder::composeDatabaseDirPath(m_work, 2)));
    EXPECT_TRUE(QFileInfo(lockFile(dir1)).isFile()) << "the other holder keeps its lock";
}

// Forges a lock file whose process has ended: a genuine one is copied, its process id is replaced,
// and the result is put back. The search and the locker must then both treat folder 1 as free.
TEST_F(CacheFolderTest, aLockLeftByAnEndedProcessIsRemoved)
{
    const QString dir1 = CacheFolder::createDatabaseDir(m_work, 1);
    QByteArray content;
    {
        QLockFile own(lockFile(dir1));
        ASSERT_TRUE(own.tryLock(0));
        // Read while the lock is held, because QLockFile removes the file when it is released.
        QFile f(lockFile(dir1));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = f.readAll();
    }
    // A short process that is started and awaited yields an id that was valid and whose process
    // has ended.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    // Taken before waitForFinished(), since processId() gives 0 once the process has ended.
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // Replaces the first line, which holds the process id, and keeps the rest from the line break
    // on, so that the file otherwise still looks like one written on this machine.
    content = QByteArray::number(endedPid) + content.mid(content.indexOf('\n'));
    {
        QFile f(lockFile(dir1));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    EXPECT_EQ(DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(m_work), dir1);
    EXPECT_FALSE(QFileInfo::exists(lockFile(dir1))) << "the stale lock file is gone";

    // Once more for the locker itself.
    {
        // The search above has removed the forged file, so it is written again.
        QFile f(lockFile(dir1));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    DatabaseFileLocker locker(m_work, nullptr);
    EXPECT_EQ(locker.obtainDataBaseFilePathName(), dbFile(dir1));
}

// The search looks only at folders that exist and finds number 2, while the locker goes by number
// and creates folder 1. The database in folder 2 must be left alone.
TEST_F(CacheFolderTest, aMissingFirstFolderIsCreatedEvenWhenALaterOneExists)
{
    const QString dir2 = CacheFolder::createDatabaseDir(m_work, 2);
    touch(dbFile(dir2));
    EXPECT_EQ(DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(m_work), dir2);

    DatabaseFileLocker locker(m_work, nullptr);
    const QString dir1 = CacheFolder::composeDatabaseDirPath(m_work, 1);
    EXPECT_EQ(locker.obtainDataBaseFilePathName(), dbFile(dir1));
    EXPECT_TRUE(QFileInfo(dir1).isDir());
    EXPECT_TRUE(QFileInfo(dbFile(dir2)).isFile());
}

TEST_F(CacheFolderTest, keysSharingAFolderNameGetFoldersOfTheirOwn)
{
    // Both keys give "p_x_y@h_1": "p_x" with "y" and "p" with "x_y" join to the same text.
    const DatabaseKey px(QStringLiteral("p_x"), QStringLiteral("y"), QStringLiteral("h"), 1);
    const DatabaseKey p(QStringLiteral("p"), QStringLiteral("x_y"), QStringLiteral("h"), 1);
    // The rest of the test means nothing unless the names are equal, so it stops here otherwise.
    ASSERT_EQ(px.toDatabaseDirName(), p.toDatabaseDirName());
    const QString dir1 = CacheFolder::composeDatabaseDirPath(px, 1);
    const QString dir2 = CacheFolder::composeDatabaseDirPath(px, 2);

    QString pxFile;
    {
        // The scope ends the lock but leaves the key file, so from here on the key file alone
        // keeps folder 1 from the other key.
        DatabaseFileLocker locker(px, nullptr);
        pxFile = locker.obtainDataBaseFilePathName();
        EXPECT_EQ(pxFile, dbFile(dir1));
    }
    // Folder 1 is free but belongs to the other key.
    EXPECT_TRUE(DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(p).isNull());
    {
        // This locker does get the lock of folder 1, reads the other key there, releases the lock
        // and goes on to create folder 2.
        DatabaseFileLocker locker(p, nullptr);
        EXPECT_EQ(locker.obtainDataBaseFilePathName(), dbFile(dir2));
        EXPECT_FALSE(QFileInfo::exists(lockFile(dir1))) << "the other key's folder is left unlocked";
    }
    // Both keep their folders, in either order.
    EXPECT_EQ(DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(p), dir2);
    EXPECT_EQ(DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(px), dir1);
    // The lockers now come in the reverse order, and both stay alive to the end, so neither result
    // depends on who comes first.
    DatabaseFileLocker pAgain(p, nullptr);
    EXPECT_EQ(pAgain.obtainDataBaseFilePathName(), dbFile(dir2));
    DatabaseFileLocker pxAgain(px, nullptr);
    EXPECT_EQ(pxAgain.obtainDataBaseFilePathName(), dbFile(dir1));
}

// A missing key file and an unreadable one must not be treated alike: folder 1 has none and is
// taken, folder 2 has one that does not parse and is passed over although nobody locks it.
TEST_F(CacheFolderTest, folderWithoutKeyFileIsAdoptedAndOneWithAnUnreadableKeyIsNot)
{
    const QString dir1 = CacheFolder::createDatabaseDir(m_work, 1);
    touch(dbFile(dir1)); // a folder made before key files existed
    const QString dir2 = CacheFolder::createDatabaseDir(m_work, 2);
    touch(CacheFolder::keyFilePathName(dir2)); // "x": no key

    EXPECT_EQ(DatabaseFileLocker::findFirstExistingUnlockedDatabaseDir(m_work), dir1);
    {
        DatabaseFileLocker locker(m_work, nullptr);
        EXPECT_EQ(locker.obtainDataBaseFilePathName(), dbFile(dir1));
        // Shows that taking the folder also wrote the key, so that from now on it belongs to
        // m_work.
        QFile keyFile(CacheFolder::keyFilePathName(dir1));
        ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
        DatabaseKey stored;
        ASSERT_TRUE(DatabaseKey::fromKeyFileContent(keyFile.readAll(), &stored));
        EXPECT_EQ(stored, m_work);

        // Folder 1 held: folder 2's unreadable key keeps it from being used.
        DatabaseFileLocker second(m_work, nullptr);
        EXPECT_EQ(second.obtainDataBaseFilePathName(), dbFile(CacheFolder::composeDatabaseDirPath(m_work, 3)));
    }
}

TEST_F(CacheFolderTest, failuresLeaveTheProfileClosedWithTheirMessages)
{
    // A name longer than a file name may be.
    const DatabaseKey tooLong(QString(300, QLatin1Char('a')), QStringLiteral("u"), QStringLiteral("h"), 1);
    {
        // Captures the messages of this block separately from those of the second part below.
        testkit::LogCapture log;
        DatabaseFileLocker locker(tooLong, nullptr);
        EXPECT_TRUE(locker.obtainDataBaseFilePathName().isNull());
        EXPECT_FALSE(locker.isLocked());
        // Two messages are expected: CacheFolder's names the path after a colon, and the locker's
        // own ends with a full stop, so neither check can be met by the other message.
        EXPECT_TRUE(log.contains(QStringLiteral("Cannot create cache directory: \"%1\".")
                                     .arg(CacheFolder::composeDatabaseDirPath(tooLong, 1))));
        EXPECT_TRUE(log.contains(QStringLiteral("Cannot create cache directory.")));
    }
    // Every one of the 50 folders held.
    QList<std::shared_ptr<QLockFile>> held;
    // Makes and locks the folders up to the highest number the locker tries. The list keeps the
    // lock objects alive, and shared pointers let it hold a type that cannot be copied.
    for (int n = 1; n <= 50; ++n) {
        held.append(std::make_shared<QLockFile>(lockFile(CacheFolder::createDatabaseDir(m_work, n))));
        ASSERT_TRUE(held.last()->tryLock(0));
    }
    testkit::LogCapture log;
    DatabaseFileLocker locker(m_work, nullptr);
    EXPECT_TRUE(locker.obtainDataBaseFilePathName().isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot obtain database lock.")));
    // The search for a folder ends at 50 and does not create one more.
    EXPECT_FALSE(QFileInfo::exists(CacheFolder::composeDatabaseDirPath(m_work, 51)));
}

// Lets the tests step through the deleter's retries by advancing m_clock, without waiting for real
// time to pass.
class DataBaseDirDeleterTest : public CacheFolderTest
{
protected:
    testkit::ManualGreenTimerClock m_clock;
};

TEST_F(DataBaseDirDeleterTest, removesTheFolderAtOnceAndEnds)
{
    const QString dir = CacheFolder::createDatabaseDir(m_work, 1);
    // A file in a sub-folder checks that the removal goes down into the tree.
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/sub")));
    touch(dir + QStringLiteral("/sub/file"));
    touch(dbFile(dir));

    testkit::LogCapture log;
    // The QPointer turns null when the deleter has destroyed itself, which is how the test sees
    // its end.
    QPointer<DataBaseDirDeleter> deleter = new DataBaseDirDeleter(dir);
    deleter->start();
    // Checked with no clock step in between: start() makes the first attempt itself.
    EXPECT_FALSE(QFileInfo::exists(dir));
    // deleteLater() takes effect only when the event loop runs, so the end has to be waited for.
    EXPECT_TRUE(testkit::waitUntil([&] { return deleter.isNull(); }));
    EXPECT_TRUE(QFileInfo(root()).isDir()) << "only the one folder goes";
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
}

TEST_F(DataBaseDirDeleterTest, aMissingFolderEndsTheDeleterSilently)
{
    testkit::LogCapture log;
    QPointer<DataBaseDirDeleter> deleter = new DataBaseDirDeleter(root() + QStringLiteral("/none"));
    deleter->start();
    // The first start has already asked for deletion, but the object lives until the event loop
    // runs. The second call finds m_timer set and returns.
    deleter->start();
    EXPECT_EQ(deleter->findChildren<QObject *>().size(), 1) << "one timer for two starts";
    EXPECT_TRUE(testkit::waitUntil([&] { return deleter.isNull(); }));
    EXPECT_TRUE(log.messages().isEmpty());
}

// A file that nobody may remove: a read-only sub-folder for users, the immutable flag
// for root (who ignores permissions). Undone on destruction.
class UndeletableFile
{
public:
    // Afterwards isHeld() tells whether the protection took effect; it stays false when the file
    // could not be made or the mode or flag could not be set.
    explicit UndeletableFile(const QString &dir)
        : m_subDir(dir + QStringLiteral("/held"))
    {
        QDir().mkpath(m_subDir);
        QFile f(m_subDir + QStringLiteral("/file"));
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.close();
        // Removing a file needs write permission on its folder, so the mode of the sub-folder is
        // changed and not that of the file.
        if (::geteuid() != 0)
            m_isHeld = QFile::setPermissions(m_subDir, QFile::ReadOwner | QFile::ExeOwner);
        else
            m_isHeld = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), f.fileName()}) == 0;
    }
    // Without this the folder could not be cleared away after the test. The object is a local of
    // the test body, so this runs before the fixture's members are destroyed.
    ~UndeletableFile()
    {
        if (::geteuid() != 0)
            QFile::setPermissions(m_subDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        else
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_subDir + QStringLiteral("/file")});
    }
    bool isHeld() const { return m_isHeld; }

private:
    QString m_subDir;
    bool m_isHeld = false;
};

TEST_F(DataBaseDirDeleterTest, aFolderThatCannotGoIsTriedTwelveTimesAndLeft)
{
    const QString dir = CacheFolder::createDatabaseDir(m_work, 1);
    touch(dbFile(dir));
    UndeletableFile held(dir);
    // A file system or a container may refuse the immutable flag; the test is then skipped instead
    // of failing.
    if (!held.isHeld())
        GTEST_SKIP() << "no way to hold a file against removal here";

    testkit::LogCapture log;
    QPointer<DataBaseDirDeleter> deleter = new DataBaseDirDeleter(dir);
    deleter->start();
    // The database file lies beside the held sub-folder and goes, although the removal as a whole
    // fails.
    EXPECT_FALSE(QFileInfo::exists(dbFile(dir))) << "the first attempt removes what it can";
    // Ten more attempts pass quietly, the twelfth gives up.
    for (int attempt = 2; attempt <= 11; ++attempt) {
        // One interval brings one timer call and so one attempt; the first was made by start().
        m_clock.advance(DataBaseDirDeleter::kIntervalMs);
        ASSERT_FALSE(deleter.isNull()) << attempt;
    }
    // Eleven attempts are done, and the last compared 10 with the limit of 10, so nothing has been
    // reported yet.
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    // The twelfth attempt compares 11 with 10, reports the folder and ends the deleter.
    m_clock.advance(DataBaseDirDeleter::kIntervalMs);
    EXPECT_TRUE(testkit::waitUntil([&] { return deleter.isNull(); }));
    // Comparing the whole list also shows that the failure is reported once and not at each
    // attempt.
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Cannot remove directory: %1").arg(dir)});
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

} // namespace
