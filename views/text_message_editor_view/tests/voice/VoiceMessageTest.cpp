/*
 * Takes voice messages through their whole course. Checking RecordVoiceMessageAction gives the
 * composer a VoiceRecordingBar with a recorder; unchecking stops it, and the bar then shows a
 * preview to play, send or cancel, or goes away if the recording was too short. A private
 * PulseAudio daemon supplies the sound, and TMPDIR and XDG_RUNTIME_DIR lead to the test's own
 * folders, so that leftover files can be found. Recorder, player and upload finish in their own
 * time, hence the waits, and a bar that may vanish is held by a QPointer.
 */
#include "../fixtures/ComposerFixture.h"

#include "AttachmentEngine.h"
#include "MediaInfo.h"
#include "MediaPlayer.h"
#include "ToggleButton.h"
#include "impl/RecordVoiceMessageAction.h"
#include "impl/VoiceMessagePreviewMediaPlayerControlsWidget.h"
#include "impl/VoiceRecordingBar.h"
#include "impl/VoiceRecordingPreviewWidget.h"
#include "impl/VoiceRecordingProgressWidget.h"
#include "impl/voice_message_recorder/VoiceMessageRecorder.h"
#include "impl/voice_message_recorder/VoiceMessageRecorderWorker.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/splitter/SplitterWidget.h"

#include "testkit/PulseAudioDaemon.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace composer_test {

namespace {

using testkit::PulseAudioDaemon;

// Alice records from the private sound server's microphone, which hears what is played
// into its speaker. Temporary files go to folders of the test's own.
class VoiceMessageTest : public ComposerFixture
{
protected:
    bool isBobWanted() const override { return false; }
    // Asked by beforeProfiles, so a derived fixture can run the same setup with the daemon left
    // unstarted.
    virtual bool isSoundServerWanted() const { return true; }

    void beforeProfiles() override
    {
        daemon = std::make_unique<PulseAudioDaemon>();
        if (isSoundServerWanted()) {
            ASSERT_TRUE(daemon->start()) << daemon->errorString().toStdString() << daemon->log().toStdString();
            ASSERT_TRUE(daemon->setDefaultSource(QString::fromLatin1(PulseAudioDaemon::Microphone)));
        }
        // Kept for TearDown and replaced before there are profiles, so that whatever they start
        // sees the test's folders.
        savedTemp = qgetenv("TMPDIR");
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }

    void TearDown() override
    {
        // The order matters: closing the composers abandons running recordings, which then need a
        // moment to end while their folders and the sound server are still there. Only after that
        // are the variables put back and the daemon stopped.
        ComposerFixture::TearDown();
        // Abandoned recordings end on their own threads.
        testkit::processEventsFor(100);
        qputenv("TMPDIR", savedTemp);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        daemon.reset();
    }

    // Where recordings are expected: a folder of this name under TMPDIR. It need not exist yet,
    // and a test may put something else in its place first.
    QString voiceFolder() const { return QDir(temp.path()).absoluteFilePath(QStringLiteral("ombrix")); }

    // Hidden and System bring in dot files and entries that are not regular files, so an empty
    // list means that no stray file is left. A folder that does not exist gives an empty list too.
    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
    }

    void playTone()
    {
        // A failing ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(daemon->playTone(QString::fromLatin1(PulseAudioDaemon::Speaker), 440, 0.5, 60000))
            << daemon->errorString().toStdString();
    }

    // Records about the given time of audio and stops; the previewed file, empty when none.
    QString record(TextMessageEditorViewImpl *composer, long long millis)
    {
        // Going through the action takes the same path as the user's button. The caller needs a
        // running sound server, or the recorder never reaches the wanted length.
        RecordVoiceMessageAction *action = RecordVoiceMessageAction::instance(composer);
        action->setChecked(true);
        VoiceRecordingBar *bar = composer->voiceRecordingBar();
        // ASSERT needs a function returning void, so a missing bar is reported with EXPECT and
        // then left by hand.
        EXPECT_NE(bar, nullptr);
        if (!bar)
            return QString();
        // Waits for the recorder's own count of audio, not for time on the wall, so a slow start
        // does not shorten the recording. The recorder may be null, so it is tested first.
        EXPECT_TRUE(testkit::waitUntil(
            [&] { return bar->recorder() && bar->recorder()->durationMillis() >= millis; }, 30000));
        action->setChecked(false);
        // Stopping only asks for the end; the file path is read once the preview is there.
        EXPECT_TRUE(testkit::waitUntil([&] { return bar->previewWidget() != nullptr; }, 30000));
        return bar->previewFilePath();
    }

    // Uses lstat, so a link is judged by itself and not by what it leads to. The result is 0 when
    // the path can't be read.
    static mode_t modeOf(const QString &path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    std::unique_ptr<PulseAudioDaemon> daemon;
    QTemporaryDir temp;
    QTemporaryDir runtime;
    QByteArray savedTemp;
    QByteArray savedRuntime;
};

TEST_F(VoiceMessageTest, RecordsARealOggOpusFileInThePrivateFolder)
{
    playTone();
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    RecordVoiceMessageAction *action = RecordVoiceMessageAction::instance(composer);
    EXPECT_TRUE(action->isVisible());
    action->setChecked(true);
    VoiceRecordingBar *bar = composer->voiceRecordingBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->progressWidget()->statusLabel()->text(), QStringLiteral("Recording in progress"));
    // Long enough for the label to leave 00:00 and for the length checked on the finished file.
    ASSERT_TRUE(testkit::waitUntil([&] { return bar->recorder()->durationMillis() >= 1500; }, 30000));
    EXPECT_NE(bar->progressWidget()->durationLabel()->text(), QStringLiteral("00:00"));
    action->setChecked(false);
    ASSERT_TRUE(testkit::waitUntil([&] { return bar->previewWidget() != nullptr; }, 30000));
    const QString path = bar->previewFilePath();

    EXPECT_EQ(QFileInfo(path).absolutePath(), voiceFolder());
    EXPECT_EQ(modeOf(voiceFolder()), mode_t(0700));
    // The mask keeps the bits of the group and others: 0600 gives 0 and passes, while 0644 would
    // give 044.
    EXPECT_EQ(modeOf(path) & 077, mode_t(0));
    // A UUID, then the date and time to the second, then six characters that took the place of the
    // template's XXXXXX.
    static const QRegularExpression pattern(QStringLiteral(
        "^voice_message_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}_"
        "\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_[A-Za-z0-9]{6}\\.ogg$"));
    EXPECT_TRUE(pattern.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // "OggS" starts an Ogg page and "OpusHead" the Opus identification header, so the file is what
    // its ending says.
    EXPECT_TRUE(bytes.startsWith("OggS"));
    EXPECT_TRUE(bytes.contains("OpusHead"));
    EXPECT_GT(bytes.size(), 2000);

    // The preview's player reads it as audio of about the recorded length.
    MediaPlayer *player = bar->previewWidget()->player();
    // The player reads the file in its own time, and until then its media info is null.
    ASSERT_TRUE(testkit::waitUntil([&] { return !player->mediaInfo().isNull(); }, 30000));
    EXPECT_TRUE(player->mediaInfo().hasAudio());
    // Leaves 500 ms of room below the 1500 that were recorded.
    EXPECT_GE(player->mediaInfo().durationInMilliseconds(), 1000);
    // It plays when asked to, from its own play button.
    auto *controls = player->findChild<VoiceMessagePreviewMediaPlayerControlsWidget *>();
    ASSERT_NE(controls, nullptr);
    // A preview must not start playing by itself.
    EXPECT_TRUE(player->isPaused());
    controls->toggleButton()->click();
    EXPECT_TRUE(testkit::waitUntil([&] { return player->position() > 0; }, 30000));
    player->pause();

    // Sending attaches it as a temporary file and removes the bar.
    QPointer<VoiceRecordingBar> guarded(bar);
    // From here the bar may go at any moment, so it is followed through the QPointer and the plain
    // pointer is not used after this click.
    bar->previewWidget()->sendButton()->click();
    // The attachment is there as soon as the click returns. Its true marks the recording as
    // temporary, which is why the file is expected to disappear after the upload.
    EXPECT_EQ(composer->attachments(), QList<AttachmentFile>({{path, true}}));
    EXPECT_TRUE(testkit::waitUntil([&] { return guarded.isNull(); }));
    // The bar's end must not take the file along, as it now belongs to the attachment.
    EXPECT_TRUE(QFile::exists(path));

    type(composer, QStringLiteral("Listen"));
    press(composer, Qt::Key_Return);
    const TextMessage sent = waitForLast(*alice, design, QStringLiteral("Listen"));
    ASSERT_FALSE(sent.isNull());
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return alice->engine()->attachmentEngine()->attachmentsByTextMessageId(sent.textMessageId()).size() == 1; },
        120000));
    // Once uploaded, the recording leaves the temporary folder.
    EXPECT_TRUE(testkit::waitUntil([&] { return !QFile::exists(path); }, 120000));
}

TEST_F(VoiceMessageTest, TooShortARecordingLeavesNothing)
{
    playTone();
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    RecordVoiceMessageAction *action = RecordVoiceMessageAction::instance(composer);
    action->setChecked(true);
    QPointer<VoiceRecordingBar> bar = composer->voiceRecordingBar();
    ASSERT_FALSE(bar.isNull());
    // Stopped right after the start, with no events processed in between, so there is too little
    // audio for a preview.
    action->setChecked(false);
    EXPECT_TRUE(testkit::waitUntil([&] { return bar.isNull(); }));
    // Waited for apart from the bar, because the recorder ends on a thread of its own and the file
    // may outlast the bar for a moment.
    EXPECT_TRUE(testkit::waitUntil([&] { return filesIn(voiceFolder()).isEmpty(); }));
    EXPECT_TRUE(composer->attachmentList()->isEmpty());
}

TEST_F(VoiceMessageTest, CancellingOrReplacingAPreviewDeletesItsFile)
{
    playTone();
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    const QString cancelled = record(composer, 400);
    ASSERT_TRUE(QFile::exists(cancelled));
    QPointer<VoiceRecordingBar> bar = composer->voiceRecordingBar();
    // Cancelling deletes the file before the click returns, whereas the bar goes later and has to
    // be waited for.
    bar->previewWidget()->cancelButton()->click();
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_TRUE(testkit::waitUntil([&] { return bar.isNull(); }));

    const QString replaced = record(composer, 400);
    ASSERT_TRUE(QFile::exists(replaced));
    // Points at the second bar now, so that its end can be told from the new bar that takes its
    // place.
    bar = composer->voiceRecordingBar();
    // A new recording while the preview is shown drops the preview and its file.
    RecordVoiceMessageAction::instance(composer)->setChecked(true);
    EXPECT_TRUE(testkit::waitUntil([&] { return bar.isNull(); }));
    EXPECT_FALSE(QFile::exists(replaced));
    // The old bar is gone and yet the composer has one: it belongs to the new recording and has a
    // recorder already.
    ASSERT_NE(composer->voiceRecordingBar(), nullptr);
    EXPECT_NE(composer->voiceRecordingBar()->recorder(), nullptr);

    // Closing the composer while recording abandons the recording and its file.
    delete composer;
    EXPECT_TRUE(testkit::waitUntil([&] { return filesIn(voiceFolder()).isEmpty(); }));
}

TEST_F(VoiceMessageTest, APlantedLinkIsNotFollowed)
{
    QTemporaryDir elsewhere;
    // The link sits where the recordings' folder would be and leads to a real folder, so following
    // it would succeed without a sound.
    ASSERT_TRUE(QFile::link(elsewhere.path(), voiceFolder()));
    playTone();
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    const QString path = record(composer, 300);
    ASSERT_FALSE(path.isEmpty());
    // The recording still works but goes to the folder of the same name under the runtime folder,
    // and nothing lands behind the link.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(runtime.path()).absoluteFilePath(QStringLiteral("ombrix")));
    EXPECT_TRUE(filesIn(elsewhere.path()).isEmpty());
}

TEST_F(VoiceMessageTest, TheComposerGrowsByTheBarInItsSplitter)
{
    auto *splitter = new SplitterWidget(host);
    splitter->setOrientation(Qt::Vertical);
    // Makes the second widget, the composer, the main one. In a vertical splitter the preferred
    // extent is then the composer's height.
    splitter->setFirstWidgetTheMain(false);
    splitter->resize(600, 500);
    splitter->setFirstWidget(new QWidget());
    // Made by hand instead of with makeComposer, because the composer has to have the splitter as
    // its parent.
    auto *composer = static_cast<TextMessageEditorViewImpl *>(
        TextMessageEditorView::createImpl(design, -1, alice->viewContext(), splitter));
    splitter->setSecondWidget(composer);
    splitter->setPreferredMainWidgetExtent(150);
    // Read back instead of assuming 150, so that the later comparisons start from what the
    // splitter really holds.
    const int before = splitter->preferredMainWidgetExtent();

    RecordVoiceMessageAction *action = RecordVoiceMessageAction::instance(composer);
    action->setChecked(true);
    QPointer<VoiceRecordingBar> bar = composer->voiceRecordingBar();
    ASSERT_FALSE(bar.isNull());
    // The height has to be there as soon as the bar is, so this is checked without waiting.
    EXPECT_EQ(splitter->preferredMainWidgetExtent(), before + bar->sizeHint().height());
    // Stopped at once: too short, the bar goes and gives the height back.
    action->setChecked(false);
    EXPECT_TRUE(testkit::waitUntil([&] { return bar.isNull(); }));
    EXPECT_TRUE(testkit::waitUntil([&] { return splitter->preferredMainWidgetExtent() == before; }));
}

TEST_F(VoiceMessageTest, TwoRecordingsInOneSecondGetTwoNames)
{
    const QString folder = voiceFolder();
    QDir().mkpath(folder);
    // Only templates are compared, with XXXXXX still unfilled. The time in the name goes to the
    // second, so the UUID is what keeps two recordings of one second apart.
    const QString first = VoiceMessageRecorderWorker::fileTemplate(folder);
    const QString second = VoiceMessageRecorderWorker::fileTemplate(folder);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.endsWith(QStringLiteral("_XXXXXX.ogg")));
}

TEST(VoiceMessageBlocksTest, CapturedFramesOfAnyLengthGoOnInWholeTenMillisecondBlocks)
{
    // 10 ms of 16-bit mono at 48000 Hz.
    constexpr qsizetype block = 960;
    struct Step
    {
        qsizetype captured;
        qsizetype passedOn;
        qsizetype carried;
    };
    // Traced with blocks of 960: 700 is too little and is carried; 700 + 700 = 1400 gives one
    // block and leaves 440; 440 + 1000 = 1440 leaves 480; 480 + 3000 = 3480 gives three blocks
    // (2880) and leaves 600; 600 + 360 is exactly one block. Empty input changes nothing. The
    // total of 5760 is six whole blocks, so nothing remains and the final comparison can be for
    // equality.
    const Step steps[] = {{700, 0, 700}, {700, 960, 440}, {1000, 960, 480}, {3000, 2880, 600}, {360, 960, 0}, {0, 0, 0}};
    QByteArray remainder;
    // Runs on across the steps and repeats every 256 bytes. As 960 is not a multiple of 256,
    // neighbouring blocks differ, and a lost or swapped one would show.
    char next = 0;
    QByteArray all;
    QByteArray passedOn;
    for (const Step &step : steps) {
        QByteArray captured(step.captured, Qt::Uninitialized);
        for (char &c : captured)
            c = next++;
        all.append(captured);
        // The remainder is both read and rewritten by the call: it goes in front of the new bytes
        // and then holds what did not fill a block. One recording therefore has to keep using the
        // same one.
        const QByteArray blocks = VoiceMessageRecorderWorker::takeWholeBlocks(captured, block, &remainder);
        EXPECT_EQ(blocks.size(), step.passedOn) << step.captured;
        EXPECT_EQ(remainder.size(), step.carried) << step.captured;
        passedOn.append(blocks);
    }
    // Nothing is lost, reordered or repeated.
    EXPECT_EQ(passedOn, all);
}

// The same folders and clients, but with no daemon to connect to, so that starting a recording
// fails.
class VoiceMessageWithoutSoundServerTest : public VoiceMessageTest
{
protected:
    bool isSoundServerWanted() const override { return false; }
};

TEST_F(VoiceMessageWithoutSoundServerTest, TheBarSaysRecordingFailed)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    RecordVoiceMessageAction *action = RecordVoiceMessageAction::instance(composer);
    action->setChecked(true);
    VoiceRecordingBar *bar = composer->voiceRecordingBar();
    ASSERT_NE(bar, nullptr);
    // The failure is reported later than the click. It shows in the recorder going away while the
    // bar stays, which is why a plain pointer to the bar will do here.
    ASSERT_TRUE(testkit::waitUntil([&] { return bar->recorder() == nullptr; }, 30000));
    EXPECT_EQ(bar->progressWidget()->statusLabel()->text(), QStringLiteral("Failed to start recording"));
    // Unchecking leaves the message; checking again starts over.
    action->setChecked(false);
    // Unlike after a recording that was too short, the same bar is still there, so the user can
    // read what went wrong.
    EXPECT_EQ(composer->voiceRecordingBar(), bar);
    EXPECT_TRUE(filesIn(voiceFolder()).isEmpty());
}

} // namespace

} // namespace composer_test
