/*
 * Runs the DirUtil folder helpers and two StandardDirs functions against real folders on disk. The
 * fixture tests build small trees below a temporary folder, call a helper and then look at what is
 * left there. treeOf flattens a folder into a sorted list of relative names, so a whole tree,
 * hidden entries and links included, is checked in one comparison. Links that lead back up the
 * tree appear in several tests, because a helper that followed them would not end or would reach
 * into foreign folders.
 */
#include "misc/DirUtil.h"
#include "prime/StandardDirs.h"
#include "testkit/LogCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// GoogleTest creates a new fixture object per test, so m_dir is a fresh folder which its
// destructor deletes again; tests cannot see each other's files.
class DirUtilTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Creates the parent folders as needed. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    void makeFile(const QString &relative, qint64 size) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray(size, 'x')), size);
    }

    // Callers pass an absolute target, so the link resolves the same wherever it lies. The folder
    // that is to hold the link must exist already.
    void makeLink(const QString &target, const QString &relativeLink) const
    {
        ASSERT_TRUE(QFile::link(target, path(relativeLink))) << relativeLink.toStdString();
    }

    QTemporaryDir m_dir;
};

// A folder gets a trailing slash and is followed by its content: "sub" holding b.txt gives "sub/",
// "sub/b.txt". A link is listed by its bare name.
QStringList treeOf(const QString &root)
{
    QStringList entries;
    const QDir dir(root);
    // Without Hidden and System the listing would leave out dot files and broken links, and a
    // comparison could pass although such entries were there.
    const QFileInfoList list = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                 QDir::Name);
    for (const QFileInfo &info : list) {
        // isDir() follows links, so the second test is what stops the recursion on a link loop.
        if (info.isDir() && !info.isSymLink()) {
            entries << info.fileName() + QLatin1Char('/');
            for (const QString &sub : treeOf(info.absoluteFilePath()))
                entries << info.fileName() + QLatin1Char('/') + sub;
        } else {
            entries << info.fileName();
        }
    }
    return entries;
}

} // namespace

TEST_F(DirUtilTest, Mkpath)
{
    EXPECT_FALSE(DirUtil::mkpath(QString()));
    EXPECT_FALSE(DirUtil::mkpath(QStringLiteral("///")));
    EXPECT_FALSE(DirUtil::mkpath(QStringLiteral("C:\\data\\x")));  // base /C: does not exist
    EXPECT_TRUE(DirUtil::mkpath(path(QStringLiteral("a/b/c"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("a/b/c"))).isDir());
    EXPECT_TRUE(DirUtil::mkpath(path(QStringLiteral("a/b/c"))));  // already there
    // Backslashes count as separators.
    const QString windowsStyle = path(QStringLiteral("d\\e")).replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_TRUE(DirUtil::mkpath(windowsStyle));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("d/e"))).isDir());
    EXPECT_TRUE(DirUtil::mkpath(QStringLiteral("/")) == false); // slashes only
    // The path is the existing base alone, with nothing to create below it, and that counts as
    // success.
    EXPECT_TRUE(DirUtil::mkpath(QStringLiteral("/tmp")));

    // A doubled slash after the first part stays below the base: "tmp//x/y" is /tmp/x/y.
    const QString absolute = QDir(m_dir.path()).absolutePath();
    // The search starts at 1 to skip the leading slash. For "/tmp/abc" it finds 4, and the text
    // built next is "tmp//abc/g/h", without a slash in front.
    const qsizetype firstSlash = absolute.indexOf(QLatin1Char('/'), 1);
    ASSERT_GT(firstSlash, 0);
    const QString doubled = absolute.mid(1, firstSlash - 1) + QLatin1Char('/') + absolute.mid(firstSlash)
        + QStringLiteral("/g/h");
    ASSERT_TRUE(doubled.contains(QStringLiteral("//")));
    EXPECT_TRUE(DirUtil::mkpath(doubled));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("g/h"))).isDir());
    // This folder would appear if the text behind the doubled slash were taken as an absolute
    // path.
    EXPECT_FALSE(QFileInfo::exists(absolute.mid(firstSlash) + QStringLiteral("/g")));
}

TEST_F(DirUtilTest, ReposDirOutsideASourceTree)
{
    // Asks for a null string, which is stricter than an empty one.
    EXPECT_TRUE(DirUtil::reposDir().isNull());
}

TEST_F(DirUtilTest, TotalSizeCountsHiddenFilesAndIgnoresFolderLinks)
{
    makeFile(QStringLiteral("t/a"), 100);
    makeFile(QStringLiteral("t/.hidden"), 20);
    makeFile(QStringLiteral("t/sub/b"), 3);
    makeFile(QStringLiteral("t/sub/deeper/c"), 4000);
    // A loop back to the root and a link to the folder beside it: neither is followed.
    makeLink(path(QStringLiteral("t")), QStringLiteral("t/sub/loop"));
    makeLink(path(QStringLiteral("t/sub")), QStringLiteral("t/sub-link"));
    // The sum is 4123 only if hidden and nested files count once; following either link would add
    // some of them again.
    EXPECT_EQ(DirUtil::totalSizeOfAllFilesInDirectory(path(QStringLiteral("t"))), 100 + 20 + 3 + 4000);
    EXPECT_EQ(DirUtil::totalSizeOfAllFilesInDirectory(path(QStringLiteral("missing"))), 0);
}

TEST_F(DirUtilTest, CopySkipsHiddenEntriesKeepsExistingFilesAndTerminatesOnLoops)
{
    makeFile(QStringLiteral("src/a.txt"), 5);
    makeFile(QStringLiteral("src/.hidden"), 1);
    makeFile(QStringLiteral("src/sub/b.txt"), 6);
    makeFile(QStringLiteral("src/sub/deep/c.txt"), 7);
    makeLink(path(QStringLiteral("src")), QStringLiteral("src/sub/loop"));
    makeFile(QStringLiteral("dst/a.txt"), 1); // not overwritten

    DirUtil::copy(path(QStringLiteral("src")), path(QStringLiteral("dst")));
    EXPECT_EQ(treeOf(path(QStringLiteral("dst"))),
              QStringList({QStringLiteral("a.txt"), QStringLiteral("sub/"), QStringLiteral("sub/b.txt"),
                           QStringLiteral("sub/deep/"), QStringLiteral("sub/deep/c.txt")}));
    // The source file has 5 bytes, so a size of 1 shows that the existing file was kept.
    EXPECT_EQ(QFileInfo(path(QStringLiteral("dst/a.txt"))).size(), 1);
    EXPECT_EQ(QFileInfo(path(QStringLiteral("dst/sub/deep/c.txt"))).size(), 7);

    // A missing source does nothing, not even create the destination.
    DirUtil::copy(path(QStringLiteral("none")), path(QStringLiteral("dst2")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("dst2"))));
}

TEST_F(DirUtilTest, CopyIntoItsOwnSubfolderTerminates)
{
    makeFile(QStringLiteral("src/a.txt"), 5);
    makeFile(QStringLiteral("src/sub/b.txt"), 6);
    // The destination lies below a folder that is being copied. A walk that took in its own output
    // would never end, so the expected tree has no sub/backup inside the backup.
    DirUtil::copy(path(QStringLiteral("src")), path(QStringLiteral("src/sub/backup")));
    EXPECT_EQ(treeOf(path(QStringLiteral("src/sub/backup"))),
              QStringList({QStringLiteral("a.txt"), QStringLiteral("sub/"), QStringLiteral("sub/b.txt")}));
}

TEST_F(DirUtilTest, DeleteEmptyDirsRecursively)
{
    // empty1 becomes empty only once empty2 is gone, so removal has to work from the inside out.
    QDir().mkpath(path(QStringLiteral("r/empty1/empty2")));
    QDir().mkpath(path(QStringLiteral("r/keep/empty3")));
    makeFile(QStringLiteral("r/keep/file"), 1);
    QDir().mkpath(path(QStringLiteral("r/hiddenonly")));
    // A hidden file is enough to keep its folder.
    makeFile(QStringLiteral("r/hiddenonly/.h"), 1);
    QDir().mkpath(path(QStringLiteral("outside/empty")));
    makeLink(path(QStringLiteral("outside")), QStringLiteral("r/link"));
    makeLink(path(QStringLiteral("r")), QStringLiteral("r/keep/loop"));

    DirUtil::deleteEmptyDirsRecursively(QDir(path(QStringLiteral("r"))));
    // keep loses empty3 but stays, as it still holds a file and a link; links count as content and
    // survive.
    EXPECT_EQ(treeOf(path(QStringLiteral("r"))),
              QStringList({QStringLiteral("hiddenonly/"), QStringLiteral("hiddenonly/.h"), QStringLiteral("keep/"),
                           QStringLiteral("keep/file"), QStringLiteral("keep/loop"), QStringLiteral("link")}));
    // Nothing behind a link is touched.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("outside/empty"))).isDir());

    // A tree of empty folders disappears entirely, the given folder included.
    QDir().mkpath(path(QStringLiteral("gone/a/b")));
    DirUtil::deleteEmptyDirsRecursively(QDir(path(QStringLiteral("gone"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("gone"))));
}

TEST(StandardDirsTest, ResourcesDirAndEnsureDir)
{
    // The test binary lies neither in /usr/bin nor below /GeneratedFiles/.
    EXPECT_EQ(StandardDirs::resourcesDir().absolutePath(),
              QDir::homePath() + QStringLiteral("/.") + QCoreApplication::applicationName());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The path is cleaned before use: "x/.." cancels out although x does not exist, and the
    // doubled and trailing slashes vanish, which leaves y/z. The second argument is the folder
    // returned on failure.
    const QDir made = StandardDirs::ensureDir(dir.path() + QStringLiteral("/x/../y//z/"), QDir(dir.path()));
    EXPECT_EQ(made.absolutePath(), dir.path() + QStringLiteral("/y/z"));
    EXPECT_TRUE(made.exists());

    // A path below a regular file cannot be created.
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    testkit::LogCapture log;
    // The failure shows in the log and in the returned fallback, so a caller gets an existing
    // folder here too.
    const QDir fallback = StandardDirs::ensureDir(dir.filePath(QStringLiteral("file/sub")), QDir(dir.path()));
    EXPECT_EQ(fallback.absolutePath(), dir.path());
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot create directory: \"%1\".").arg(dir.filePath(QStringLiteral("file/sub")))));
}
