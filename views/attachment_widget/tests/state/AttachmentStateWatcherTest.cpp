// Where an attachment stands as its tile shows it: the engine's state, the local upload
// and download tasks and the running downloader merged, with the text of each state; and
// the media type of a file name.
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "Engine.h"
#include "ViewContext.h"
#include "impl/AttachmentStateWatcher.h"
#include "impl/Utils.h"
#include "internationalization/Tr.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/SharedFilesFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace attachment_widget_impl;

namespace {

// The single character U+2026, not three full stops; the expected texts must match it exactly.
const QString ellipsis(QChar(0x2026));

// Runs on bob's side with attachments stored straight into his engine; only the real download test
// needs alice to upload one.
class AttachmentStateWatcherTest : public testkit::SharedFilesFixture
{
protected:
    void TearDown() override
    {
        // The display language is set through a static call and would carry over into later tests,
        // which expect English texts.
        Tr::setDisplayLanguage(Tr::English);
        SharedFilesFixture::TearDown();
    }

    // By default the attachment is already on the server, the state in which the tile shows its
    // size; tests of other states pass their own.
    Attachment local(qint64 id, const QString &name, qint64 size,
                     AttachmentState state = AttachmentState::ReadyForDownloadFromServerToClient)
    {
        return testkit::storeLocalAttachment(*bob, general, id, name, size, state);
    }

    // Looks along the chain of owner, so only the first call in a test creates a watcher. A second
    // call returns that same one even for another id; a test that needs two builds the second
    // itself.
    AttachmentStateWatcher *watcherFor(qint64 id)
    {
        return AttachmentStateWatcher::findInParentChainOrCreate(&owner, id, bob->viewContext());
    }

    // Watchers take up changes only when events run, so tests wait for the state here instead of
    // reading it right after a change.
    bool waitForState(AttachmentStateWatcher *watcher, AttachmentStateEx state)
    {
        return testkit::waitUntil([&] { return watcher->state() == state; }, 30000);
    }

    AttachmentDownloadTaskEngine *downloads() const { return bob->engine()->attachmentDownloadTaskEngine(); }

    QObject owner;
};

// Without local tasks the tile's state follows the engine's one to one. Running states end in an
// ellipsis, failures in a full stop, and a file on the server shows its size.
TEST_F(AttachmentStateWatcherTest, EngineStatesBecomeTileStatesWithTheirTexts)
{
    // The two enums share value names: the qualified ones are the engine's, the plain ones the
    // tile's from attachment_widget_impl.
    struct Case
    {
        AttachmentState::Value engineState;
        AttachmentStateEx state;
        QString text;
    };
    const Case cases[] = {
        {AttachmentState::Initial, Initial, "Initial" + ellipsis},
        {AttachmentState::ChecksumCalculationOnClientSideInProgress, ChecksumCalculationOnClientSideInProgress,
         "Calculating checksum on client" + ellipsis},
        {AttachmentState::ChecksumCalculationOnClientSideFailed, ChecksumCalculationOnClientSideFailed,
         "Checksum calculation on client side failed."},
        {AttachmentState::UploadFromClientToServerInProgress, UploadFromClientToServerInProgress,
         "Uploading to server" + ellipsis},
        {AttachmentState::UploadFromClientToServerFailed, UploadFromClientToServerFailed, "Upload failed."},
        {AttachmentState::ChecksumVerificationOnServerSideInProgress, ChecksumVerificationOnServerSideInProgress,
         "Verifying checksum on server" + ellipsis},
        {AttachmentState::ChecksumVerificationOnServerSideMismatch, ChecksumVerificationOnServerSideMismatch,
         "Mismatch of the attachment checksum on server."},
        {AttachmentState::ChecksumVerificationOnServerSideFailed, ChecksumVerificationOnServerSideFailed,
         "Checksum verification on server side failed."},
        // The size instead of a text once the file is on the server.
        {AttachmentState::ReadyForDownloadFromServerToClient, ReadyForDownloadFromServerToClient, "999B"},
    };
    qint64 id = 800000;
    for (const Case &c : cases) {
        ASSERT_FALSE(local(++id, QStringLiteral("a.bin"), 999, c.engineState).isNull());
        // Checked with no event run in between, so the constructor itself must have read the
        // state. With no parent, the watcher ends with its loop pass.
        const AttachmentStateWatcher watcher(id, bob->viewContext(), nullptr);
        EXPECT_EQ(watcher.state(), c.state) << c.text.toStdString();
        EXPECT_EQ(watcher.displayState(), c.text);
    }
}

// Two rules for stateChanged: a change in the engine reaches the watcher only once events run, and
// an update that leaves the state as it was sends no signal.
TEST_F(AttachmentStateWatcherTest, ChangesArriveOnTheNextTurnAndOnlyWhenTheStateDiffers)
{
    ASSERT_FALSE(local(801001, QStringLiteral("a.bin"), 10, AttachmentState::UploadFromClientToServerInProgress)
                     .isNull());
    AttachmentStateWatcher *watcher = watcherFor(801001);
    QSignalSpy changed(watcher, &AttachmentStateWatcher::stateChanged);
    AttachmentEngine *attachments = bob->engine()->attachmentEngine();

    attachments->updateAttachmentState(801001, AttachmentState::ChecksumVerificationOnServerSideInProgress);
    // Still the old state, as no event has run since the update.
    EXPECT_EQ(watcher->state(), UploadFromClientToServerInProgress);
    ASSERT_TRUE(waitForState(watcher, ChecksumVerificationOnServerSideInProgress));
    // A rename changes nothing the tile's state shows.
    attachments->updateAttachment(testkit::withNameAndThumbnailFlag(testkit::findAttachment(*bob, 801001),
                                                                    QStringLiteral("b.bin"), false));
    // Gives the rename time to reach the watcher. Without this wait the count below would be 1
    // even if the rename sent a signal later.
    testkit::processEventsFor(50);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<AttachmentStateEx>(), ChecksumVerificationOnServerSideInProgress);
}

TEST_F(AttachmentStateWatcherTest, TextsFollowTheDisplayLanguageWithAFixedSuffix)
{
    ASSERT_FALSE(local(802001, QStringLiteral("a.bin"), 10, AttachmentState::UploadFromClientToServerFailed).isNull());
    ASSERT_FALSE(local(802002, QStringLiteral("b.bin"), 10, AttachmentState::UploadFromClientToServerInProgress)
                     .isNull());
    AttachmentStateWatcher *failed = watcherFor(802001);
    // Built directly, because watcherFor() would find the first watcher on owner and return it for
    // this id too.
    AttachmentStateWatcher *uploading = new AttachmentStateWatcher(802002, bob->viewContext(), &owner);
    // Changed after both watchers exist, so the texts must be looked up in the current language
    // and not kept from construction. The full stop and the ellipsis stay the same in each
    // language.
    Tr::setDisplayLanguage(Tr::German);
    EXPECT_EQ(failed->displayState(), QStringLiteral("Hochladen fehlgeschlagen."));
    EXPECT_EQ(uploading->displayState(), QStringLiteral("Wird auf den Server hochgeladen") + ellipsis);
    // No Vietnamese texts: English.
    Tr::setDisplayLanguage(Tr::Vietnamese);
    EXPECT_EQ(failed->displayState(), QStringLiteral("Upload failed."));
}

// Follows one attachment that the engine holds as ready for download all along, and shows that an
// upload or download task on this computer outranks that state while it exists.
TEST_F(AttachmentStateWatcherTest, LocalTasksComeBeforeTheEngineState)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("a.bin"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0123456789");
    }
    ASSERT_FALSE(local(803001, QStringLiteral("a.bin"), 10).isNull());
    AttachmentStateWatcher *watcher = watcherFor(803001);
    ASSERT_EQ(watcher->state(), ReadyForDownloadFromServerToClient);

    // A paused upload whatever the engine says.
    bob->engine()->attachmentUploadTaskEngine()->createAttachmentUploadTask(
        AttachmentUploadTask(803001, source, AttachmentUploadTaskState::Paused));
    // A change must show even though the engine's own state was not touched, so the watcher has to
    // follow the upload tasks as well.
    ASSERT_TRUE(waitForState(watcher, UploadFromClientToServerPaused));
    EXPECT_EQ(watcher->displayState(), QStringLiteral("Uploading suspended."));
    bob->engine()->attachmentUploadTaskEngine()->deleteAttachmentUploadTaskByAttachmentId(803001);
    // With the task gone the engine's state shows through again.
    ASSERT_TRUE(waitForState(watcher, ReadyForDownloadFromServerToClient));

    // A completed download, even of a file deleted since: the widgets look at the file.
    testkit::LogCapture log;
    // The file gone.bin is never written; the completed task alone makes the state.
    downloads()->createAttachmentDownloadTask(AttachmentDownloadTask(
        803001, dir.filePath(QStringLiteral("gone.bin")), AttachmentDownloadTaskState::Completed));
    ASSERT_TRUE(waitForState(watcher, DownloadedFromServerToClient));
    // A downloaded attachment shows its size, as one ready for download does.
    EXPECT_EQ(watcher->displayState(), QStringLiteral("10B"));
}

// Alice uploads a file and bob downloads it for real, with a pause at the start. The signals must
// begin with the pause and end with the finished download, and the file must arrive byte for byte.
TEST_F(AttachmentStateWatcherTest, RealDownloadIsFollowedThroughPauseToDownloaded)
{
    QTemporaryDir dir;
    QByteArray content(3 * 1024 * 1024, Qt::Uninitialized);
    // Mixes the position into the bytes so that neighbouring stretches differ: byte 0 is 0, byte 1
    // is 7, and byte 512 is 0 xor 1 = 1 instead of a repeated 0.
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char((i * 7) ^ (i >> 9));
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const qint64 message = testkit::postTextMessage(*alice, general, QStringLiteral("data"), *bob);
    ASSERT_GT(message, 0);
    const QList<Attachment> shared = testkit::uploadAttachments(*alice, message, {path}, *bob);
    ASSERT_EQ(shared.size(), 1);
    const qint64 id = shared.first().attachmentId();
    AttachmentStateWatcher *watcher = watcherFor(id);
    ASSERT_EQ(watcher->state(), ReadyForDownloadFromServerToClient);
    QList<AttachmentStateEx> states;
    QObject::connect(watcher, &AttachmentStateWatcher::stateChanged, &owner,
                     [&](AttachmentStateEx state) { states.append(state); });

    const QString target = bobDownloads.filePath(QStringLiteral("data.bin"));
    downloads()->createAttachmentDownloadTask(AttachmentDownloadTask(id, target, AttachmentDownloadTaskState::Active));
    // Paused before any event runs, so the watcher never sees the task as active. That is why the
    // first recorded state can be expected to be the pause.
    downloads()->updateAttachmentDownloadTask(AttachmentDownloadTask(id, target, AttachmentDownloadTaskState::Paused));
    ASSERT_TRUE(waitForState(watcher, DownloadFromServerToClientPaused));
    EXPECT_EQ(watcher->displayState(), QStringLiteral("Download suspended."));
    downloads()->updateAttachmentDownloadTask(AttachmentDownloadTask(id, target, AttachmentDownloadTaskState::Active));
    ASSERT_TRUE(waitForState(watcher, DownloadedFromServerToClient));

    // The pause and the end are certain; how many states are reported between them depends on
    // timing.
    ASSERT_GE(states.size(), 2);
    EXPECT_EQ(states.first(), DownloadFromServerToClientPaused);
    EXPECT_EQ(states.last(), DownloadedFromServerToClient);
    // Checks only the states between the first and the last. With just two recorded the condition
    // 1 + 1 < 2 fails at once and nothing is checked.
    for (qsizetype i = 1; i + 1 < states.size(); ++i)
        EXPECT_TRUE(states[i] == DownloadFromServerToClientInProgress || states[i] == DownloadFromServerToClientPaused)
            << int(states[i]);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
}

// A watcher is looked for on the widget and then on its parents, and is created on the widget
// itself only if none is found. The views within a tile thus share one watcher.
TEST_F(AttachmentStateWatcherTest, WidgetsOfOneTileShareTheTilesWatcher)
{
    ASSERT_FALSE(local(804001, QStringLiteral("a.bin"), 10).isNull());
    ASSERT_FALSE(local(804002, QStringLiteral("b.bin"), 10).isNull());
    QWidget tile;
    auto *panel = new QWidget(&tile);
    auto *label = new QWidget(panel);
    AttachmentStateWatcher *tileWatcher =
        AttachmentStateWatcher::findInParentChainOrCreate(&tile, 804001, bob->viewContext());
    // The tile has no parent and no watcher yet, so it becomes the owner of the new one.
    EXPECT_EQ(tileWatcher->parent(), &tile);
    // Found two levels up, from label over panel to tile.
    EXPECT_EQ(AttachmentStateWatcher::findInParentChainOrCreate(label, 804001, bob->viewContext()), tileWatcher);
    EXPECT_EQ(AttachmentStateWatcher::findInParentChainOrCreate(panel, 804001, bob->viewContext()), tileWatcher);
    // The chain decides, not the id.
    EXPECT_EQ(AttachmentStateWatcher::findInParentChainOrCreate(label, 804002, bob->viewContext()), tileWatcher);

    QWidget lonely;
    AttachmentStateWatcher *own = AttachmentStateWatcher::findInParentChainOrCreate(&lonely, 804002, bob->viewContext());
    EXPECT_NE(own, tileWatcher);
    // No chain leads from here to the tile, so this widget gets a watcher of its own, for the id
    // asked for.
    EXPECT_EQ(own->parent(), &lonely);
    EXPECT_EQ(own->attachmentId(), 804002);
}

// Covers capital letters, names with no dot and names with several. In the last two cases the
// final extension decides: "song.mp3.pdf" is no sound, while "report.pdf.mp4" is a film.
TEST_F(AttachmentStateWatcherTest, MediaTypeComesFromTheFileName)
{
    struct Case
    {
        const char *fileName;
        AttachmentMediaType type;
    };
    const Case cases[] = {
        {"song.mp3", AttachmentMediaType::Audio},     {"SONG.FLAC", AttachmentMediaType::Audio},
        {"voice.ogg", AttachmentMediaType::Audio},    {"film.mp4", AttachmentMediaType::Video},
        {"clip.MKV", AttachmentMediaType::Video},     {"photo.png", AttachmentMediaType::Image},
        {"photo.JPEG", AttachmentMediaType::Image},   {"drawing.svg", AttachmentMediaType::Image},
        {"photo.GIF", AttachmentMediaType::AnimatedImage}, {"notes", AttachmentMediaType::Other},
        {"archive.tar.gz", AttachmentMediaType::Other},    {"report.pdf", AttachmentMediaType::Other},
        {"song.mp3.pdf", AttachmentMediaType::Other},      {"report.pdf.mp4", AttachmentMediaType::Video},
    };
    qint64 id = 805000;
    for (const Case &c : cases) {
        ASSERT_FALSE(local(++id, QString::fromUtf8(c.fileName), 10).isNull());
        // Goes by attachment id, so the lookup of the stored name is tested along with the choice
        // of type.
        EXPECT_EQ(Utils::mediaType(id, bob->viewContext()), c.type) << c.fileName;
    }
}

TEST_F(AttachmentStateWatcherTest, UploadedAndDownloadedAnswers)
{
    QTemporaryDir dir;
    ASSERT_FALSE(local(806001, QStringLiteral("a.bin"), 10).isNull());
    ASSERT_FALSE(local(806002, QStringLiteral("b.bin"), 10, AttachmentState::UploadFromClientToServerInProgress)
                     .isNull());
    EXPECT_TRUE(Utils::isUploadedToServer(806001, bob->viewContext()));
    EXPECT_FALSE(Utils::isUploadedToServer(806002, bob->viewContext()));

    testkit::LogCapture log;
    const QString file = dir.filePath(QStringLiteral("a.bin"));
    downloads()->createAttachmentDownloadTask(AttachmentDownloadTask(806001, file, AttachmentDownloadTaskState::Completed));
    // The task is completed, but its file does not exist yet.
    EXPECT_FALSE(Utils::isDownloadedAndExists(806001, bob->viewContext()));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An empty file is enough, although the attachment has 10 bytes: only its existence is asked
    // here, not its size.
    EXPECT_TRUE(Utils::isDownloadedAndExists(806001, bob->viewContext()));
    // A folder is no downloaded file.
    downloads()->createAttachmentDownloadTask(
        AttachmentDownloadTask(806002, dir.path(), AttachmentDownloadTaskState::Completed));
    EXPECT_FALSE(Utils::isDownloadedAndExists(806002, bob->viewContext()));
}

// The id was never stored. The watcher and the helpers must still give usable answers, and the
// failed lookup must show in the log.
TEST_F(AttachmentStateWatcherTest, UnknownAttachmentIsInitialAndOtherAndNotUploaded)
{
    testkit::LogCapture log;
    AttachmentStateWatcher *watcher = watcherFor(807999);
    EXPECT_EQ(watcher->state(), Initial);
    EXPECT_EQ(Utils::mediaType(807999, bob->viewContext()), AttachmentMediaType::Other);
    EXPECT_FALSE(Utils::isUploadedToServer(807999, bob->viewContext()));
    EXPECT_TRUE(log.contains(QStringLiteral("Attachment not found by attachmentId=807999.")));
}

} // namespace
