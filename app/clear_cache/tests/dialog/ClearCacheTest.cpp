/*
 * Checks cache clearing on a real folder tree, first through CacheFolderDeleter alone and then
 * through the dialog. CacheTree builds the tree anew for each test in a temporary folder, with a
 * neighbour folder that must survive although a link in the cache points to it. A hidden file
 * keeps one profile folder from being removed, which gives the tests a failure they can predict.
 * The remaining tests fix the exact HTML of the lines and the silence on a folder that does not
 * exist.
 */
#include "CacheFolderDeleter.h"
#include "ClearCacheDialog.h"
#include "internationalization/TrCommon.h"

#include "testkit/EventLoopWait.h"
#include "testkit/UrlHandlerSpy.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Makes the parent folders first, so a test names only the files it needs. A failed assertion
// leaves just this helper; the caller goes on.
void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("data");
}

// A cache root with two profile folders (one holding a hidden file and a held lock),
// nested folders, a loose file and a link to a folder outside the cache.
class CacheTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.filePath(QStringLiteral("cache"));
        outside = dir.filePath(QStringLiteral("outside"));
        writeFile(root + QStringLiteral("/alice_host_1/database_v9.db"));
        writeFile(root + QStringLiteral("/alice_host_1/sub/nested/deep.bin"));
        writeFile(root + QStringLiteral("/bob_host_1/database_v9.db"));
        writeFile(root + QStringLiteral("/bob_host_1/.keep"));
        writeFile(root + QStringLiteral("/loose.txt"));
        writeFile(outside + QStringLiteral("/precious.txt"));
        writeFile(outside + QStringLiteral("/inner/also.txt"));
        // The target is an existing folder with files in it, so a deletion that followed the link
        // would be noticed by the loss of precious.txt.
        ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/link_to_outside")));
        // Holding the lock puts one more file, database_v9.lock, into alice's folder. It has to go
        // like the others for the folder to be removable.
        lock = std::make_unique<QLockFile>(root + QStringLiteral("/alice_host_1/database_v9.lock"));
        ASSERT_TRUE(lock->tryLock(0));
    }

    // Runs the deletion on the test's own thread, so the list is complete and in order of deletion
    // on return.
    QStringList run()
    {
        QStringList lines;
        CacheFolderDeleter::recursiveDelete(root, [&](const QString &line) { lines << line; });
        return lines;
    }

    QTemporaryDir dir;
    QString root;
    QString outside;
    // Declared after dir and so destroyed before it: the lock is given up before the temporary
    // folder is removed.
    std::unique_ptr<QLockFile> lock;
};

// Finds the line of a successful deletion only. The result is -1 if the path was not reported or
// its deletion failed.
qsizetype indexOfLineFor(const QStringList &lines, const QString &path)
{
    return lines.indexOf(CacheFolderDeleter::successLine(path));
}

TEST_F(CacheTree, EmptiesTheRootButKeepsHiddenFilesAndLinkTargets)
{
    const QStringList lines = run();

    EXPECT_TRUE(QFileInfo::exists(root));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/alice_host_1")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/loose.txt")));
    // exists() follows a link and would judge the target; isSymLink() looks at the entry itself.
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("/link_to_outside")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/bob_host_1/database_v9.db")));
    // The hidden file stays, and so its folder.
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/bob_host_1/.keep")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/bob_host_1")));
    // The link went as a file: what it pointed to is whole.
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/precious.txt")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/inner/also.txt")));

    // Contents come before their folder; the hidden file is not listed.
    const QString alice = root + QStringLiteral("/alice_host_1");
    const qsizetype deep = indexOfLineFor(lines, alice + QStringLiteral("/sub/nested/deep.bin"));
    const qsizetype nested = indexOfLineFor(lines, alice + QStringLiteral("/sub/nested"));
    const qsizetype sub = indexOfLineFor(lines, alice + QStringLiteral("/sub"));
    const qsizetype top = indexOfLineFor(lines, alice);
    // A path without a line has index -1, which would pass the first comparison below. With deep
    // at 0 or more, the growing chain proves that the other three were found too.
    ASSERT_GE(deep, 0);
    EXPECT_LT(deep, nested);
    EXPECT_LT(nested, sub);
    EXPECT_LT(sub, top);
    EXPECT_GE(indexOfLineFor(lines, alice + QStringLiteral("/database_v9.lock")), 0);
    EXPECT_GE(indexOfLineFor(lines, root + QStringLiteral("/link_to_outside")), 0);
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral(".keep")));
    // Removing bob_host_1 fails because .keep is still inside, and a failure line names the
    // containing folder, here the root. Nothing else directly in the root fails, hence exactly
    // one.
    EXPECT_EQ(lines.count(CacheFolderDeleter::failureLine(root)), 1);
    // Bob's file and folder, alice's five entries and folder, the loose file and the link.
    EXPECT_EQ(lines.size(), 2 + 6 + 2);
}

TEST(CacheFolderDeleterTest, LinesAsHtml)
{
    EXPECT_EQ(CacheFolderDeleter::startLine(),
              QStringLiteral("<b>Starting delete cache files from profile's folders:</b></br>"));
    EXPECT_EQ(CacheFolderDeleter::successLine(QStringLiteral("/c/a.db")),
              QStringLiteral("/c/a.db...<b><font color=#77dd77>%1</font>").arg(TrCommon::ok()));
    EXPECT_EQ(CacheFolderDeleter::failureLine(QStringLiteral("/c/p")),
              QStringLiteral("<a href=\"file:///c/p\">/c/p</a>...<b><font color=#ff6961>failed</font>"));
    // Names are outside values: escaped as text and encoded in the address.
    EXPECT_EQ(CacheFolderDeleter::successLine(QStringLiteral("/c/<i>&x")),
              QStringLiteral("/c/&lt;i&gt;&amp;x...<b><font color=#77dd77>%1</font>").arg(TrCommon::ok()));
    // One path, two encodings: the quote becomes %22 in the address and &quot; in the visible
    // text, so neither can end the attribute or open a tag.
    EXPECT_EQ(CacheFolderDeleter::failureLine(QStringLiteral("/c/\"><script>")),
              QStringLiteral("<a href=\"file:///c/%22%3E%3Cscript%3E\">/c/&quot;&gt;&lt;script&gt;</a>..."
                             "<b><font color=#ff6961>failed</font>"));
}

// The iterator over a folder that does not exist has no entries, so the callback is not called
// even once.
TEST(CacheFolderDeleterTest, MissingRootLogsNothing)
{
    QTemporaryDir dir;
    int count = 0;
    CacheFolderDeleter::recursiveDelete(dir.filePath(QStringLiteral("none")), [&](const QString &) { ++count; });
    EXPECT_EQ(count, 0);
}

TEST_F(CacheTree, DialogRunsOnceAndOpensTheFolderOfAFailure)
{
    ClearCacheDialog dialog(root);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Clearing cache"));
    EXPECT_GE(dialog.minimumWidth(), 640);
    EXPECT_GE(dialog.minimumHeight(), 480);
    QPushButton *start = nullptr;
    QPushButton *close = nullptr;
    // The buttons are private members without object names, so they are told apart by their
    // labels.
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Start"))
            start = button;
        if (button->text() == QStringLiteral("Close"))
            close = button;
    }
    ASSERT_TRUE(start && close);
    dialog.show();
    start->click();
    // The slot runs within click(), so the button is already disabled here, whether or not the
    // worker has begun.
    EXPECT_FALSE(start->isEnabled());
    // m_isRunning is cleared by a queued call, so the wait ends only if events are processed. The
    // log lines were queued earlier and are in the view by then.
    ASSERT_TRUE(testkit::waitUntil([&] { return !dialog.isRunning(); }));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(close->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/alice_host_1")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/precious.txt")));

    const QString text = dialog.findChild<QTextBrowser *>()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Starting delete cache files from profile's folders:")));
    EXPECT_TRUE(text.contains(root + QStringLiteral("/loose.txt...") + TrCommon::ok()));
    // The failure of bob_host_1 shows the root as its link text. The address behind the link is
    // not part of the plain text, so the next check looks in the HTML.
    EXPECT_TRUE(text.contains(root + QStringLiteral("...failed")));
    EXPECT_TRUE(dialog.logHtml().contains(QUrl::fromLocalFile(root).toString(QUrl::FullyEncoded)));

    // A second start does nothing.
    dialog.clearCacheFolder();
    EXPECT_FALSE(dialog.isRunning());

    testkit::UrlHandlerSpy spy(QStringLiteral("file"));
    // Emitting the signal stands for a click on the link and leads through onAnchorClicked to the
    // handler of the file scheme.
    emit dialog.findChild<QTextBrowser *>()->anchorClicked(QUrl::fromLocalFile(root));
    ASSERT_EQ(spy.urls().size(), 1);
    EXPECT_EQ(spy.urls().at(0), QUrl::fromLocalFile(root));

    // With the run over, reject no longer returns early, so the click closes the dialog.
    close->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
