/*
 * Checks that RuntimeDirectory::ensure() either points XDG_RUNTIME_DIR at a folder private to this
 * user or leaves it unset. The parameterised test puts something at the fallback path, calls
 * ensure() and examines folder, environment and log. A separate test covers a variable that is
 * already set. TMPDIR and XDG_RUNTIME_DIR are redirected before and put back afterwards; as they
 * belong to the whole process, these tests must not run side by side in threads.
 */
#include "misc/RuntimeDirectory.h"
#include "testkit/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What lies at the fallback path before the start, and whether the start takes it.
struct RuntimeCase
{
    // Also becomes the test name, so it must be unique and made of letters, digits or underscores.
    const char *what;
    // Null leaves the path empty. A false result means that the setup failed, not the code under
    // test.
    std::function<bool(const QString &path, const QString &scratch)> arrange;
    bool taken;
    bool needsRoot = false;
};

// GoogleTest finds this function by argument type; without it, a failing case would be printed as
// raw bytes.
void PrintTo(const RuntimeCase &c, std::ostream *os)
{
    *os << c.what;
}

// lstat reports on a link itself instead of its target. The mask drops the file type bits, and -1
// stands for a failed call.
int modeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

class RuntimeDirectoryTest : public ::testing::TestWithParam<RuntimeCase>
{
protected:
    void SetUp() override
    {
        // Both folders were created with the fixture object, before TMPDIR changes below.
        ASSERT_TRUE(temporary.isValid() && scratch.isValid());
        savedTemporary = qgetenv("TMPDIR");
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Runs after a failed test body too, so the redirected paths do not reach later tests.
    void TearDown() override
    {
        qputenv("TMPDIR", savedTemporary);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    QTemporaryDir temporary;
    QTemporaryDir scratch;
    QByteArray savedTemporary;
    QByteArray savedRuntime;
};

TEST_P(RuntimeDirectoryTest, TheFallbackIsAPrivateFolderOfThisUserOrNone)
{
    const RuntimeCase &c = GetParam();
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    // Depends on TMPDIR, so it has to be asked after SetUp has redirected it.
    const QString path = RuntimeDirectory::fallbackPath();
    ASSERT_EQ(QFileInfo(path).absolutePath(), temporary.path());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("runtime-")));
    if (c.arrange)
        ASSERT_TRUE(c.arrange(path, scratch.path()));

    testkit::LogCapture log;
    EXPECT_EQ(RuntimeDirectory::ensure(), c.taken);
    if (c.taken) {
        EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), path);
        EXPECT_TRUE(QFileInfo(path).isDir() && !QFileInfo(path).isSymLink());
        // Holds for the folder that started with 0755 as well: it is tightened, not refused.
        EXPECT_EQ(modeOf(path), 0700);
        // Qt takes it as it is, without a word.
        EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), path);
        EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(u'\n').toStdString();
    } else {
        EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    }
    // What a link points at is left as it was.
    const QString target = scratch.path() + QStringLiteral("/target");
    // Only the link case creates this folder. Had the change of mode followed the link, it would
    // now be 0700.
    if (QFile::exists(target))
        EXPECT_EQ(modeOf(target), 0755);
}

// mkdir filters its mode through the umask, so chmod follows to set the exact bits.
bool makeFolder(const QString &path, int mode)
{
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0
        && ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeDirectoryTest,
    ::testing::Values(
        RuntimeCase{"Missing", nullptr, true},
        RuntimeCase{"OwnFolderOpenToOthers", [](const QString &path, const QString &) { return makeFolder(path, 0755); },
                    true},
        RuntimeCase{"OwnPrivateFolder", [](const QString &path, const QString &) { return makeFolder(path, 0700); },
                    true},
        RuntimeCase{"LinkToAFolder",
                    [](const QString &path, const QString &scratch) {
                        // The target belongs to this user, yet the link is refused: what counts is
                        // the entry at the path itself.
                        const QString target = scratch + QStringLiteral("/target");
                        return makeFolder(target, 0755) && QFile::link(target, path);
                    },
                    false},
        RuntimeCase{"File",
                    [](const QString &path, const QString &) {
                        QFile file(path);
                        return file.open(QIODevice::WriteOnly);
                    },
                    false},
        RuntimeCase{"AnotherUsersFolder",
                    [](const QString &path, const QString &) {
                        // The mode is already right, so the refusal can come only from the owner.
                        return makeFolder(path, 0700) && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
                    },
                    false, true}),
    [](const ::testing::TestParamInfo<RuntimeCase> &info) { return std::string(info.param.what); });

TEST(RuntimeDirectory, ASetRuntimeFolderIsLeftAlone)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    qputenv("XDG_RUNTIME_DIR", "/run/user/4711");
    EXPECT_TRUE(RuntimeDirectory::ensure());
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), "/run/user/4711");
    // Must come before TMPDIR is restored, or it would look at a different path. No folder may be
    // created when none is needed.
    EXPECT_FALSE(QFile::exists(RuntimeDirectory::fallbackPath()));
    qputenv("TMPDIR", savedTemporary);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

} // namespace
