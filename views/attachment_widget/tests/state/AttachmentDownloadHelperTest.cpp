// A click on a downloadable tile: open what is downloaded and intact, download anew what
// is not, into the locator's path, opening the file when done unless it is a sound; and
// never delete a file the user saved elsewhere.
#include "AttachmentDownloadLocator.h"
#include "AttachmentDownloadTaskEngine.h"
#include "Engine.h"
#include "Model.h"
#include "ViewContext.h"
#include "attachments/download/AttachmentDownloader.h"
#include "attachments/download/AttachmentDownloaderPool.h"
#include "impl/AttachmentDownloadHelper.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/SharedFilesFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using attachment_widget_impl::AttachmentDownloadHelper;

namespace {

// Creates missing parent folders, as a media cache folder may not exist yet. A failed ASSERT
// leaves only this function; the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Acts as bob, whose engine holds the download tasks and whose model holds the pool of running
// downloaders. The tests check both after a click.
class AttachmentDownloadHelperTest : public testkit::SharedFilesFixture
{
protected:
    AttachmentDownloadTaskEngine *downloads() const { return bob->engine()->attachmentDownloadTaskEngine(); }
    AttachmentDownloadTask task(qint64 id) const { return downloads()->findAttachmentDownloadTaskByAttachmentId(id); }
    AttachmentDownloader *downloader(qint64 id) const
    {
        return bob->model()->attachmentDownloaderPool()->findAttachmentDownloaderByAttachmentId(id);
    }
    // Builds a new helper for each click, so a second click can know of the first only through
    // what bob's engine, pool and disk hold.
    void click(qint64 id) { AttachmentDownloadHelper(id, bob->viewContext()).run(); }

    // The server does not know these attachments: their downloads fail in the end.
    testkit::LogCapture log;
};

// Covers the two choices made for a new download: the target folder, which is the media cache for
// the picture, film and sound and the download folder for the document, and whether the file opens
// when done.
TEST_F(AttachmentDownloadHelperTest, ClickWithoutADownloadStartsOneThatOpensTheFileUnlessItIsASound)
{
    struct Case
    {
        const char *fileName;
        bool toMediaCache;
        bool opensWhenDone;
    };
    const Case cases[] = {
        {"report.pdf", false, true},
        {"photo.png", true, true},
        {"film.mp4", true, true},
        {"song.mp3", true, false},
    };
    qint64 id = 810000;
    for (const Case &c : cases) {
        // The id is raised before use, so the cases run on attachments 810001 to 810004, each
        // without an earlier download task.
        ASSERT_FALSE(testkit::storeLocalAttachment(*bob, general, ++id, QString::fromUtf8(c.fileName), 10).isNull());
        click(id);
        const QString folder = c.toMediaCache ? AttachmentDownloadLocator::inMediaCacheDir(id, bob->viewContext())
                                              : bobDownloads.path();
        EXPECT_EQ(task(id).filePathName(), folder + QLatin1Char('/') + QString::fromUtf8(c.fileName)) << c.fileName;
        EXPECT_EQ(task(id).state(), AttachmentDownloadTaskState::Active) << c.fileName;
        ASSERT_NE(downloader(id), nullptr) << c.fileName;
        // The sound goes to the media cache like the film, yet is the one case that must not open
        // by itself.
        EXPECT_EQ(downloader(id)->m_openFileWhenCompleted, c.opensWhenDone) << c.fileName;
    }
}

// Takes one attachment through three clicks: on an intact file, on a changed one and on a missing
// one. Only the first may ask for the file to be opened, so the count of requests stays at 1 to
// the end.
TEST_F(AttachmentDownloadHelperTest, IntactDownloadOpensAndAMissingOrChangedOneDownloadsAgain)
{
    ASSERT_FALSE(testkit::storeLocalAttachment(*bob, general, 811001, QStringLiteral("report.pdf"), 10).isNull());
    const QString path = bobDownloads.filePath(QStringLiteral("report.pdf"));
    // Ten bytes, the size the attachment was stored with, so the file passes as intact.
    writeFile(path, "0123456789");
    downloads()->createAttachmentDownloadTask(AttachmentDownloadTask(811001, path, AttachmentDownloadTaskState::Completed));
    QSignalSpy openRequests(bob->viewContext(), &ViewContext::openAttachmentFileRequested);

    click(811001);
    ASSERT_EQ(openRequests.size(), 1);
    const auto opened = openRequests.at(0).at(0).value<AttachmentDownloadTask>();
    EXPECT_EQ(opened.filePathName(), path);
    EXPECT_EQ(opened.state(), AttachmentDownloadTaskState::Completed);
    EXPECT_EQ(task(811001).state(), AttachmentDownloadTaskState::Completed);

    // Changed on disk: no longer the attachment.
    writeFile(path, "01234");
    // The file now has 5 bytes where the attachment has 10, so the completed task alone is not
    // enough to open it.
    click(811001);
    EXPECT_EQ(openRequests.size(), 1);
    EXPECT_EQ(task(811001).state(), AttachmentDownloadTaskState::Active);
    // The changed file is the user's now: the new download takes the next free name.
    EXPECT_EQ(task(811001).filePathName(), bobDownloads.filePath(QStringLiteral("report(1).pdf")));
    EXPECT_TRUE(QFileInfo::exists(path));

    // Deleted by the user after a completed download: downloaded again under the same name.
    downloads()->deleteAttachmentDownloadTaskByAttachmentId(811001);
    // Lets events left from the deletion run before a task with the same id is created again.
    testkit::processEventsFor(20);
    writeFile(path, "0123456789");
    downloads()->createAttachmentDownloadTask(AttachmentDownloadTask(811001, path, AttachmentDownloadTaskState::Completed));
    ASSERT_TRUE(QFile::remove(path));
    click(811001);
    EXPECT_EQ(openRequests.size(), 1);
    // With the file gone its name is free again, so no number is added this time.
    EXPECT_EQ(task(811001).filePathName(), path);
    EXPECT_EQ(task(811001).state(), AttachmentDownloadTaskState::Active);
}

// Restarting may delete the old file only if it lies in the download folder or in the attachment's
// media cache folder. The new download goes to the download folder wherever the old file was.
TEST_F(AttachmentDownloadHelperTest, RestartRemovesOnlyFilesOfItsOwnFolders)
{
    QTemporaryDir elsewhere;
    struct Case
    {
        const char *what;
        QString path;
        bool removed;
    };
    const qint64 firstId = 812001;
    // The order matters: the media cache folder is asked for with firstId + 1, the id the loop
    // gives to the second case. The last path begins with the download folder's path as text but
    // leads out of it through "..", so comparing the start of the raw string would wrongly count
    // it as inside.
    const QList<Case> cases = {
        {"download folder", bobDownloads.filePath(QStringLiteral("old.pdf")), true},
        {"media cache", AttachmentDownloadLocator::inMediaCacheDir(firstId + 1, bob->viewContext()) + "/old.pdf", true},
        {"saved elsewhere", elsewhere.filePath(QStringLiteral("mine.pdf")), false},
        {"dots out of the folder", bobDownloads.path() + "/../" + QFileInfo(elsewhere.path()).fileName() + "/x.pdf",
         false},
    };
    qint64 id = firstId;
    for (const Case &c : cases) {
        ASSERT_FALSE(testkit::storeLocalAttachment(*bob, general, id, QStringLiteral("report.pdf"), 10).isNull());
        writeFile(c.path, "0123456789");
        downloads()->createAttachmentDownloadTask(AttachmentDownloadTask(id, c.path, AttachmentDownloadTaskState::Completed));
        // Called directly, since a click on these files of the right size would open them instead
        // of downloading again.
        AttachmentDownloadHelper(id, bob->viewContext()).restartAttachmentDownload();
        // The old files have other names than report.pdf, so the new download cannot put a file
        // back at the path checked here.
        EXPECT_EQ(QFileInfo::exists(c.path), !c.removed) << c.what;
        EXPECT_EQ(task(id).state(), AttachmentDownloadTaskState::Active) << c.what;
        EXPECT_EQ(QFileInfo(task(id).filePathName()).path(), bobDownloads.path()) << c.what;
        ++id;
    }
}

// The id was never stored, so the click must end at the lookup: no task, no downloader, just the
// logged error.
TEST_F(AttachmentDownloadHelperTest, UnknownAttachmentDownloadsNothing)
{
    click(813999);
    EXPECT_TRUE(task(813999).isNull());
    EXPECT_EQ(downloader(813999), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Attachment not found by attachmentId=813999.")));
}

} // namespace
