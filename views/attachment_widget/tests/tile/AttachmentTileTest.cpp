// Tiles of files that alice shares and bob looks at, over the real server: the view each
// kind of file gets, a download from click to open, transfers with their progress, the
// thumbnail's sizing and its animation, search matches in the name.
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentWidget.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "MediaPlayer.h"
#include "Model.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/AttachmentAudioViewMediaPlayerControlsWidget.h"
#include "impl/AttachmentAudioViewWidget.h"
#include "impl/AttachmentDataTransferInfoLabel.h"
#include "impl/AttachmentDataTransferProgressIndicator.h"
#include "impl/AttachmentInfoLabel.h"
#include "impl/AttachmentNameLabel.h"
#include "impl/AttachmentStandardPanelWidget.h"
#include "impl/AttachmentStandardViewWidget.h"
#include "impl/AttachmentStateWatcher.h"
#include "impl/AttachmentStateWidget.h"
#include "impl/AttachmentThumbnailLayoutItem.h"
#include "impl/AttachmentThumbnailWidget.h"
#include "impl/AttachmentVideoViewWidget.h"
#include "impl/AttachmentWidgetImpl.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MButton.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/MediaFiles.h"
#include "testkit/SharedFilesFixture.h"
#include "testkit/WidgetClick.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMovie>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace attachment_widget_impl;

namespace {

// Shows files shared by alice in bob's tiles and follows them through download, display, opening
// and search. The first SetUp calls shareFiles, which makes the files, uploads them on one message
// and keeps their ids in s_files for the whole suite; each test gets its own host widget. A test
// turns a file name into a tile with id() and tile(), then looks inside through viewOf and the
// state widget helpers. Much of what it checks arrives later, so it polls with waitUntil before
// comparing.
QByteArray pngBytes(const QColor &color, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A short write counts as a failure, since the written count must equal the size. An empty array
// succeeds with 0 == 0, which the empty-file test needs.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives "<missing>" and not an empty array, so a missing file is
// never taken for an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// 19 bytes with the line feed, which is the "19B" the panel has to show.
const QByteArray pdfContent("%PDF-1.4 tile test\n");

// alice's files, shared once per suite; each test's bob syncs them anew.
struct SharedFiles
{
    // Removed from disk together with the struct, at the end of the suite.
    QTemporaryDir dir;
    // Attachment ids by file name, read through id().
    QMap<QString, qint64> ids;
    // Not empty once the sharing has failed; it tells SetUp not to try again and is the message
    // each test then fails with.
    QString error;
};

class AttachmentTileTest : public testkit::SharedFilesFixture
{
protected:
    static void SetUpTestSuite()
    {
        SharedFilesFixture::SetUpTestSuite();
        // Only the empty record is made here; the first test's SetUp fills it.
        s_files = new SharedFiles();
    }

    static void TearDownTestSuite()
    {
        delete s_files;
        s_files = nullptr;
        SharedFilesFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        SharedFilesFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so it has to be
        // asked for here before alice and bob are used.
        if (HasFatalFailure())
            return;
        // Both empty means that nobody has tried yet. After a success the ids are set and after a
        // failure the error is, so the costly sharing runs once in either case.
        if (s_files->ids.isEmpty() && s_files->error.isEmpty())
            shareFiles();
        ASSERT_TRUE(s_files->error.isEmpty()) << s_files->error.toStdString();
        host = std::make_unique<QWidget>();
        host->resize(600, 900);
        // The layout installs itself on the host, which owns it; tile() adds its widgets through
        // host->layout().
        new QVBoxLayout(host.get());
        host->show();
    }

    void TearDown() override
    {
        // The tiles go with the host, before the base tears down, because they were built on the
        // view contexts of its clients.
        host.reset();
        SharedFilesFixture::TearDown();
    }

    // Reports failure through s_files->error, as it has no return value. Files are made first,
    // then uploaded, then their thumbnails are awaited, so that tests can rely on a thumbnail
    // being there.
    void shareFiles()
    {
        // Recorded as an error, so without ffmpeg the tests fail in SetUp and are not skipped.
        if (!testkit::hasFfmpeg()) {
            s_files->error = QStringLiteral("ffmpeg is missing");
            return;
        }
        const QDir dir(s_files->dir.path());
        struct Media
        {
            const char *name;
            QStringList arguments;
        };
        // The frame limit decides how the two GIFs behave: the sources would give 4 and 2 frames
        // at 2 per second, and -frames:v cuts them to 2 and 1. Two frames make an animation, one
        // makes a still picture.
        const Media media[] = {
            {"anim.gif", {"-f", "lavfi", "-i", "testsrc=size=64x64:rate=2:duration=2", "-frames:v", "2"}},
            {"still.gif", {"-f", "lavfi", "-i", "testsrc=size=64x64:rate=2:duration=1", "-frames:v", "1"}},
            {"song.mp3", {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1", "-c:a", "libmp3lame"}},
            {"clip.mp4",
             {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=1", "-c:v", "libx264", "-pix_fmt", "yuv420p"}},
        };
        QStringList paths;
        for (const Media &m : media) {
            const QString path = dir.filePath(QString::fromLatin1(m.name));
            QString error;
            if (!testkit::makeMediaFile(path, m.arguments, &error)) {
                s_files->error = QStringLiteral("ffmpeg failed for %1: %2").arg(QString::fromLatin1(m.name), error);
                return;
            }
            paths.append(path);
        }
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const QString png = dir.filePath(QStringLiteral("picture.png"));
        if (!writeFile(pdf, pdfContent) || !writeFile(png, pngBytes(Qt::red, QSize(400, 300)))) {
            s_files->error = QStringLiteral("cannot write the files");
            return;
        }
        paths << pdf << png;
        const qint64 message = testkit::postTextMessage(*alice, general, QStringLiteral("tiles"), *bob);
        // A negative id means the message was not posted. The list then stays empty and the size
        // check below reports it, as it does an upload that falls short of the six paths.
        const QList<Attachment> uploaded =
            message < 0 ? QList<Attachment>() : testkit::uploadAttachments(*alice, message, paths, *bob);
        if (uploaded.size() != paths.size()) {
            s_files->error = QStringLiteral("the upload did not arrive");
            return;
        }
        // Filled before the thumbnails are awaited, because id() reads this map in the lines
        // below.
        for (const Attachment &attachment : uploaded)
            s_files->ids.insert(attachment.fileName(), attachment.attachmentId());
        // The client makes thumbnails of pictures itself; a film gets one from its author.
        for (const char *picture : {"picture.png", "anim.gif", "still.gif"}) {
            // Waits on bob's side, as his tiles are the ones that need the thumbnail; a null
            // attachment means that it was not seen in time.
            if (testkit::waitForAttachment(*bob, id(picture), [](const Attachment &a) {
                    return a.properties().hasThumbnail();
                }).isNull()) {
                s_files->error = QStringLiteral("no thumbnail for ") + QString::fromLatin1(picture);
                return;
            }
        }
        if (!testkit::setAttachmentThumbnail(*alice, id("clip.mp4"), pngBytes(Qt::blue, QSize(160, 120)), *bob))
            s_files->error = QStringLiteral("no thumbnail for the film");
    }

    // Gives -1 for a name that was not shared, so a misspelt name finds no attachment.
    static qint64 id(const char *fileName) { return s_files->ids.value(QString::fromLatin1(fileName), -1); }

    // The host owns the tile, so the pointer is good until TearDown. The tile is built on bob's
    // view context; alice's tiles are made separately in the transfer test.
    AttachmentWidgetImpl *tile(qint64 attachmentId)
    {
        auto *created = AttachmentWidget::createImpl(attachmentId, bob->viewContext(), host.get());
        host->layout()->addWidget(created);
        created->show();
        return static_cast<AttachmentWidgetImpl *>(created);
    }

    // Null when the tile has no view or one of another type, so polled checks can test the result
    // while a tile is still changing.
    template <typename View>
    static View *viewOf(AttachmentWidgetImpl *tile)
    {
        return qobject_cast<View *>(tile->viewWidget());
    }

    static QString currentName(AttachmentStateWidget *stateWidget)
    {
        return stateWidget->currentWidget() ? stateWidget->currentWidget()->objectName() : QStringLiteral("<none>");
    }

    // Null for audio and video tiles, which have no standard view.
    static AttachmentStateWidget *panelStateWidget(AttachmentWidgetImpl *tile)
    {
        auto *standard = viewOf<AttachmentStandardViewWidget>(tile);
        return standard ? standard->panelWidget()->stateWidget() : nullptr;
    }

    // The cast is not checked at run time: the thumbnail's center widget must be an
    // AttachmentStateWidget.
    static AttachmentStateWidget *thumbnailStateWidget(AttachmentThumbnailWidget *thumbnail)
    {
        return static_cast<AttachmentStateWidget *>(thumbnail->centerWidget());
    }

    AttachmentDownloadTask downloadTask(qint64 attachmentId) const
    {
        return bob->engine()->attachmentDownloadTaskEngine()->findAttachmentDownloadTaskByAttachmentId(attachmentId);
    }

    // Static because gtest makes a new fixture object for each test, while the shared files have
    // to last for the suite.
    static SharedFiles *s_files;
    std::unique_ptr<QWidget> host;
};

SharedFiles *AttachmentTileTest::s_files = nullptr;

TEST_F(AttachmentTileTest, EachKindOfFileGetsTheViewItsTypeCallsFor)
{
    // Set up before the first tile, so the count of 0 checked below also proves that no file was
    // opened just by being shown or downloaded.
    QSignalSpy openRequests(bob->viewContext(), &ViewContext::openAttachmentFileRequested);
    // The check is called again and again until it holds, so it must cope with a tile whose view
    // or movie is not there yet.
    struct Case
    {
        const char *fileName;
        std::function<bool(AttachmentWidgetImpl *)> isShownAsExpected;
    };
    const Case cases[] = {
        // Not a picture: the panel with the download button, the name and the size.
        {"report.pdf",
         [](AttachmentWidgetImpl *t) {
             auto *view = viewOf<AttachmentStandardViewWidget>(t);
             return view && view->thumbnailWidget()->isHidden() && !view->panelWidget()->isHidden()
                 && currentName(view->panelWidget()->stateWidget()) == "download_attachment_btn"
                 && view->panelWidget()->nameLabel()->text() == "report.pdf"
                 && view->panelWidget()->infoLabel()->text() == "19B"
                 && view->panelWidget()->transferInfoLabel()->isHidden();
         }},
        // A picture: only its thumbnail; downloaded by the cache (small media), so the
        // control over it shows nothing.
        {"picture.png",
         [](AttachmentWidgetImpl *t) {
             auto *view = viewOf<AttachmentStandardViewWidget>(t);
             return view && view->isThumbnailEnabled() && !view->thumbnailWidget()->isHidden()
                 && view->panelWidget()->isHidden() && t->stateWatcher()->state() == DownloadedFromServerToClient
                 && !thumbnailStateWidget(view->thumbnailWidget())->currentWidget();
         }},
        // An animation plays in place once downloaded, under the arrow.
        {"anim.gif",
         [](AttachmentWidgetImpl *t) {
             auto *view = viewOf<AttachmentStandardViewWidget>(t);
             QMovie *movie = view ? view->thumbnailWidget()->movie() : nullptr;
             return movie && movie->state() == QMovie::Running && movie->frameCount() == 2
                 && view->thumbnailWidget()->clickWatcher()->mouseOverTargetCursor().shape() == Qt::ArrowCursor;
         }},
        // A single frame stays still and can be opened.
        {"still.gif",
         [](AttachmentWidgetImpl *t) {
             auto *view = viewOf<AttachmentStandardViewWidget>(t);
             return view && !view->thumbnailWidget()->isHidden() && !view->thumbnailWidget()->movie()
                 && t->stateWatcher()->state() == DownloadedFromServerToClient
                 && view->thumbnailWidget()->clickWatcher()->mouseOverTargetCursor().shape()
                 == Qt::PointingHandCursor;
         }},
        // A downloaded sound plays in the tile, and not by itself.
        {"song.mp3",
         [](AttachmentWidgetImpl *t) {
             auto *view = viewOf<AttachmentAudioViewWidget>(t);
             auto *controls = view ? view->findChild<AttachmentAudioViewMediaPlayerControlsWidget *>() : nullptr;
             return controls && view->player()->isPaused() && controls->nameLabel()->text() == "song.mp3"
                 && !controls->nameLabel()->isClickable();
         }},
        // A film with a server thumbnail: the picture with the round control, which opens
        // the downloaded film.
        {"clip.mp4",
         [](AttachmentWidgetImpl *t) {
             auto *view = viewOf<AttachmentVideoViewWidget>(t);
             if (!view || view->thumbnailWidget()->isHidden())
                 return false;
             auto *button = qobject_cast<MButton *>(thumbnailStateWidget(view->thumbnailWidget())->currentWidget());
             return button && button->objectName() == "open_downloaded_attachment_btn"
                 && button->icon() == Glyphs::circleStart();
         }},
    };
    for (const Case &c : cases) {
        AttachmentWidgetImpl *t = tile(id(c.fileName));
        EXPECT_EQ(t->attachmentId(), id(c.fileName));
        // Up to a minute, since several of these views appear only after a download. A failure
        // here does not stop the loop, so the other kinds are still checked.
        EXPECT_TRUE(testkit::waitUntil([&] { return c.isShownAsExpected(t); }, 60000)) << c.fileName;
    }

    // Clicks: the animation takes none, the still picture and the film's control open.
    const auto thumbnailOf = [&](const char *fileName) {
        // Finds the tiles made by the loop above again by their attachment id; the host still
        // holds them all.
        for (auto *t : host->findChildren<AttachmentWidgetImpl *>()) {
            if (t->attachmentId() == id(fileName))
                return t->findChild<AttachmentThumbnailWidget *>();
        }
        return static_cast<AttachmentThumbnailWidget *>(nullptr);
    };
    testkit::leftClick(thumbnailOf("anim.gif"));
    EXPECT_EQ(openRequests.size(), 0);
    testkit::leftClick(thumbnailOf("still.gif"));
    ASSERT_EQ(openRequests.size(), 1);
    EXPECT_EQ(openRequests.at(0).at(0).value<AttachmentDownloadTask>().attachmentId(), id("still.gif"));
    // The click goes to the button inside the control, not to the picture behind it, which is
    // clicked on its own at the end.
    testkit::leftClick(thumbnailStateWidget(thumbnailOf("clip.mp4"))->currentWidget());
    ASSERT_EQ(openRequests.size(), 2);
    EXPECT_EQ(openRequests.at(1).at(0).value<AttachmentDownloadTask>().filePathName(),
              downloadTask(id("clip.mp4")).filePathName());
    // The film's picture itself takes no clicks.
    testkit::leftClick(thumbnailOf("clip.mp4"));
    EXPECT_EQ(openRequests.size(), 2);
}

TEST_F(AttachmentTileTest, DownloadStepsThroughItsStatesAndTheDownloadedFileOpens)
{
    const qint64 pdf = id("report.pdf");
    AttachmentWidgetImpl *t = tile(pdf);
    // The connection is made after the tile exists, so the list holds only later changes; that is
    // why the first entry can be expected to be the running download.
    QList<AttachmentStateEx> states;
    QObject::connect(t->stateWatcher(), &AttachmentStateWatcher::stateChanged, t,
                     [&](AttachmentStateEx state) { states.append(state); });
    AttachmentStateWidget *control = panelStateWidget(t);
    ASSERT_NE(control, nullptr);
    // Kept to show that the click itself does not replace the button: deleting a widget while it
    // handles its own click would leave the handler working on a dead object.
    QWidget *downloadButton = control->currentWidget();
    ASSERT_EQ(currentName(control), "download_attachment_btn");

    testkit::leftClick(downloadButton);
    // Replaced on a later turn of the event loop, never inside the click.
    EXPECT_EQ(control->currentWidget(), downloadButton);
    ASSERT_TRUE(testkit::waitUntil([&] { return currentName(control) == "open_downloaded_attachment_btn"; }, 30000));
    // Only the first and the last state are fixed; how many reports come in between depends on the
    // transfer.
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.first(), DownloadFromServerToClientInProgress);
    EXPECT_EQ(states.last(), DownloadedFromServerToClient);
    EXPECT_EQ(static_cast<MButton *>(control->currentWidget())->icon(), Glyphs::paperClip());
    const QString file = bobDownloads.filePath(QStringLiteral("report.pdf"));
    EXPECT_EQ(readFile(file), pdfContent);
    auto *panel = viewOf<AttachmentStandardViewWidget>(t)->panelWidget();
    EXPECT_EQ(panel->infoLabel()->text(), QStringLiteral("19B"));
    EXPECT_TRUE(panel->transferInfoLabel()->isHidden());

    QSignalSpy openRequests(bob->viewContext(), &ViewContext::openAttachmentFileRequested);
    testkit::leftClick(control->currentWidget());
    ASSERT_EQ(openRequests.size(), 1);
    EXPECT_EQ(openRequests.at(0).at(0).value<AttachmentDownloadTask>().filePathName(), file);

    // The user deleted the file: a click on the name downloads it again.
    ASSERT_TRUE(QFile::remove(file));
    // Without this the wait below would be satisfied at once by the first download's final state.
    states.clear();
    ASSERT_TRUE(panel->nameLabel()->isClickable());
    testkit::leftClick(panel->nameLabel());
    // Still the one request from before: the click started a download and did not try to open the
    // missing file.
    EXPECT_EQ(openRequests.size(), 1);
    ASSERT_TRUE(testkit::waitUntil([&] { return states.contains(DownloadedFromServerToClient); }, 30000));
    EXPECT_TRUE(states.contains(DownloadFromServerToClientInProgress));
    EXPECT_EQ(readFile(file), pdfContent);
}

TEST_F(AttachmentTileTest, TransfersShowTheirProgressEvenForAnEmptyFile)
{
    QTemporaryDir dir;
    QByteArray big(6 * 1024 * 1024, Qt::Uninitialized);
    // The low byte of i * 31 repeats every 256 bytes, so i >> 11 is mixed in to change the pattern
    // every 2048 bytes: byte 0 is 0 and byte 2048 is 1. A 2048-byte block that is lost or swapped
    // with its neighbour then shows up in the final comparison.
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char((i * 31) ^ (i >> 11));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("big.bin")), big));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("empty.txt")), QByteArray()));
    const qint64 message = testkit::postTextMessage(*alice, general, QStringLiteral("transfers"), *bob);
    ASSERT_GT(message, 0);

    // alice's own tiles follow her uploads from the moment the attachments exist.
    struct Observed
    {
        // Stays true once set, because the ring and its meter are gone when the transfer is over
        // and the test looks.
        bool meterSeen = false;
        QStringList texts;
    };
    // Keyed by attachment, so alice's upload and bob's download of the same file add to one entry.
    // What is checked between the two therefore concerns the upload alone.
    QMap<qint64, Observed> observed;
    QList<AttachmentWidgetImpl *> aliceTiles;
    const auto follow = [&](AttachmentWidgetImpl *t) {
        auto *panel = viewOf<AttachmentStandardViewWidget>(t)->panelWidget();
        const qint64 attachmentId = t->attachmentId();
        // The panel and the id are captured by value, as they are locals of follow and the signal
        // comes after it has returned. The tile is the context object, so the connection ends with
        // it.
        QObject::connect(panel->transferInfoLabel(), &MLabel::textChanged, t, [&observed, panel, attachmentId] {
            Observed &o = observed[attachmentId];
            o.texts.append(panel->transferInfoLabel()->text());
            auto *indicator =
                qobject_cast<AttachmentDataTransferProgressIndicator *>(panel->stateWidget()->currentWidget());
            // Looked up at each text change, since the control may have replaced its ring in the
            // meantime.
            if (indicator && indicator->speedMeter())
                o.meterSeen = true;
        });
    };
    // Ends the engine connection when the test returns. It is declared after the map and the list
    // that the handler uses, so it is destroyed before them.
    QObject context;
    QObject::connect(alice->engine(), &Engine::engineEvent, &context, [&](const EngineEvent &event) {
        if (event.type() != EngineEventType::AttachmentCreated)
            return;
        // The downcast is valid only after the type check above.
        const qint64 attachmentId = static_cast<const AttachmentCreatedEngineEvent &>(event).attachment().attachmentId();
        // Created inside the event handler, so the tile is there before the upload goes on and can
        // see its progress from the beginning.
        auto *t = static_cast<AttachmentWidgetImpl *>(
            AttachmentWidget::createImpl(attachmentId, alice->viewContext(), host.get()));
        aliceTiles.append(t);
        follow(t);
    });
    const QList<Attachment> uploaded = testkit::uploadAttachments(
        *alice, message, {dir.filePath(QStringLiteral("big.bin")), dir.filePath(QStringLiteral("empty.txt"))}, *bob);
    ASSERT_EQ(uploaded.size(), 2);
    ASSERT_EQ(aliceTiles.size(), 2);
    // Relies on the attachments coming back in the order of the paths: the big file first, the
    // empty one second.
    const qint64 bigId = uploaded.at(0).attachmentId();
    const qint64 emptyId = uploaded.at(1).attachmentId();
    // The download button in alice's own tiles marks the end of her uploads; checking earlier
    // could miss the last texts.
    for (AttachmentWidgetImpl *t : aliceTiles)
        ASSERT_TRUE(testkit::waitUntil([&] { return currentName(panelStateWidget(t)) == "download_attachment_btn"; }));
    EXPECT_TRUE(observed[bigId].meterSeen);
    ASSERT_FALSE(observed[bigId].texts.isEmpty());
    EXPECT_TRUE(observed[bigId].texts.last().contains(QStringLiteral(" of "))) << observed[bigId].texts.last().toStdString();

    // bob downloads both from his tiles.
    for (const qint64 attachmentId : {bigId, emptyId}) {
        AttachmentWidgetImpl *t = tile(attachmentId);
        follow(t);
        testkit::leftClick(panelStateWidget(t)->currentWidget());
        ASSERT_TRUE(testkit::waitUntil(
            [&] { return currentName(panelStateWidget(t)) == "open_downloaded_attachment_btn"; }, 60000));
        // Sizes are counted in units of 1024: 6 * 1024 * 1024 bytes divided by 1024 * 1024 give
        // 6.00.
        EXPECT_EQ(viewOf<AttachmentStandardViewWidget>(t)->panelWidget()->infoLabel()->text(),
                  attachmentId == bigId ? QStringLiteral("6.00MB") : QStringLiteral("0B"));
    }
    EXPECT_EQ(readFile(downloadTask(bigId).filePathName()), big);
    // An absent file would read as "<missing>", so this also proves that the empty file was
    // created.
    EXPECT_EQ(readFile(downloadTask(emptyId).filePathName()), QByteArray());
    // Covers the texts of both directions. A share or speed worked out for zero bytes could divide
    // by zero and print nan or inf.
    for (const Observed &o : observed) {
        for (const QString &text : o.texts) {
            EXPECT_FALSE(text.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << text.toStdString();
        }
    }
}

TEST_F(AttachmentTileTest, ThumbnailKeepsItsAspectRatioAndNeverGrowsBeyondItsSize)
{
    AttachmentWidgetImpl *t = tile(id("picture.png"));
    // The size depends on the loaded image, so nothing is measured until it has arrived.
    ASSERT_TRUE(testkit::waitUntil([&] {
        auto *view = viewOf<AttachmentStandardViewWidget>(t);
        return view && !view->thumbnailWidget()->thumbnailImage().isNull();
    }));
    AttachmentThumbnailWidget *thumbnail = viewOf<AttachmentStandardViewWidget>(t)->thumbnailWidget();
    // A 400 x 300 dip thumbnail.
    EXPECT_EQ(thumbnail->sizeHint(), QSize(400, 300));
    // 200 is half of the full width of 400, so the height is half of 300.
    EXPECT_EQ(thumbnail->heightForWidth(200), 150);
    // Scaling up to a width of 1000 would give 750; the height stops at the picture's own 300.
    EXPECT_EQ(thumbnail->heightForWidth(1000), 300);
    EXPECT_EQ(thumbnail->minimumSizeHint(), QSize(0, 0));
    // The layout item must report the same height as the widget it wraps.
    const AttachmentThumbnailLayoutItem shown(thumbnail);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.heightForWidth(200), 150);

    // Without a picture it takes no room.
    AttachmentThumbnailWidget none(id("report.pdf"), bob->viewContext(), nullptr);
    EXPECT_EQ(none.sizeHint(), QSize(0, 0));
    const AttachmentThumbnailLayoutItem empty(&none);
    EXPECT_TRUE(empty.isEmpty());
    // The item gives an invalid size, -1 by -1, where the widget itself gives 0 by 0.
    EXPECT_EQ(empty.sizeHint(), QSize());
    EXPECT_EQ(empty.heightForWidth(200), 0);
}

TEST_F(AttachmentTileTest, HiddenAnimationPausesAndResumesWhereItStopped)
{
    AttachmentWidgetImpl *t = tile(id("anim.gif"));
    // Set inside the polled lambda and used after the wait; it is certain to be set only because
    // the assertion ends the test otherwise.
    QMovie *movie = nullptr;
    ASSERT_TRUE(testkit::waitUntil(
        [&] {
            auto *view = viewOf<AttachmentStandardViewWidget>(t);
            movie = view ? view->thumbnailWidget()->movie() : nullptr;
            return movie && movie->state() == QMovie::Running;
        },
        60000));
    // Hidden with its bubble, as when it scrolls away.
    t->hide();
    EXPECT_EQ(movie->state(), QMovie::Paused);
    // Taken after the pause, so the number can no longer move on between reading and comparing.
    const int frame = movie->currentFrameNumber();
    // The GIF has 2 frames per second, 500 ms each, so a movie that was still running would have
    // changed its frame within 700 ms.
    testkit::processEventsFor(700);
    EXPECT_EQ(movie->state(), QMovie::Paused);
    EXPECT_EQ(movie->currentFrameNumber(), frame);
    t->show();
    // Checked with no events processed since show(), so the movie must resume at once, and from
    // the frame it stopped at, not from the first.
    EXPECT_EQ(movie->state(), QMovie::Running);
    EXPECT_EQ(movie->currentFrameNumber(), frame);
}

TEST_F(AttachmentTileTest, SearchMatchesInTheNameAreHighlighted)
{
    AttachmentWidgetImpl *t = tile(id("report.pdf"));
    AttachmentNameLabel *name = viewOf<AttachmentStandardViewWidget>(t)->panelWidget()->nameLabel();
    // The search belongs to the room, so it is set on the model and the label in the tile has to
    // pick it up from there.
    TextMessageSearch *search = bob->model()->roomPool()->getOrCreateCRoom(general)->textMessageSearch();
    search->setSearchOptions(TextMessageSearchCriteria(QStringLiteral("r"), false),
                             TextMessageSearchEntityTypes({TextMessageSearchEntityType::AttachmentFileName}));
    // "report.pdf": r at 0 and at 4.
    ASSERT_TRUE(testkit::waitUntil([&] { return name->textHighlights().size() == 2; }, 30000));
    const Attachment attachment = testkit::findAttachment(*bob, id("report.pdf"));
    // The results cover the whole message, which carries all six files, and other names such as
    // "picture.png" contain an r too. The loop therefore filters by attachment before it looks at
    // the position.
    const QList<TextMessageSearchResult *> results = search->searchResultsByTextMessageId(attachment.textMessageId());
    const TextMessageSearchResult *second = nullptr;
    for (const TextMessageSearchResult *r : results) {
        // The cast holds because the search was limited to attachment file names.
        if (r->entityId() == attachment.attachmentId()
            && static_cast<const TextMessageSearchAttachmentFileNameResult *>(r)->startPosition() == 4)
            second = r;
    }
    ASSERT_NE(second, nullptr);
    search->setCurrentSearchResultIndex(search->indexOf(second));
    const MPalette *palette = MPalette::instance(name);
    // The new current match reaches the label later; two different background colors show that it
    // has.
    ASSERT_TRUE(testkit::waitUntil([&] {
        const QList<TextHighlight> h = name->textHighlights();
        return h.size() == 2 && h.at(0).textBackgroundColor() != h.at(1).textBackgroundColor();
    }));
    for (const TextHighlight &h : name->textHighlights()) {
        EXPECT_EQ(h.textLength(), 1);
        // The match at 4 was made the current one, so it takes the color for true and the match at
        // 0 the color for false.
        EXPECT_EQ(h.textBackgroundColor(), palette->highlightSearch(h.textStart() == 4)) << h.textStart();
    }
    search->reset();
    EXPECT_TRUE(testkit::waitUntil([&] { return name->textHighlights().isEmpty(); }));
}

TEST_F(AttachmentTileTest, UnknownAttachmentGivesAHiddenEmptyTile)
{
    // Starts before the tile is built, because the message is logged while it is being created.
    testkit::LogCapture log;
    // Made without a parent, so the smart pointer is its only owner.
    std::unique_ptr<AttachmentWidget> t(AttachmentWidget::createImpl(899999, bob->viewContext(), nullptr));
    EXPECT_TRUE(t->isHidden());
    EXPECT_EQ(static_cast<AttachmentWidgetImpl *>(t.get())->viewWidget(), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Attachment not found by attachmentId=899999.")));
}

} // namespace
