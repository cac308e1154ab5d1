// The thumbnail cache of one profile against the real server: each source in turn, the
// automatic download of small media, density keys, deletion, failures retried after the
// next login, and server answers that carry no usable picture.
#include "AttachmentEngine.h"
#include "Engine.h"
#include "TestImages.h"

#include "AttachmentDownloadLocator.h"
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentThumbnailCache.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "ViewContext.h"
#include "core/NetworkMessageType.h"
#include "dpi/DpiInfo.h"
#include "impl/AttachmentThumbnailCacheImpl.h"
#include "impl/AttachmentThumbnailFetcher.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/SharedFilesFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using attachment_thumbnail_cache_impl::AttachmentThumbnailCacheImpl;
using attachment_thumbnail_cache_impl::AttachmentThumbnailCacheItemKey;
using attachment_thumbnail_cache_impl::AttachmentThumbnailFetcher;
using attachment_thumbnail_cache_impl::FetchingState;
using client_server_protocol::NetworkMessageType;

namespace {

// Default of the helpers below. At this density one pixel counts as one dip, so the 400 dip bound
// is also 400 pixels.
const DpiInfo normalDpi;
// The ratio of 2.0 ends up as the devicePixelRatio of the returned picture, and size bounds then
// apply to half the pixel count: 600 pixels are 300 dip.
const DpiInfo doubleDpi(96, 96, 2.0);

// A fatal assertion leaves only this function, so a caller runs on after a failed write, though
// the test is already marked as failed. Truncating matters when a longer thumbnail is replaced by
// shorter bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that is missing or cannot be opened reads as empty, which lets waits compare the content
// directly before the file exists. An empty result therefore does not prove that the file is
// there.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Alice supplies the attachments and bob's cache is the one under test. The helpers look at it
// from three sides: the cache's own items, the thumbnail file in bob's profile, and the requests
// counted by the server.
class AttachmentThumbnailCacheTest : public testkit::SharedFilesFixture
{
protected:
    void SetUp() override
    {
        SharedFilesFixture::SetUp();
        // A fatal failure in the base set-up returns only from that function. Without this check
        // the next lines would use a bob who may not exist.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        // The cast opens up items(), the expiry timer and the fetcher's success handler, which the
        // tests use directly. It is unchecked, so it holds only as long as instance() returns this
        // implementation.
        cache = static_cast<AttachmentThumbnailCacheImpl *>(AttachmentThumbnailCache::instance(bob->viewContext()));
    }

    // A file of alice's, uploaded into General and seen by bob.
    Attachment share(const QString &fileName, const QByteArray &content)
    {
        const QString path = files.filePath(fileName);
        writeFile(path, content);
        // The message comes first because the upload needs its id. Any failure on the way gives a
        // null attachment, which the tests must check before they use the id.
        const qint64 messageId = testkit::postTextMessage(*alice, general, QStringLiteral("files ") + fileName, *bob);
        if (messageId < 0)
            return Attachment();
        const QList<Attachment> uploaded = testkit::uploadAttachments(*alice, messageId, {path}, *bob);
        return uploaded.isEmpty() ? Attachment() : uploaded.first();
    }

    // A PDF whose thumbnail on the server is the picture.
    Attachment sharePdfWithThumbnail(const QByteArray &thumbnail)
    {
        // A PDF is not downloaded for its thumbnail, unlike a small picture, so the server's
        // thumbnail is the only remote source and the request counts stay predictable.
        const Attachment pdf = share(QStringLiteral("report.pdf"), QByteArray("%PDF-1.4 test\n"));
        if (pdf.isNull() || !testkit::setAttachmentThumbnail(*alice, pdf.attachmentId(), thumbnail, *bob))
            return Attachment();
        return pdf;
    }

    FetchingState fetchingState(qint64 attachmentId, const DpiInfo &dpiInfo = normalDpi) const
    {
        // value() returns a default-made item for an unknown key, so this state alone does not
        // tell whether the item exists; hasItem() does.
        return cache->items().value(AttachmentThumbnailCacheItemKey(attachmentId, dpiInfo)).fetchingState();
    }

    bool hasItem(qint64 attachmentId, const DpiInfo &dpiInfo = normalDpi) const
    {
        return cache->items().contains(AttachmentThumbnailCacheItemKey(attachmentId, dpiInfo));
    }

    bool waitUntilFetched(qint64 attachmentId, const DpiInfo &dpiInfo = normalDpi)
    {
        return testkit::waitUntil([&] { return fetchingState(attachmentId, dpiInfo) == FetchingState::Fetched; },
                                  30000);
    }

    bool waitUntilFailed(qint64 attachmentId, const DpiInfo &dpiInfo = normalDpi)
    {
        // Polls the state because a failed fetch emits no changed signal that could be waited for.
        return testkit::waitUntil(
            [&] { return fetchingState(attachmentId, dpiInfo) == FetchingState::FetchFailed; }, 30000);
    }

    // Asks until the picture satisfies the condition.
    QImage waitForPicture(qint64 attachmentId, const DpiInfo &dpiInfo, const std::function<bool(const QImage &)> &is)
    {
        // Each round is a real request: the first starts the fetch and later ones pick up its
        // result. The condition lets the wait pass over an early picture from another source.
        // After a time-out the last picture seen is returned, null or not matching, so callers
        // still check it.
        QImage image;
        testkit::waitUntil(
            [&] {
                image = cache->attachmentThumbnail(attachmentId, dpiInfo);
                return !image.isNull() && is(image);
            },
            60000);
        return image;
    }

    QString localThumbnailFile(qint64 attachmentId) const
    {
        // Asks the fetcher for the path, so the tests follow its naming scheme; the scheme itself
        // is pinned by a test of its own.
        return AttachmentThumbnailFetcher::thumbnailFilePathName(attachmentId, bob->databaseFilePath());
    }

    QString serverThumbnailFile(qint64 attachmentId) const
    {
        // Tests remove or overwrite this file behind the server's back to decide what it answers
        // to the next thumbnail request.
        return server().dataFolder() + QStringLiteral("/attachments/%1.thumbnail").arg(attachmentId);
    }

    // Once it stays the same for a while: the controller asks for a thumbnail of its own
    // when an attachment gets one, and that request may still be on its way.
    int thumbnailRequestsOnServer()
    {
        // With 4 requests at first and 5 after 150 ms, another 150 ms must pass at 5 before 5 is
        // returned. Events are processed meanwhile, so anything already under way for bob moves on
        // too.
        int count = server().receivedMessageCount(NetworkMessageType::AttachmentThumbnailRequest);
        for (;;) {
            testkit::processEventsFor(150);
            const int now = server().receivedMessageCount(NetworkMessageType::AttachmentThumbnailRequest);
            if (now == count)
                return count;
            count = now;
        }
    }

    AttachmentDownloadTask downloadTask(qint64 attachmentId) const
    {
        return bob->engine()->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(attachmentId);
    }

    // Holds the files alice uploads from; the folder is deleted together with the fixture.
    QTemporaryDir files;
    AttachmentThumbnailCacheImpl *cache = nullptr;
};

TEST_F(AttachmentThumbnailCacheTest, ThumbnailFileIsNamedByTheLowByteAndTheId)
{
    // 259 is 256 + 3, so its low byte gives folder 03, while 4096 is a multiple of 256 and lands
    // in 00. The file name carries the full id, so ids sharing a folder do not collide.
    EXPECT_EQ(AttachmentThumbnailFetcher::thumbnailFilePathName(259, QStringLiteral("/p/db/database_v9.db")),
              QStringLiteral("/p/db/thumbnails/03/259.png"));
    EXPECT_EQ(AttachmentThumbnailFetcher::thumbnailFilePathName(4096, QStringLiteral("/p/db/database_v9.db")),
              QStringLiteral("/p/db/thumbnails/00/4096.png"));
}

TEST_F(AttachmentThumbnailCacheTest, ServerThumbnailArrivesLaterAndIsKeptOnDisk)
{
    const QByteArray red = pngBytes(Qt::red, QSize(300, 200));
    const Attachment pdf = sharePdfWithThumbnail(red);
    ASSERT_FALSE(pdf.isNull());
    // Connected before the first request, so the signal cannot be missed.
    QSignalSpy changed(cache, &AttachmentThumbnailCache::changed);
    const int requestsBefore = thumbnailRequestsOnServer();

    // The first request can only return null: it creates the item and starts the fetch, and the
    // picture follows through changed. The expiry timer runs from the moment the cache holds an
    // item.
    EXPECT_TRUE(cache->attachmentThumbnail(pdf.attachmentId(), normalDpi).isNull());
    EXPECT_TRUE(cache->isExpiryTimerActive());
    ASSERT_TRUE(testkit::waitUntil([&] { return !changed.isEmpty(); }, 30000));
    EXPECT_EQ(changed.takeFirst().at(0).toLongLong(), pdf.attachmentId());
    const QImage image = cache->attachmentThumbnail(pdf.attachmentId(), normalDpi);
    ASSERT_FALSE(image.isNull());
    // Between 100 and 400 dip already: kept at its size.
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_EQ(centerColor(image), QColor(Qt::red));
    // Exactly one more: the second call above was answered from memory.
    EXPECT_EQ(thumbnailRequestsOnServer(), requestsBefore + 1);
    // The server's bytes, as they came, in the profile folder.
    EXPECT_TRUE(testkit::waitUntil([&] { return readFile(localThumbnailFile(pdf.attachmentId())) == red; }));
    EXPECT_TRUE(localThumbnailFile(pdf.attachmentId())
                    .startsWith(QFileInfo(bob->databaseFilePath()).path() + QStringLiteral("/thumbnails/")));
}

TEST_F(AttachmentThumbnailCacheTest, LocalFileComesBeforeTheServerAndAnUnreadableOneFallsBackToIt)
{
    const QByteArray red = pngBytes(Qt::red, QSize(300, 200));
    const Attachment pdf = sharePdfWithThumbnail(red);
    ASSERT_FALSE(pdf.isNull());
    const qint64 id = pdf.attachmentId();
    // Blue on disk against red on the server makes the colour tell which source was used. The file
    // has to be in place before the first request, which is what starts the fetch.
    writeFile(localThumbnailFile(id), pngBytes(Qt::blue, QSize(300, 200)));
    const int requestsBefore = thumbnailRequestsOnServer();

    const QImage local = waitForPicture(id, normalDpi, [](const QImage &) { return true; });
    EXPECT_EQ(centerColor(local), QColor(Qt::blue));
    // An unchanged count shows that the server was not asked at all, not merely that its answer
    // lost.
    EXPECT_EQ(thumbnailRequestsOnServer(), requestsBefore);

    // At another density the same file is read again; one that does not decode sends
    // the fetch on to the server, whose bytes then replace it.
    writeFile(localThumbnailFile(id), QByteArray("not a picture"));
    const QImage fromServer = waitForPicture(id, doubleDpi, [](const QImage &) { return true; });
    EXPECT_EQ(centerColor(fromServer), QColor(Qt::red));
    // 300 x 200 pixels are 150 x 100 dip at ratio 2: within the bounds, not scaled.
    EXPECT_EQ(fromServer.devicePixelRatio(), 2.0);
    EXPECT_EQ(fromServer.size(), QSize(300, 200));
    EXPECT_EQ(thumbnailRequestsOnServer(), requestsBefore + 1);
    EXPECT_TRUE(testkit::waitUntil([&] { return readFile(localThumbnailFile(id)) == red; }));
    // The first density keeps its picture.
    EXPECT_EQ(centerColor(cache->attachmentThumbnail(id, normalDpi)), QColor(Qt::blue));
}

TEST_F(AttachmentThumbnailCacheTest, SmallMediaIsDownloadedAndItsCopyIsPreferred)
{
    // Wider than 400 pixels, so that the first density has to scale it down and the second does
    // not.
    QImage picture(600, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    const Attachment photo = share(QStringLiteral("photo.png"), png);
    ASSERT_FALSE(photo.isNull());
    const qint64 id = photo.attachmentId();
    // The server's thumbnail differs from the file, so the source shows.
    ASSERT_TRUE(testkit::setAttachmentThumbnail(*alice, id, pngBytes(Qt::green, QSize(200, 100)), *bob));
    QStringList taskEvents;
    // Declared after taskEvents and so destroyed before it, which ends the connection while the
    // list the lambda writes to still exists.
    QObject context;
    QObject::connect(bob->engine(), &Engine::engineEvent, &context, [&](const EngineEvent &event) {
        if (event.type() == EngineEventType::AttachmentDownloadTaskCreated)
            taskEvents.append(QStringLiteral("created"));
        else if (event.type() == EngineEventType::AttachmentDownloadTaskDeleted)
            taskEvents.append(QStringLiteral("deleted"));
    });

    // The green server thumbnail may be shown first while the download runs, so the wait goes on
    // until the red of the file itself appears.
    const QImage fromFile = waitForPicture(id, normalDpi, [](const QImage &i) { return centerColor(i) == Qt::red; });
    ASSERT_FALSE(fromFile.isNull());
    // 600 x 300 fitted into 400 x 400 dip.
    EXPECT_EQ(fromFile.size(), QSize(400, 200));
    EXPECT_EQ(taskEvents, QStringList{QStringLiteral("created")});
    const AttachmentDownloadTask task = downloadTask(id);
    EXPECT_EQ(task.state(), AttachmentDownloadTaskState::Completed);
    // The automatic download goes to the media cache folder, and the completed task stays behind
    // as the record of where the copy is.
    EXPECT_EQ(QFileInfo(task.filePathName()).path(),
              AttachmentDownloadLocator::inMediaCacheDir(id, bob->viewContext()));
    EXPECT_EQ(readFile(task.filePathName()), png);

    // The copy is gone: its completed task is dropped on the next fetch, and the file
    // is downloaded anew for the new density.
    ASSERT_TRUE(QFile::remove(task.filePathName()));
    taskEvents.clear();
    // The other density is a new key and so starts a fetch of its own. The first density would
    // just return the picture it holds.
    const QImage again = waitForPicture(id, doubleDpi, [](const QImage &i) { return centerColor(i) == Qt::red; });
    ASSERT_FALSE(again.isNull());
    // 600 x 300 pixels are 300 x 150 dip at ratio 2.
    EXPECT_EQ(again.size(), QSize(600, 300));
    // The order matters: the stale task has to go before a new one is created for the same
    // attachment.
    EXPECT_EQ(taskEvents, (QStringList{QStringLiteral("deleted"), QStringLiteral("created")}));
    EXPECT_EQ(downloadTask(id).state(), AttachmentDownloadTaskState::Completed);
    EXPECT_TRUE(QFileInfo(downloadTask(id).filePathName()).isFile());
}

TEST_F(AttachmentThumbnailCacheTest, OnlyReadyMediaOfAtMostEightMebibytesIsDownloadedForAThumbnail)
{
    struct Case
    {
        qint64 id;
        const char *fileName;
        qint64 fileSize;
        AttachmentState state;
        bool downloads;
    };
    // 8388608 is 8 x 1024 x 1024, the largest size still downloaded; one byte more is refused.
    // Audio counts as media here, a PDF does not, and a small picture still being uploaded is left
    // alone.
    const Case cases[] = {
        {730001, "exactly.png", 8388608, AttachmentState::ReadyForDownloadFromServerToClient, true},
        {730002, "larger.png", 8388609, AttachmentState::ReadyForDownloadFromServerToClient, false},
        {730003, "song.mp3", 1000, AttachmentState::ReadyForDownloadFromServerToClient, true},
        {730004, "report.pdf", 1000, AttachmentState::ReadyForDownloadFromServerToClient, false},
        {730005, "uploading.png", 1000, AttachmentState::UploadFromClientToServerInProgress, false},
    };
    // Collects over all cases without being cleared, which works because each case has its own id.
    QList<qint64> created;
    QObject context;
    QObject::connect(bob->engine(), &Engine::engineEvent, &context, [&](const EngineEvent &event) {
        // The type check has to come first, since the static_cast below is valid for this kind of
        // event only.
        if (event.type() == EngineEventType::AttachmentDownloadTaskCreated)
            created.append(static_cast<const AttachmentDownloadTaskCreatedEngineEvent &>(event)
                               .attachmentDownloadTask()
                               .attachmentId());
    });
    testkit::LogCapture log;
    for (const Case &c : cases) {
        ASSERT_FALSE(
            testkit::storeLocalAttachment(*bob, general, c.id, QString::fromUtf8(c.fileName), c.fileSize, c.state).isNull());
        EXPECT_TRUE(cache->attachmentThumbnail(c.id, normalDpi).isNull());
        // No thumbnail anywhere else: the fetch ends failed.
        EXPECT_TRUE(waitUntilFailed(c.id)) << c.fileName;
        // Checked only after the fetch has ended: until then a missing task could simply be one
        // that is not created yet.
        EXPECT_EQ(created.contains(c.id), c.downloads) << c.fileName;
    }
}

TEST_F(AttachmentThumbnailCacheTest, TwoDensitiesAreTwoItemsAndDeletionRemovesBoth)
{
    ASSERT_FALSE(testkit::storeLocalAttachment(*bob, general, 740001, QStringLiteral("a.pdf"), 10).isNull());
    cache->attachmentThumbnail(740001, normalDpi);
    cache->attachmentThumbnail(740001, doubleDpi);
    EXPECT_EQ(cache->items().size(), 2);
    // Both fetches must be over before the spy is set up and the attachment deleted, so that what
    // follows is caused by the deletion alone.
    ASSERT_TRUE(waitUntilFailed(740001, normalDpi) && waitUntilFailed(740001, doubleDpi));
    QSignalSpy changed(cache, &AttachmentThumbnailCache::changed);

    bob->engine()->attachmentEngine()->deleteAttachmentByAttachmentId(740001);
    // No events are processed in between: the cache drops the items while the delete call is still
    // running.
    EXPECT_TRUE(cache->items().isEmpty());
    // One signal for the attachment, although two items were removed. With the cache empty the
    // expiry timer stops as well.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toLongLong(), 740001);
    EXPECT_FALSE(cache->isExpiryTimerActive());
}

TEST_F(AttachmentThumbnailCacheTest, NarrowerPictureNeverReplacesAWiderOne)
{
    const AttachmentThumbnailCacheItemKey key(750001, normalDpi);
    QSignalSpy changed(cache, &AttachmentThumbnailCache::changed);
    const auto picture = [](const QColor &color, int width) {
        QImage image(width, 100, QImage::Format_RGB32);
        image.fill(color);
        return image;
    };
    struct Step
    {
        QColor delivered;
        int width;
        QColor kept;
    };
    // Widths decide: blue at 100 loses against red at 200, green at 200 wins because an equal
    // width replaces, and yellow at 300 wins as the wider one.
    const Step steps[] = {
        {Qt::red, 200, Qt::red},
        {Qt::blue, 100, Qt::red},
        {Qt::green, 200, Qt::green},
        {Qt::yellow, 300, Qt::yellow},
    };
    int emitted = 0;
    for (const Step &step : steps) {
        // A late success also brings back an item that is gone.
        cache->onAttachmentThumbnailFetcherSucceeded(key, picture(step.delivered, step.width));
        // The signal comes with every success, even for the blue picture that is not kept.
        EXPECT_EQ(changed.size(), ++emitted);
        EXPECT_EQ(fetchingState(750001), FetchingState::Fetched);
        EXPECT_EQ(centerColor(cache->attachmentThumbnail(750001, normalDpi)), step.kept);
    }
}

TEST_F(AttachmentThumbnailCacheTest, FailedItemsAreFetchedAgainAfterTheNextLogin)
{
    const Attachment pdf = sharePdfWithThumbnail(pngBytes(Qt::red, QSize(300, 200)));
    ASSERT_FALSE(pdf.isNull());
    const qint64 id = pdf.attachmentId();
    // Logged out before the first request, so the fetch cannot get the thumbnail that the server
    // does have.
    bob->network()->logout();
    ASSERT_TRUE(testkit::waitUntil([&] { return !bob->network()->isLoggedIn(); }));

    EXPECT_TRUE(cache->attachmentThumbnail(id, normalDpi).isNull());
    ASSERT_TRUE(waitUntilFailed(id));
    // Asking again returns what is held and starts nothing.
    EXPECT_TRUE(cache->attachmentThumbnail(id, normalDpi).isNull());
    EXPECT_EQ(fetchingState(id), FetchingState::FetchFailed);
    // Gives a fetch that was wrongly queued by the second request time to show up in the state.
    testkit::processEventsFor(100);
    EXPECT_EQ(fetchingState(id), FetchingState::FetchFailed);

    QSignalSpy changed(cache, &AttachmentThumbnailCache::changed);
    ASSERT_TRUE(bob->login());
    // At least one, because other changes after the login may signal too; the first has to be for
    // the failed item.
    ASSERT_GE(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toLongLong(), id);
    // The login only drops the failed item and reports the change. The new fetch starts when
    // somebody asks for the picture again, as the last lines do.
    EXPECT_FALSE(hasItem(id));
    EXPECT_FALSE(cache->isExpiryTimerActive());
    const QImage image = waitForPicture(id, normalDpi, [](const QImage &) { return true; });
    EXPECT_EQ(centerColor(image), QColor(Qt::red));
}

TEST_F(AttachmentThumbnailCacheTest, OnlyReadinessAndThumbnailChangesRestartAFetch)
{
    Attachment attachment = testkit::storeLocalAttachment(*bob, general, 760001, QStringLiteral("a.pdf"), 10,
                                                  AttachmentState::UploadFromClientToServerInProgress);
    ASSERT_FALSE(attachment.isNull());
    AttachmentEngine *attachments = bob->engine()->attachmentEngine();
    cache->attachmentThumbnail(760001, normalDpi);
    ASSERT_TRUE(waitUntilFailed(760001));

    struct Change
    {
        const char *what;
        std::function<void()> apply;
        bool restarts;
    };
    // The order counts, since each change builds on the one before. The rename already sets b.pdf,
    // so the next two differ in the thumbnail flag alone, and the flag restarts the fetch both
    // when it is set and when it is cleared.
    const Change changes[] = {
        {"rename", [&] { attachments->updateAttachment(testkit::withNameAndThumbnailFlag(attachment, QStringLiteral("b.pdf"), false)); },
         false},
        {"thumbnail on",
         [&] { attachments->updateAttachment(testkit::withNameAndThumbnailFlag(attachment, QStringLiteral("b.pdf"), true)); }, true},
        {"thumbnail off",
         [&] { attachments->updateAttachment(testkit::withNameAndThumbnailFlag(attachment, QStringLiteral("b.pdf"), false)); }, true},
        {"verifying", [&] {
             attachments->updateAttachmentState(760001, AttachmentState::ChecksumVerificationOnServerSideInProgress);
         },
         false},
        {"ready", [&] {
             attachments->updateAttachmentState(760001, AttachmentState::ReadyForDownloadFromServerToClient);
         },
         true},
    };
    testkit::LogCapture log;
    for (const Change &change : changes) {
        // The lambdas hold this variable by reference, so reading it anew makes each update start
        // from what the engine currently stores.
        attachment = attachments->findAttachmentByAttachmentId(760001);
        change.apply();
        // Looked at before any events are processed: a restart has to happen within the update
        // call itself. Afterwards the item must fail again, so that the next change meets the same
        // starting state.
        EXPECT_EQ(fetchingState(760001), change.restarts ? FetchingState::Fetching : FetchingState::FetchFailed)
            << change.what;
        ASSERT_TRUE(waitUntilFailed(760001)) << change.what;
    }
}

TEST_F(AttachmentThumbnailCacheTest, ServerAnswersWithoutAUsablePictureFailTheFetch)
{
    struct Case
    {
        const char *what;
        bool removeOnServer;
        QByteArray serverContent;
        bool writesLocalFile;
        const char *logged;
    };
    // An absent or empty thumbnail ends the fetch before anything is stored. The last two do
    // deliver bytes, which are written to disk as they came and fail only on decoding, hence the
    // local file.
    const Case cases[] = {
        {"refused", true, QByteArray(), false, "No thumbnail from the server"},
        {"empty", false, QByteArray(), false, "No thumbnail from the server"},
        {"claims 3.6 GB", false, pngClaimingHugeSize(), true, "allocation limit"},
        {"garbage", false, QByteArray("no picture at all"), true, "Cannot create image from imageData"},
    };
    for (const Case &c : cases) {
        // A fresh attachment for each case, with a proper thumbnail first: bob has to know of one
        // before its content on the server is swapped.
        const Attachment pdf = sharePdfWithThumbnail(pngBytes(Qt::red, QSize(300, 200)));
        ASSERT_FALSE(pdf.isNull()) << c.what;
        const qint64 id = pdf.attachmentId();
        if (c.removeOnServer)
            ASSERT_TRUE(QFile::remove(serverThumbnailFile(id))) << c.what;
        else
            writeFile(serverThumbnailFile(id), c.serverContent);
        testkit::LogCapture log;
        QSignalSpy changed(cache, &AttachmentThumbnailCache::changed);
        const int requestsBefore = thumbnailRequestsOnServer();

        EXPECT_TRUE(cache->attachmentThumbnail(id, normalDpi).isNull());
        ASSERT_TRUE(waitUntilFailed(id)) << c.what;
        // One request and no more: a useless answer is not retried by itself.
        EXPECT_EQ(thumbnailRequestsOnServer(), requestsBefore + 1) << c.what;
        EXPECT_TRUE(changed.isEmpty()) << c.what;
        EXPECT_TRUE(cache->attachmentThumbnail(id, normalDpi).isNull()) << c.what;
        // The local file may be written a little later than the failure, so its absence means
        // something only after a pause.
        testkit::processEventsFor(200);
        EXPECT_EQ(QFileInfo::exists(localThumbnailFile(id)), c.writesLocalFile) << c.what;
        // The log tells the reasons apart, which all look the same from outside: a null picture
        // and a failed item.
        EXPECT_TRUE(log.anyContains(QString::fromUtf8(c.logged))) << c.what;
    }
}

} // namespace
