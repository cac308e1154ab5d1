/*
 * Tests the recorder from its plain value functions up to real recordings. The value tests need no
 * server. The fixture logs alice in to a server shared by the suite, points her records folder at
 * a temporary directory, answers the request for a room widget with a plain QWidget and grants her
 * the record permission. Tests then drive the recorder by its state or its actions, feed it sound
 * by emitting the voice handler's signal, and judge it by the files on disk, read back with
 * libavformat, and by the dialogs that open.
 */
#include "AttachmentEngine.h"
#include "Engine.h"
#include "MeetingRecorder.h"
#include "Model.h"
#include "RecordVoiceMeetingsPermissionWatcher.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "VoipHandler.h"
#include "udp/UdpActiveObject.h"
#include "application_config/Config.h"
#include "config_sections/FoldersConfig.h"
#include "impl/DeleteConfirmationBox.h"
#include "impl/MeetingRecorderImpl.h"
#include "impl/RecordedMeetingDialog.h"
#include "impl/RecordingFile.h"
#include "impl/RecordingProgressWidget.h"
#include "impl/RecordingSession.h"
#include "impl/RoomSelectorWidget.h"
#include "impl/SendToRoomConfirmationBox.h"
#include "impl/WidgetContentGrabber.h"
#include "dpi/DpiInfo.h"
#include "misc/DataSizeFormatter.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/mmenu/MConfirmationBox.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

using namespace meeting_recorder_impl;

namespace {

// Milliseconds of each stream of a written file, by codec name.
QMap<QString, double> streamSeconds(const QString &path)
{
    QMap<QString, double> result;
    AVFormatContext *context = nullptr;
    // A file that cannot be opened gives an empty map, so callers see a missing codec. The library
    // leaves no context behind on failure, and nothing has to be closed.
    if (avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return result;
    avformat_find_stream_info(context, nullptr);
    AVPacket *packet = av_packet_alloc();
    while (av_read_frame(context, packet) >= 0) {
        const AVStream *stream = context->streams[packet->stream_index];
        const QString codec = QString::fromLatin1(avcodec_get_name(stream->codecpar->codec_id));
        // The values are seconds: the end of a packet, pts plus duration, times the stream's time
        // base. With a time base of 1/25, a packet at 24 lasting 1 ends at 1.0. The greatest end
        // is kept, since packets need not come in order of presentation.
        result[codec] = qMax(result.value(codec), av_q2d(stream->time_base) * double(packet->pts + packet->duration));
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&context);
    return result;
}

// Gives the first live widget of type T, or null. The order of allWidgets() is not defined, so the
// answer is only definite while a single widget of that type exists, such as one confirmation box.
template <typename T>
T *findWidget()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<T *>(widget))
            return found;
    }
    return nullptr;
}

// The size follows from 48000 samples a second times 2 channels times 2 bytes times 0.1 seconds,
// which is 19200. Two bytes of 3 make each sample 0x0303, or 771, so the sound is not silence.
QByteArray pcmChunk()
{
    return QByteArray(19200, char(3)); // 100 ms of 16-bit stereo at 48000 Hz
}

} // namespace

// Pictures, frame times and file names, the values a recording is built from.
TEST(RecordingSessionValuesTest, PicturesAreFittedInto1280By720)
{
    struct Case
    {
        QSize size;
        QRect picture; // where the picture lands in the frame
    };
    // The second rectangle follows from the smaller scale factor. A 1000 by 1000 picture is
    // limited by the height, becomes 720 by 720 and leaves (1280 - 720) / 2 = 280 columns on each
    // side. At 1280 by 100 the width already fits, so the scale is 1 and (720 - 100) / 2 = 310
    // rows stay free above.
    const Case cases[] = {
        {QSize(1920, 1080), QRect(0, 0, 1280, 720)},
        {QSize(1280, 720), QRect(0, 0, 1280, 720)},
        {QSize(1000, 1000), QRect(280, 0, 720, 720)},
        {QSize(1280, 100), QRect(0, 310, 1280, 100)},
    };
    for (const Case &c : cases) {
        QImage image(c.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(qRgb(200, 10, 10));
        const QImage frame = RecordingSession::toFrameImage(image);
        SCOPED_TRACE(c.size.width());
        EXPECT_EQ(frame.size(), QSize(1280, 720));
        EXPECT_EQ(frame.format(), QImage::Format_ARGB32);
        EXPECT_EQ(frame.pixel(c.picture.topLeft()), qRgb(200, 10, 10));
        // QRect's bottomRight() is the last pixel inside: for the square picture the right edge is
        // 280 + 720 - 1 = 999.
        EXPECT_EQ(frame.pixel(c.picture.bottomRight()), qRgb(200, 10, 10));
        // Bars are checked only where there are any; a picture starting at column 0 would have its
        // neighbour at -1, outside the image. The expected 0 is fully transparent, unlike qRgb(0,
        // 0, 0), whose alpha is 255.
        if (c.picture.left() > 0) {
            EXPECT_EQ(frame.pixel(c.picture.left() - 1, 360), 0u);
            EXPECT_EQ(frame.pixel(c.picture.right() + 1, 360), 0u);
        }
        if (c.picture.top() > 0) {
            EXPECT_EQ(frame.pixel(640, c.picture.top() - 1), 0u);
            EXPECT_EQ(frame.pixel(640, c.picture.bottom() + 1), 0u);
        }
    }
}

// Runs the two steps of a video frame together, grab() and then toFrameImage(), on a widget that
// is never shown. The 1000 by 1000 grab shrinks to 720 by 720, so the widget's colour must fill
// columns 280 to 999 exactly and the columns next to them must stay transparent.
TEST(RecordingSessionValuesTest, GrabbedWidgetBecomesALetterboxedFrame)
{
    QWidget widget;
    widget.resize(1000, 1000);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(10, 120, 30));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    const QImage grabbed = WidgetContentGrabber::grab(&widget);
    EXPECT_EQ(grabbed.size(), QSize(1000, 1000));
    const QImage frame = RecordingSession::toFrameImage(grabbed);
    EXPECT_EQ(frame.pixel(279, 360), 0u);
    EXPECT_EQ(frame.pixel(280, 360), qRgb(10, 120, 30));
    EXPECT_EQ(frame.pixel(999, 360), qRgb(10, 120, 30));
    EXPECT_EQ(frame.pixel(1000, 360), 0u);
}

TEST(RecordingSessionValuesTest, FrameTimesAndFileNames)
{
    // At 25 frames a second a frame lasts 40 ms, and the division drops the rest: 39 / 40 is 0, 40
    // / 40 is 1 and 1000 / 40 is 25.
    for (const auto &[millis, frame] : {std::pair<qint64, qint64>{0, 0}, {39, 0}, {40, 1}, {79, 1}, {1000, 25}})
        EXPECT_EQ(RecordingSession::framePresentationTime(millis), frame) << millis;
    const QDateTime time(QDate(2024, 3, 5), QTime(9, 7, 2));
    // Each part of date and time is padded to its full width, so 9:07:02 becomes 09-07-02. The
    // optional number goes between the time and the extension.
    EXPECT_EQ(RecordingFile::makeOutputFileName(time, QStringLiteral("mp4")), QStringLiteral("rec_2024-03-05_09-07-02.mp4"));
    EXPECT_EQ(RecordingFile::makeOutputFileName(time, QStringLiteral("mp4"), 2),
              QStringLiteral("rec_2024-03-05_09-07-02_2.mp4"));
}

// Alice records the General room of the demo server; the room widget is a plain widget
// that her view context hands out; the recordings go into a temporary folder.
class MeetingRecorderTest : public testkit::ConfigFixture
{
protected:
    // One server serves the whole suite, while each test logs in with a new client profile. What a
    // test stores on the server can therefore still be there for the next one.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // The order matters: the rooms are known only after the first sync, and both the widget lookup
    // and the permission need the id of General. If an ASSERT fails here, GoogleTest skips the
    // test body but still runs TearDown(), which therefore has to cope with a null alice.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        ASSERT_TRUE(records.isValid());
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        setRecordsFolder(records.path());
        general = roomId("General");
        design = roomId("Design");
        ASSERT_GT(general, 0);
        roomWidget = std::make_unique<QWidget>();
        roomWidget->resize(640, 360);
        // The answer comes back through the pointer, so the slot has to run before the emit
        // returns, as it does for a direct connection within one thread. For other rooms, or once
        // the widget is gone, the pointer is left untouched.
        QObject::connect(context(), &ViewContext::findRoomWidgetRequested, context(),
                         [this](qint64 roomId, QWidget **out) {
                             if (roomId == general && roomWidget)
                                 *out = roomWidget.get();
                         });
        setRecordPermission(PermissionState::Granted);
    }

    // Takes things down in order of dependence. The tool widgets were opened for alice's context
    // and go while it still exists. Then alice goes, which ends a recording still running, and
    // only after her the room widget that recording renders. Jobs left in the global thread pool
    // finish before the configuration is torn down.
    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<ToolWidget *>(widget))
                delete widget;
        }
        alice.reset();
        roomWidget.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    ViewContext *context() const { return alice->viewContext(); }
    Engine *engine() const { return alice->engine(); }
    qint64 me() const { return alice->model()->myUserId(); }

    qint64 roomId(const char *name) const
    {
        for (const Room &room : engine()->roomEngine()->allRooms()) {
            if (room.roomName() == QLatin1String(name))
                return room.roomId();
        }
        // No room id is negative here, so SetUp() can detect a missing General by asking for an id
        // above 0.
        return -1;
    }

    void setRecordsFolder(const QString &path)
    {
        // The whole section is read, changed in one field and saved, so the other folders keep
        // their values. A failing ASSERT leaves only this helper; the calling test goes on.
        FoldersConfig folders = FoldersConfig::getFrom(alice->profile());
        folders.m_meetingRecordsDirPath = path;
        ASSERT_TRUE(folders.saveTo(alice->profile()));
    }

    // Alice's own permission in General, stored as the server's update would store it.
    void setRecordPermission(PermissionState state, PermissionState basicState = PermissionState::Granted)
    {
        // The permission has three layers: the server's basic state, the room's own and the user's
        // personal one. This sets the first and the last and puts the room's layer back to
        // Inherited, so that only the two given states can decide the outcome.
        RoomPermissions basic = engine()->serverPropertyEngine()->basicPublicRoomPermissions();
        basic.setState(RoomPermissionKey::CanRecordMeetings, basicState);
        engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(basic);
        const Room room = engine()->roomEngine()->findRoomByRoomId(general);
        RoomPermissions specific = room.properties().specificRoomPermissions();
        if (specific.state(RoomPermissionKey::CanRecordMeetings) != PermissionState::Inherited) {
            specific.setState(RoomPermissionKey::CanRecordMeetings, PermissionState::Inherited);
            const RoomProperties &old = room.properties();
            // The room is rebuilt with all its other properties as they were; only the permission
            // and the modification time, one millisecond later, differ.
            engine()->roomEngine()->updateRoom(Room(general, room.roomType(), room.roomName(),
                                                    RoomProperties(specific, old.autoAddNewUsersToThisRoom(),
                                                                   old.canUserSelfAddToThisRoom(),
                                                                   old.canUserSelfRemoveFromThisRoom()),
                                                    room.createdUtcMillis(), room.lastModifiedUtcMillis() + 1));
        }
        UserToRoomRelation relation =
            engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(me(), general);
        UserToRoomRelationProperties properties = relation.properties();
        RoomPermissions personal = properties.personalRoomPermissions();
        personal.setState(RoomPermissionKey::CanRecordMeetings, state);
        properties.setPersonalRoomPermissions(personal);
        engine()->userToRoomRelationEngine()->updateUserToRoomRelation(UserToRoomRelation(me(), general, properties));
    }

    QStringList recordedFiles() const
    {
        // The names contain the start time, so sorting by name also sorts recordings by the second
        // in which they began. A folder that does not exist gives an empty list.
        return QDir(records.path()).entryList({QStringLiteral("rec_*.mp4")}, QDir::Files, QDir::Name);
    }

    RecordedMeetingDialog *dialogOf(const QString &path) const
    {
        // The key is made of room, file and context, so a dialog found here belongs to exactly
        // this file. No open dialog gives null.
        ToolWidget *tool = ToolWidget::find(RecordedMeetingDialog::dialogKey(general, path, context()));
        return tool ? qobject_cast<RecordedMeetingDialog *>(tool->dialogWidget()) : nullptr;
    }

    // Records for the given real time, feeding 100 ms of sound every 100 ms; answers the
    // chunks sent.
    int recordFor(int millis)
    {
        // Ticks are counted as they happen, because a busy machine may deliver fewer than millis /
        // 100. Callers work out the expected sound from this count. The event loop running here
        // also lets the grabber's timer take its pictures.
        int chunks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            emit context()->voipHandler()->nextAudioFramePcmDataAvailable(pcmChunk());
            ++chunks;
        });
        timer.start(100);
        testkit::processEventsFor(millis);
        return chunks;
    }

    static testkit::ServerFixture *s_server;
    // Each test has its own directory, so recordedFiles() never counts the recordings of another
    // test.
    QTemporaryDir records;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<QWidget> roomWidget;
    qint64 general = -1;
    qint64 design = -1;
};

testkit::ServerFixture *MeetingRecorderTest::s_server = nullptr;

// The recorder is shared per room and context: asking again gives the same object, another room a
// different one. Its parent is the context, so it is destroyed together with alice's profile.
TEST_F(MeetingRecorderTest, OneRecorderPerRoomAndContext)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    EXPECT_EQ(MeetingRecorder::instance(general, context()), recorder);
    EXPECT_NE(MeetingRecorder::instance(design, context()), recorder);
    EXPECT_EQ(recorder->parent(), context());
    EXPECT_EQ(recorder->objectName(),
              QStringLiteral("meeting_recorder_impl::MeetingRecorderImpl[%1]").arg(general));
    EXPECT_EQ(recorder->state(), MeetingRecorder::Stopped);
}

// Start, pause, resume, stop: four state changes, one file whose sound is what came while
// recording, the paused time cut out, and the dialog of that file.
TEST_F(MeetingRecorderTest, StartPauseResumeStop)
{
    auto *recorder = static_cast<MeetingRecorderImpl *>(MeetingRecorder::instance(general, context()));
    QSignalSpy changes(recorder, &MeetingRecorder::stateChanged);
    QList<MeetingRecorder::State> states;
    // The state is read inside the signal, so the list shows what a listener finds at each change,
    // while the spy only counts them.
    QObject::connect(recorder, &MeetingRecorder::stateChanged, [&] { states.append(recorder->state()); });
    EXPECT_EQ(recorder->startStopAction()->toolTip(), QStringLiteral("Start meeting recording"));
    EXPECT_TRUE(recorder->startStopAction()->isVisible());

    QElapsedTimer clock;
    clock.start();
    recorder->startStopAction()->trigger();
    ASSERT_EQ(recorder->state(), MeetingRecorder::Recording);
    EXPECT_EQ(recorder->startStopAction()->toolTip(), QStringLiteral("Finish meeting recording"));
    EXPECT_EQ(recorder->pauseResumeAction()->toolTip(), QStringLiteral("Pause"));
    RecordingSession *session = recorder->session();
    ASSERT_NE(session, nullptr);
    const QString path = session->filePathName();
    QSignalSpy progress(recorder, &MeetingRecorderImpl::recordingProgressUpdated);
    int chunks = recordFor(800);
    // The recorder's own progress, relayed from its writing thread.
    ASSERT_TRUE(testkit::waitUntil([&] { return progress.count() > 0; }));
    // Taken after the wait for progress, because pictures are still being recorded during that
    // wait and count towards the permitted video length.
    const qint64 beforePause = clock.elapsed();

    recorder->pauseResumeAction()->trigger();
    EXPECT_EQ(recorder->state(), MeetingRecorder::Paused);
    EXPECT_EQ(recorder->pauseResumeAction()->toolTip(), QStringLiteral("Resume"));
    // These chunks are left out of the count. At 1.5 seconds the pause is far longer than the
    // tolerances below, so sound or pictures from it would break the upper limits.
    recordFor(1500); // dropped
    const qint64 pausedAt = clock.elapsed();

    recorder->pauseResumeAction()->trigger();
    EXPECT_EQ(recorder->state(), MeetingRecorder::Recording);
    EXPECT_EQ(recorder->session(), session);
    chunks += recordFor(800);
    // The two recorded spans without the pause between them. With a pause at 850 ms, a resume at
    // 2360 and the end at 3165, this is 850 + 805 = 1655 ms.
    const qint64 recordedMillis = beforePause + (clock.elapsed() - pausedAt);

    recorder->startStopAction()->trigger();
    // Nothing waits from here on: when trigger() returns, the recorder must already be stopped,
    // its session gone, the file complete and the dialog open.
    EXPECT_EQ(recorder->state(), MeetingRecorder::Stopped);
    EXPECT_EQ(recorder->session(), nullptr);
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(states, (QList<MeetingRecorder::State>{MeetingRecorder::Recording, MeetingRecorder::Paused,
                                                      MeetingRecorder::Recording, MeetingRecorder::Stopped}));
    EXPECT_EQ(recordedFiles(), QStringList{QFileInfo(path).fileName()});
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("rec_")));
    EXPECT_NE(dialogOf(path), nullptr);
    EXPECT_EQ(recorder->pauseResumeAction()->toolTip(), QString());

    const QMap<QString, double> seconds = streamSeconds(path);
    ASSERT_TRUE(seconds.contains(QStringLiteral("aac"))) << seconds.keys().join(',').toStdString();
    ASSERT_TRUE(seconds.contains(QStringLiteral("h264")));
    // Exactly the sound sent while recording, the last AAC frame padded.
    EXPECT_GE(seconds.value(QStringLiteral("aac")), chunks * 0.1 - 0.001);
    // An AAC frame holds 1024 samples, about 21 ms at 48000 Hz, so padding the last one stays
    // below 0.05 seconds. Fifteen chunks are 72000 samples, which need 71 frames, or 1.515
    // seconds.
    EXPECT_LE(seconds.value(QStringLiteral("aac")), chunks * 0.1 + 0.05);
    // No picture stands for the pause.
    EXPECT_GT(seconds.value(QStringLiteral("h264")), 0.1);
    // The allowance of 0.2 seconds is five frames of 40 ms.
    EXPECT_LE(seconds.value(QStringLiteral("h264")), recordedMillis / 1000.0 + 0.2);
}

// A profile closed while recording finishes the file.
TEST_F(MeetingRecorderTest, ClosingTheProfileFinishesTheRecording)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    recorder->setState(MeetingRecorder::Recording);
    recordFor(300);
    // The recorder is a child of alice's context and dies with it. From here on the recorder
    // pointer, context() and engine() must not be used; recordedFiles() needs only the temporary
    // directory.
    alice.reset();
    const QStringList files = recordedFiles();
    ASSERT_EQ(files.size(), 1);
    // Finding h264 means that the container could be opened and delivered video packets, which is
    // how these tests tell a finished file.
    EXPECT_TRUE(streamSeconds(records.filePath(files.first())).contains(QStringLiteral("h264")));
}

// A paused recording can be stopped directly, without resuming first, and what was recorded before
// the pause must be readable afterwards.
TEST_F(MeetingRecorderTest, StopFromPausedFinishesTheFile)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    recorder->setState(MeetingRecorder::Recording);
    recordFor(300);
    recorder->setState(MeetingRecorder::Paused);
    recorder->setState(MeetingRecorder::Stopped);
    const QStringList files = recordedFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(streamSeconds(records.filePath(files.first())).contains(QStringLiteral("h264")));
}

TEST_F(MeetingRecorderTest, RefusedTransitions)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    QSignalSpy changes(recorder, &MeetingRecorder::stateChanged);
    testkit::LogCapture log;
    // The recorder starts out as Stopped, so this asks for the state it already has, and the next
    // line for a pause with nothing to pause. Both are refused with a critical message and no
    // signal.
    recorder->setState(MeetingRecorder::Stopped);
    recorder->setState(MeetingRecorder::Paused);
    recorder->pauseResumeAction()->trigger(); // while stopped: nothing
    EXPECT_EQ(changes.count(), 0);
    // The list is compared as a whole, so it also shows that triggering the pause action while
    // stopped logged nothing.
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList{QStringLiteral("Self-transitions are not allowed"),
                           QStringLiteral("Transition from-Stopped-to-Paused is not allowed")}));
    EXPECT_EQ(recorder->pauseResumeAction()->toolTip(), QString());
    EXPECT_TRUE(recorder->pauseResumeAction()->icon().isNull());
}

// Two recordings started within one second never share a file.
TEST_F(MeetingRecorderTest, TwoRecordingsInOneSecondGetTwoFiles)
{
    // The sessions are made directly, as a recorder holds just one. Created back to back, they
    // normally start within the same second and would get the same time in their names. They have
    // no parent, so the unique_ptrs own them.
    std::unique_ptr<RecordingSession> first(RecordingSession::tryToCreateInstance(general, context(), nullptr));
    std::unique_ptr<RecordingSession> second(RecordingSession::tryToCreateInstance(general, context(), nullptr));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->filePathName(), second->filePathName());
    // Destroying a session finishes its file, so both are complete before they are counted.
    first.reset();
    second.reset();
    EXPECT_EQ(recordedFiles().size(), 2);
}

// A session that cannot be made leaves the recorder stopped after two state changes, no
// dialog and no file; a file made before the failure is removed again.
TEST_F(MeetingRecorderTest, FailingSessionLeavesNoFile)
{
    // A plain file takes the place of a folder: "blocked/records" cannot be created below it, on
    // any platform and whatever rights the user has.
    QFile blocker(records.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setRecordsFolder(records.filePath(QStringLiteral("blocked/records")));
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    QSignalSpy changes(recorder, &MeetingRecorder::stateChanged);
    testkit::LogCapture log;
    recorder->setState(MeetingRecorder::Recording);
    EXPECT_EQ(recorder->state(), MeetingRecorder::Stopped);
    // The recorder first enters Recording and, when no session can be made, falls back to Stopped,
    // so listeners see two changes.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to start MediaRecorder")));
    EXPECT_EQ(QDir(records.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("blocked")});

    setRecordsFolder(records.filePath(QStringLiteral("made")));
    // The second half tests the clean-up on RecordingFile itself. Once the extension is set,
    // outputDevice() gives an open file that exists on disk; removeCreatedFile() deletes it, while
    // filePathName() still names the path.
    RecordingFile file(context(), nullptr);
    file.setFileExtension(QStringLiteral("mp4"));
    ASSERT_TRUE(file.outputDevice()->isOpen());
    EXPECT_TRUE(QFileInfo::exists(file.filePathName()));
    file.removeCreatedFile();
    EXPECT_FALSE(QFileInfo::exists(file.filePathName()));
}

// None of the three folder levels exists beforehand. Starting a session has to create them all and
// place its file in the innermost one.
TEST_F(MeetingRecorderTest, MissingFoldersAreCreated)
{
    const QString nested = records.filePath(QStringLiteral("a/b/c"));
    setRecordsFolder(nested);
    std::unique_ptr<RecordingSession> session(RecordingSession::tryToCreateInstance(general, context(), nullptr));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(QFileInfo(session->filePathName()).absolutePath(), QDir(nested).absolutePath());
}

// The requester's own state decides; an Inherited one follows the server's basic state.
TEST_F(MeetingRecorderTest, PermissionRule)
{
    struct Case
    {
        PermissionState::Value basic;
        PermissionState::Value personal;
        bool granted;
    };
    const Case cases[] = {
        {PermissionState::Granted, PermissionState::Granted, true},
        {PermissionState::Granted, PermissionState::Denied, false},
        {PermissionState::Granted, PermissionState::Inherited, true},
        {PermissionState::Denied, PermissionState::Inherited, false},
    };
    for (const Case &c : cases) {
        setRecordPermission(c.personal, c.basic);
        // A new watcher is built for each case, so it reads the stored states directly and no
        // event has to be processed first.
        const RecordVoiceMeetingsPermissionWatcher watcher(general, me(), engine(), nullptr);
        EXPECT_EQ(watcher.permission().isGranted(), c.granted) << int(c.basic) << ' ' << int(c.personal);
        // The reason is empty in the denied cases as well; the start action hides itself when the
        // permission is missing.
        EXPECT_TRUE(watcher.permission().denialReason().isEmpty());
    }
    // Not in the room: denied.
    const RecordVoiceMeetingsPermissionWatcher elsewhere(roomId("Operations"), me(), engine(), nullptr);
    EXPECT_FALSE(elsewhere.permission().isGranted());
}

// Losing the permission mid-recording hides the action and finishes the recording;
// regaining it shows the action again.
TEST_F(MeetingRecorderTest, LosingThePermissionFinishesTheRecording)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    recorder->startStopAction()->trigger();
    ASSERT_EQ(recorder->state(), MeetingRecorder::Recording);
    recordFor(300);
    setRecordPermission(PermissionState::Denied);
    // The change reaches the action through the event loop, hence the wait. The action's refresh()
    // then hides it and sets the recorder to Stopped.
    ASSERT_TRUE(testkit::waitUntil([&] { return recorder->state() == MeetingRecorder::Stopped; }));
    EXPECT_FALSE(recorder->startStopAction()->isVisible());
    const QStringList files = recordedFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(streamSeconds(records.filePath(files.first())).contains(QStringLiteral("h264")));
    // A recording ended in this way gets its dialog like one stopped by hand.
    EXPECT_NE(dialogOf(records.filePath(files.first())), nullptr);

    setRecordPermission(PermissionState::Granted);
    ASSERT_TRUE(testkit::waitUntil([&] { return recorder->startStopAction()->isVisible(); }));
    EXPECT_EQ(recorder->startStopAction()->toolTip(), QStringLiteral("Start meeting recording"));
}

TEST_F(MeetingRecorderTest, ProgressWidgetTexts)
{
    auto *recorder = static_cast<MeetingRecorderImpl *>(MeetingRecorder::instance(general, context()));
    QWidget toolBar;
    // The widget is declared after its parent and so destroyed before it, which takes it off the
    // tool bar's list of children; the tool bar then does not delete it a second time.
    std::unique_ptr<QWidget> widget(recorder->createProgressWidget(&toolBar));
    auto *progress = qobject_cast<RecordingProgressWidget *>(widget.get());
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->timeLabel()->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(progress->sizeLabel()->text(), QStringLiteral("0 Bytes"));
    EXPECT_EQ(progress->toolTip(), QStringLiteral("Meeting recording in progress…"));
    // The signal is emitted by hand, so no recording is needed. The duration is 3723400 ms, or 1
    // hour, 2 minutes, 3 seconds and 400 ms, and the label drops the fraction.
    emit recorder->recordingProgressUpdated(RecordingProgressInfo(12345678, (3600 + 2 * 60 + 3) * 1000 + 400));
    EXPECT_EQ(progress->timeLabel()->text(), QStringLiteral("01:02:03"));
    EXPECT_EQ(progress->sizeLabel()->text(), DataSizeFormatter::format(12345678));
}

// Each recording gets a dialog of its own; a second recording never shows the first file.
TEST_F(MeetingRecorderTest, EachRecordingHasItsOwnDialog)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    QStringList paths;
    for (int i = 0; i < 2; ++i) {
        recorder->setState(MeetingRecorder::Recording);
        // The path has to be read while recording, because session() is null once the recorder has
        // stopped.
        paths.append(static_cast<MeetingRecorderImpl *>(recorder)->session()->filePathName());
        recordFor(200);
        recorder->setState(MeetingRecorder::Stopped);
    }
    ASSERT_NE(paths.at(0), paths.at(1));
    for (const QString &path : paths) {
        RecordedMeetingDialog *dialog = dialogOf(path);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->filePathName(), path);
    }
}

// Deleting asks first, then removes the file and closes the dialog; a file removed from
// outside closes its dialog too.
TEST_F(MeetingRecorderTest, DeleteAndOutsideRemoval)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    // Two recordings, one for each way a file can disappear: deleted through the dialog and
    // removed behind its back.
    for (int i = 0; i < 2; ++i) {
        recorder->setState(MeetingRecorder::Recording);
        recordFor(200);
        recorder->setState(MeetingRecorder::Stopped);
    }
    const QStringList files = recordedFiles();
    ASSERT_EQ(files.size(), 2);
    const QString first = records.filePath(files.at(0));
    const QString second = records.filePath(files.at(1));

    // A QPointer becomes null when its dialog is destroyed, which is what the waits below look
    // for.
    QPointer<RecordedMeetingDialog> dialog = dialogOf(first);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->detailsLabel()->text().startsWith(QStringLiteral("MP4 · ")));
    dialog->deleteRecord();
    auto *box = findWidget<DeleteConfirmationBox>();
    ASSERT_NE(box, nullptr);
    // Opening the question must not touch the file; only the confirmation may remove it.
    EXPECT_TRUE(QFileInfo::exists(first));
    box->yesAction()->trigger();
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    EXPECT_FALSE(QFileInfo::exists(first));

    QPointer<RecordedMeetingDialog> other = dialogOf(second);
    ASSERT_TRUE(other);
    ASSERT_TRUE(QFile::remove(second));
    ASSERT_TRUE(testkit::waitUntil([&] { return other.isNull(); }));
}

// Send hands the file to the controller, which uploads it; the server holds the same bytes.
TEST_F(MeetingRecorderTest, SendUploadsTheRecording)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    recorder->setState(MeetingRecorder::Recording);
    recordFor(500);
    recorder->setState(MeetingRecorder::Stopped);
    const QStringList files = recordedFiles();
    ASSERT_EQ(files.size(), 1);
    const QString path = records.filePath(files.first());
    // The bytes are kept now, to be compared by size and SHA-1 with what the server reports after
    // the upload.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    QPointer<RecordedMeetingDialog> dialog = dialogOf(path);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog->sendButton()->isEnabled(); }));
    dialog->sendButton()->click();
    auto *box = findWidget<SendToRoomConfirmationBox>();
    ASSERT_NE(box, nullptr);
    box->yesAction()->trigger();
    // The box closes the dialog by a zero-delay timer, so this needs a pass of the event loop.
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));

    // Looks everything up again on each call, because the attachment changes while the upload
    // runs. Until the room's last message has a file of this name that is ready for download, it
    // returns a null Attachment, and the wait below goes on.
    const auto uploaded = [&] {
        const TextMessage last = engine()->textMessageEngine()->lastTextMessageByRoomId(general);
        const AttachmentSet attachments = engine()->attachmentEngine()->attachmentsByTextMessageId(last.textMessageId());
        for (const Attachment &a : attachments.list()) {
            if (a.fileName() == files.first() && a.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient)
                return a;
        }
        return Attachment();
    };
    // The upload passes through a real server, so it is given up to 60 seconds.
    ASSERT_TRUE(testkit::waitUntil([&] { return !uploaded().isNull(); }, 60000));
    EXPECT_EQ(uploaded().fileSize(), bytes.size());
    EXPECT_EQ(uploaded().fileChecksum(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
}

// Send needs a room I am in and may attach files to; the other-room choice needs a
// selected room.
TEST_F(MeetingRecorderTest, SendButtonFollowsTheDestination)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    recorder->setState(MeetingRecorder::Recording);
    recordFor(200);
    recorder->setState(MeetingRecorder::Stopped);
    const QString path = records.filePath(recordedFiles().value(0));
    RecordedMeetingDialog *dialog = dialogOf(path);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->destinationRoomId(), general);
    EXPECT_TRUE(dialog->canSendToRoom(general));
    // Room 0 is what the selector reports when nothing is selected, so it must never be a valid
    // destination.
    EXPECT_FALSE(dialog->canSendToRoom(0));
    EXPECT_FALSE(dialog->canSendToRoom(roomId("Operations")));

    // The choice enables the selector, but no room is selected in it yet. The destination is
    // therefore 0, and the button goes off until one is picked.
    dialog->otherRoomChoice()->setChecked(true);
    EXPECT_TRUE(dialog->roomSelector()->isEnabled());
    EXPECT_EQ(dialog->destinationRoomId(), 0);
    EXPECT_FALSE(dialog->sendButton()->isEnabled());

    // Without the attach permission in the destination the button goes off.
    dialog->thisRoomChoice()->setChecked(true);
    EXPECT_TRUE(dialog->sendButton()->isEnabled());
    // Only the personal layer for sending files is denied; the other permissions are copied from
    // the stored relation. The dialog learns of it through the engine's update, so the button is
    // checked after a wait.
    UserToRoomRelation relation =
        engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(me(), general);
    UserToRoomRelationProperties properties = relation.properties();
    RoomPermissions personal = properties.personalRoomPermissions();
    personal.setState(RoomPermissionKey::CanSendFilesIntoRoomInMainThread, PermissionState::Denied);
    properties.setPersonalRoomPermissions(personal);
    engine()->userToRoomRelationEngine()->updateUserToRoomRelation(UserToRoomRelation(me(), general, properties));
    ASSERT_TRUE(testkit::waitUntil([&] { return !dialog->sendButton()->isEnabled(); }));
}

// The card's and the footer's buttons stand one above the other when the dialog is too
// narrow for them side by side, and go back when it widens.
TEST_F(MeetingRecorderTest, ButtonsStackOnNarrowDialogs)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    recorder->setState(MeetingRecorder::Recording);
    recordFor(200);
    recorder->setState(MeetingRecorder::Stopped);
    const QString path = records.filePath(recordedFiles().value(0));
    // A separate dialog on the stack, whose size the test controls. It is not shown, and Qt holds
    // back resize events of hidden widgets, so updateButtonLayouts() is called by hand after each
    // resize.
    RecordedMeetingDialog dialog(general, path, context(), nullptr);
    dialog.resize(900, 700);
    dialog.updateButtonLayouts();
    EXPECT_EQ(dialog.cardButtonBox()->direction(), QBoxLayout::LeftToRight);
    EXPECT_EQ(dialog.footerButtonBox()->direction(), QBoxLayout::LeftToRight);
    dialog.resize(120, 700);
    dialog.updateButtonLayouts();
    EXPECT_EQ(dialog.cardButtonBox()->direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(dialog.footerButtonBox()->direction(), QBoxLayout::TopToBottom);
    // A QBoxLayout has one spacing for both directions, so it has to change along with the
    // direction: 8 units between stacked buttons, 12 between buttons side by side.
    EXPECT_EQ(dialog.cardButtonBox()->spacing(), DpiInfo(&dialog).dipToLogicalY(8));
    dialog.resize(900, 700);
    dialog.updateButtonLayouts();
    EXPECT_EQ(dialog.cardButtonBox()->direction(), QBoxLayout::LeftToRight);
    EXPECT_EQ(dialog.cardButtonBox()->spacing(), DpiInfo(&dialog).dipToLogicalX(12));

    // The send question names the room.
    SendToRoomConfirmationBox box(general, context(), path, &dialog);
    // The expected text is spelled out, line break included, so it also fixes how the box joins
    // the room sentence and the closing question.
    EXPECT_EQ(box.body()->textLabel()->text(),
              QStringLiteral("Meeting recording will be sent to room %1.\r\nAre you sure?")
                  .arg(alice->model()->roomDisplayName(general)));
}

// The profile's own voice engine, running on a private sound server, feeds the recording:
// its conversation chunks become the sound stream.
TEST_F(MeetingRecorderTest, RecordsTheRunningVoiceEngine)
{
    testkit::PulseAudioDaemon daemon;
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    auto *udp = new UdpActiveObject; // the engine takes it over
    VoipHandler *voip = context()->voipHandler();
    int chunks = 0;
    QObject::connect(voip, &VoipHandler::nextAudioFramePcmDataAvailable, [&](const QByteArray &) { ++chunks; });
    const MediaDeviceInfo microphone(testkit::PulseAudioDaemon::Microphone,
                                     testkit::PulseAudioDaemon::MicrophoneDescription);
    const MediaDeviceInfo speaker(testkit::PulseAudioDaemon::Speaker, testkit::PulseAudioDaemon::SpeakerDescription);
    voip->start(udp,
                VoipConfig(AudioDevicesOptions(microphone, 1.0, speaker, 1.0), AudioProcessingOptions(),
                           VoipStreamingOptions(true, false, 10, 24000)),
                VoipIntercomSummary(true, true, true));
    // Recording begins only after the engine has delivered sound, so its start-up time does not
    // use up the time limit of the second wait.
    ASSERT_TRUE(testkit::waitUntil([&] { return chunks > 0; }, 30000));

    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    recorder->setState(MeetingRecorder::Recording);
    // Chunks that came before the recording are not in the file, so only those after this point
    // count. Ten more must yield at least 0.9 seconds of sound.
    const int before = chunks;
    ASSERT_TRUE(testkit::waitUntil([&] { return chunks - before >= 10; }, 30000));
    recorder->setState(MeetingRecorder::Stopped);
    voip->stop();
    const QStringList files = recordedFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_GE(streamSeconds(records.filePath(files.first())).value(QStringLiteral("aac")), 0.9);
}

// Play twice opens one viewer; deleting the recording closes it before the file goes.
TEST_F(MeetingRecorderTest, OneViewerPerRecording)
{
    MeetingRecorder *recorder = MeetingRecorder::instance(general, context());
    recorder->setState(MeetingRecorder::Recording);
    recordFor(300);
    recorder->setState(MeetingRecorder::Stopped);
    const QString path = records.filePath(recordedFiles().value(0));
    RecordedMeetingDialog *dialog = dialogOf(path);
    ASSERT_NE(dialog, nullptr);
    const ToolWidgetKey key = RecordedMeetingDialog::viewerKey(path, context());
    dialog->playRecord();
    // A QPointer again, so that the test can see the viewer being destroyed when the recording is
    // deleted.
    QPointer<ToolWidget> viewer = ToolWidget::find(key);
    ASSERT_TRUE(viewer);
    dialog->playRecord();
    EXPECT_EQ(ToolWidget::find(key), viewer.data());
    // find() returns a single widget and would not reveal a duplicate, so all widgets with this
    // key are counted.
    int viewers = 0;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *tool = qobject_cast<ToolWidget *>(widget); tool && tool->key() == key)
            ++viewers;
    }
    EXPECT_EQ(viewers, 1);

    dialog->deleteRecord();
    auto *box = findWidget<DeleteConfirmationBox>();
    ASSERT_NE(box, nullptr);
    box->yesAction()->trigger();
    // No event loop runs between the confirmation and these checks: the viewer must be destroyed,
    // not merely scheduled to close, and the file gone when trigger() returns.
    EXPECT_TRUE(viewer.isNull());
    EXPECT_FALSE(QFileInfo::exists(path));
}
