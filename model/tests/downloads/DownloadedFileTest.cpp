// The downloaded file's checks, and the names of download targets.
#include "attachments/download/DefaultDownloadedFile.h"
#include "attachments/download/DownloadTargetName.h"

#include "testkit/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives DefaultDownloadedFile against real files in a temporary directory and checks how
// DownloadTargetName turns names into usable ones. Data goes in through append with an explicit
// offset, and bytesWritten tells which offset is accepted next. Reaching the attachment's full
// size turns the partial file into the target, while a partial file left behind lets a new object
// carry on. Refused appends are recognised by their false result and, in the first test, by the
// captured log text.
Attachment attachmentOfSize(qint64 fileSize)
{
    return Attachment(7, 10, 5, AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("a.bin"), fileSize,
                      QByteArray(), AttachmentProperties(), 1000, 1000);
}

TEST(DownloadedFileTest, ChunksInOrderBecomeTheTarget)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("sub/a.bin"));
    DefaultDownloadedFile file(attachmentOfSize(10), target, nullptr);
    EXPECT_EQ(file.bytesWritten(), 0);
    testkit::LogCapture log;
    // The range 8 + 4 = 12 passes the size of 10. Offset 8 is out of sequence too, but the size
    // message is the one expected.
    EXPECT_FALSE(file.append(8, "abcd"));
    EXPECT_TRUE(log.contains(QStringLiteral("Attempt to write past file max size.")));
    EXPECT_TRUE(file.append(0, "0123"));
    // The range 6 + 2 = 8 fits into 10, so only the sequence rule can refuse it: 4 bytes are
    // written and the next offset must be 4.
    EXPECT_FALSE(file.append(6, "67"));
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid file data sequence.")));
    EXPECT_EQ(file.bytesWritten(), 4);
    // 4 + 6 = 10 completes the file, so the target must exist without a call to finalize, inside a
    // "sub" directory the test never creates.
    EXPECT_TRUE(file.append(4, "456789"));
    QFile result(target);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), QByteArray("0123456789"));
    EXPECT_FALSE(QFile::exists(file.partiallyDownloadedFilePathName()));
}

TEST(DownloadedFileTest, APartialFileFromAnEarlierRunIsContinued)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.bin"));
    {
        // The inner scope destroys the first object before the second one opens the same target,
        // as a restart would.
        DefaultDownloadedFile first(attachmentOfSize(10), target, nullptr);
        ASSERT_TRUE(first.append(0, "0123"));
    }
    DefaultDownloadedFile second(attachmentOfSize(10), target, nullptr);
    EXPECT_EQ(second.bytesWritten(), 4);
    testkit::LogCapture log;
    // The second object already stands at 4, so starting again at 0 is refused instead of
    // overwriting.
    EXPECT_FALSE(second.append(0, "0123"));
    EXPECT_TRUE(second.append(4, "456789"));
    QFile result(target);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), QByteArray("0123456789"));
}

TEST(DownloadedFileTest, AnEmptyAttachmentCompletesOnFinalize)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("empty.bin"));
    DefaultDownloadedFile file(attachmentOfSize(0), target, nullptr);
    EXPECT_TRUE(file.isDownloadCompleted());
    // With size 0 no chunk ever arrives to trigger completion, so finalize has to produce the
    // empty target.
    EXPECT_TRUE(file.finalize());
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(QFileInfo(target).size(), 0);
}

TEST(DownloadTargetNameTest, OnlyBaseNamesAreSafe)
{
    struct Case
    {
        const char16_t *name;
        bool safe;
        const char16_t *sanitized;
    };
    const Case cases[] = {
        {u"report.pdf", true, u"report.pdf"},
        {u"..", false, u"download"},
        {u".", false, u"download"},
        {u"", false, u"download"},
        {u"../../etc/passwd", false, u".._.._etc_passwd"},
        {u"a\\b.txt", false, u"a_b.txt"},
        {u"line\nbreak.txt", false, u"line_break.txt"},
        {u"bell\u0007.txt", false, u"bell_.txt"},
        {u"\u202Etxt.exe", false, u"_txt.exe"},
        {u"...", true, u"..."},
        {u"Résumé 2024.docx", true, u"Résumé 2024.docx"},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        // In the table a safe name comes back from sanitized unchanged, and an unsafe one always
        // differs.
        EXPECT_EQ(DownloadTargetName::isSafe(name), c.safe) << name.toStdString();
        EXPECT_EQ(DownloadTargetName::sanitized(name), QString::fromUtf16(c.sanitized)) << name.toStdString();
    }
    EXPECT_EQ(DownloadTargetName::filePathName(QStringLiteral("/home/u/Downloads"), QStringLiteral("../x")),
              QStringLiteral("/home/u/Downloads/.._x"));
}

} // namespace
