// Where downloads go: media into the profile's media cache, the rest into the configured
// download folder, taken names numbered, names from other users kept inside the folder.
#include "AttachmentEngine.h"
#include "Engine.h"

#include "AttachmentDownloadLocator.h"
#include "Model.h"
#include "ViewContext.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/LogCapture.h"
#include "testkit/SharedFilesFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The tests look at Bob's profile, whose download folder is bobDownloads; Alice's serves as the
// second profile where paths must differ.
class AttachmentDownloadLocatorTest : public testkit::SharedFilesFixture
{
protected:
    // Looks the attachment up by its id, so a test has to store it in Bob's profile first; an
    // unknown id gives an empty path.
    QString pathFor(qint64 attachmentId) const
    {
        return AttachmentDownloadLocator::availableAttachmentFilePathName(attachmentId, bob->viewContext());
    }

    QString databaseFolder(const testkit::ClientProfile &client) const
    {
        return QFileInfo(client.databaseFilePath()).path();
    }
};

TEST_F(AttachmentDownloadLocatorTest, MediaGoesToTheMediaCacheEverythingElseToTheDownloadFolder)
{
    struct Case
    {
        const char *fileName;
        bool isMedia;
    };
    // The extension decides, without regard to case: "picture.PNG" is media. Names with an unknown
    // extension or none count as other files.
    const Case cases[] = {
        {"photo.jpg", true},   {"picture.PNG", true},     {"song.mp3", true},  {"film.mp4", true},
        {"clip.webm", true},   {"report.pdf", false},     {"archive.tar.gz", false},
        {"notes", false},      {"data.qqqzzzunknown", false},
    };
    qint64 id = 700000;
    for (const Case &c : cases) {
        // A new id for each case keeps the stored attachments apart.
        ++id;
        const Attachment attachment = testkit::storeLocalAttachment(*bob, general, id, QString::fromUtf8(c.fileName), 10);
        ASSERT_FALSE(attachment.isNull()) << c.fileName;
        EXPECT_EQ(AttachmentDownloadLocator::isMediaFileType(attachment), c.isMedia) << c.fileName;
        const QString folder = c.isMedia ? AttachmentDownloadLocator::inMediaCacheDir(id, bob->viewContext())
                                         : bobDownloads.path();
        // The names all differ, so each must come back without a number.
        EXPECT_EQ(pathFor(id), folder + QLatin1Char('/') + QString::fromUtf8(c.fileName)) << c.fileName;
    }
    EXPECT_EQ(AttachmentDownloadLocator::inDownloadsDir(bob->viewContext()), bobDownloads.path());
}

TEST_F(AttachmentDownloadLocatorTest, MediaCacheFolderFollowsTheIdHashAndTheProfile)
{
    // Qt's 64-bit integer hash with seed 0: id 1 gives 0x4179b061e0c0e0d0, whose two lowest
    // bytes are d0 and e0; id 1000 gives ...8caf.
    EXPECT_EQ(AttachmentDownloadLocator::inMediaCacheDir(1, bob->viewContext()),
              databaseFolder(*bob) + QStringLiteral("/mediacache/d0/e0"));
    // The low byte names the outer folder: 8caf becomes af/8c, not 8c/af.
    EXPECT_EQ(AttachmentDownloadLocator::inMediaCacheDir(1000, bob->viewContext()),
              databaseFolder(*bob) + QStringLiteral("/mediacache/af/8c"));
    // The same id in another profile lands beside that profile's database.
    EXPECT_NE(AttachmentDownloadLocator::inMediaCacheDir(1, alice->viewContext()),
              AttachmentDownloadLocator::inMediaCacheDir(1, bob->viewContext()));
    // The inequality alone would also hold for a folder outside Alice's profile, so the prefix is
    // checked too.
    EXPECT_TRUE(AttachmentDownloadLocator::inMediaCacheDir(1, alice->viewContext()).startsWith(databaseFolder(*alice)));
}

TEST_F(AttachmentDownloadLocatorTest, TakenNamesGetTheNextFreeNumber)
{
    struct Case
    {
        QStringList taken;
        QString name;
        QString expected;
    };
    // The number goes before the first dot, so "my.notes.txt" becomes "my(1).notes.txt", and a
    // name without a dot gains one at its end. Only a number right before that dot is counted up:
    // "photo(3)" becomes "photo(4)", but "a(2)b" starts at (1). Counting passes the 32-bit limit,
    // from 2147483647 to 2147483648, while the eleven digits of 99999999999 are kept as part of
    // the name and get a (1) of their own.
    const QList<Case> cases = {
        {{}, "report.pdf", "report.pdf"},
        {{"report.pdf"}, "report.pdf", "report(1).pdf"},
        {{"report.pdf", "report(1).pdf"}, "report.pdf", "report(2).pdf"},
        {{"photo(3).jpg"}, "photo(3).jpg", "photo(4).jpg"},
        {{"my.notes.txt"}, "my.notes.txt", "my(1).notes.txt"},
        {{"README"}, "README", "README(1)."},
        {{"README", "README(1)."}, "README", "README(2)."},
        {{"a(2)b.txt"}, "a(2)b.txt", "a(2)b(1).txt"},
        {{"x(2147483647).txt"}, "x(2147483647).txt", "x(2147483648).txt"},
        {{"x(99999999999).txt"}, "x(99999999999).txt", "x(99999999999)(1).txt"},
    };
    for (const Case &c : cases) {
        // A new folder for each case, so that files of earlier cases don't count as taken.
        QTemporaryDir dir;
        for (const QString &name : c.taken) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
        EXPECT_EQ(AttachmentDownloadLocator::incrementFileNumberIfFileExists(dir.filePath(c.name)),
                  dir.filePath(c.expected))
            << c.name.toStdString();
    }
    // A folder of that name is taken too.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("report.pdf")));
    EXPECT_EQ(AttachmentDownloadLocator::incrementFileNumberIfFileExists(dir.filePath(QStringLiteral("report.pdf"))),
              dir.filePath(QStringLiteral("report(1).pdf")));
}

TEST_F(AttachmentDownloadLocatorTest, NamesFromOtherUsersStayInsideTheFolder)
{
    struct Case
    {
        QString name;
        QString expectedFileName;
    };
    // Slashes, backslashes, control characters and the right-to-left override each become one
    // underscore. The dots of "../x" may stay, since without a separator they no longer lead to a
    // parent folder. An empty name, "." and ".." have nothing usable and become "download"; the
    // three can share that name because asking for a path doesn't take it.
    const QList<Case> cases = {
        {"../x", ".._x"},
        {"a/b", "a_b"},
        {"", "download"},
        {"..", "download"},
        {".", "download"},
        {"/etc/passwd", "_etc_passwd"},
        {"..\\..\\evil.pdf", ".._.._evil.pdf"},
        {QStringLiteral("bad\x01na\nme\x7f.pdf"), "bad_na_me_.pdf"},
        {QStringLiteral("\u202Efdp.exe"), "_fdp.exe"},
    };
    const QString downloads = QDir(bobDownloads.path()).absolutePath();
    qint64 id = 710000;
    for (const Case &c : cases) {
        ++id;
        ASSERT_FALSE(testkit::storeLocalAttachment(*bob, general, id, c.name, 10).isNull()) << c.name.toStdString();
        const QString path = pathFor(id);
        // Folder and file name are checked separately: a separator left in the name would move the
        // file to another folder and fail the first check.
        EXPECT_EQ(QFileInfo(path).absolutePath(), downloads) << c.name.toStdString();
        EXPECT_EQ(QFileInfo(path).fileName(), c.expectedFileName) << c.name.toStdString();
    }

    // Numbering works on the cleaned name.
    QFile taken(bobDownloads.filePath(QStringLiteral("a_b")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // Id 710002 belongs to the second case above, "a/b", so this line depends on the order of the
    // cases. The cleaned name "a_b" has no dot, hence the one after the number.
    EXPECT_EQ(pathFor(710002), bobDownloads.filePath(QStringLiteral("a_b(1).")));

    // A hostile media name stays inside its media cache folder.
    ASSERT_FALSE(testkit::storeLocalAttachment(*bob, general, 720001, QStringLiteral("../../x.png"), 10).isNull());
    // The .png extension sends this one to the media cache, where the same cleaning has to apply.
    EXPECT_EQ(pathFor(720001),
              AttachmentDownloadLocator::inMediaCacheDir(720001, bob->viewContext()) + QStringLiteral("/.._.._x.png"));
}

TEST_F(AttachmentDownloadLocatorTest, UnknownAttachmentHasNoPath)
{
    // Must exist before the lookup to catch the message it logs.
    testkit::LogCapture log;
    EXPECT_TRUE(pathFor(799999).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Attachment not found by attachmentId=799999.")));
}

} // namespace
