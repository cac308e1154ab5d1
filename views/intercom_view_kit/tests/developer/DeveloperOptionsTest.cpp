// The developer options over a real profile: the packet loss the slider gives the voice
// engine, and the loopback recording files in a temporary log folder.
#include "impl/DeveloperOptionsDialog.h"
#include "impl/LoopbackAudioRecorder.h"

#include "UdpFaultSimulatorConfig.h"
#include "application_config/ConfigSections.h"
#include "application_logger/ApplicationLogger.h"
#include "application_logger/ApplicationLoggerConfig.h"
#include "config_sections/AudioDevicesConfig.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/LogCapture.h"
#include "testkit/UrlHandlerSpy.h"

#include "../fixtures/IntercomFixture.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>

namespace {

using namespace intercom_view_kit_impl;

// Points the application's logger at a temporary folder for each test, so that the recordings,
// which are written to the log folder, can be counted there.
class DeveloperOptionsTest : public intercom_test::IntercomFixture
{
protected:
    void SetUp() override
    {
        IntercomFixture::SetUp();
        ASSERT_TRUE(logs.isValid());
        // The logger is global to the process, so its configuration is kept here and put back in
        // TearDown; otherwise later tests would log into a deleted folder.
        m_oldConfig = ApplicationLogger::global()->config();
        ApplicationLogger::global()->setConfig(ApplicationLoggerConfig(false, false, LogSeverity::Debug, 1 << 20, 10,
                                                                       false, QString(), logs.path()));
        // Makes sure the new folder is really in use; without it pcmFiles() would look in the
        // wrong place and the counts would mean nothing.
        ASSERT_EQ(ApplicationLogger::global()->logDir().absolutePath(), QDir(logs.path()).absolutePath());
    }

    void TearDown() override
    {
        ApplicationLogger::global()->setConfig(m_oldConfig);
        IntercomFixture::TearDown();
    }

    // Sorted by name, which is also the order in time, because the names are timestamps with
    // fixed-width fields from year to millisecond. So last() is the newest file.
    QStringList pcmFiles() const
    {
        return QDir(logs.path()).entryList({QStringLiteral("*.pcm")}, QDir::Files, QDir::Name);
    }

    // Saves the device to the profile's configuration and does not touch the dialog, which has to
    // notice the change by itself.
    void setOutputDevice(const QString &id)
    {
        AudioDevicesConfig config = AudioDevicesConfig::getFrom(alice->profile());
        config.setAudioOutputDevice(MediaDeviceInfo(id, id));
        ASSERT_TRUE(config.saveTo(alice->profile()));
    }

    void setInputDevice(const QString &id)
    {
        AudioDevicesConfig config = AudioDevicesConfig::getFrom(alice->profile());
        config.setAudioInputDevice(MediaDeviceInfo(id, id));
        ASSERT_TRUE(config.saveTo(alice->profile()));
    }

    // The folder is removed when the fixture is destroyed, which is after TearDown has pointed the
    // logger elsewhere.
    QTemporaryDir logs;

private:
    ApplicationLoggerConfig m_oldConfig;
};

TEST_F(DeveloperOptionsTest, SliderGivesSquaredPacketLoss)
{
    DeveloperOptionsDialog dialog(context());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Developer Options"));
    struct Case
    {
        int value;
        double percent;
        const char *label;
    };
    // (v / 200) squared percent.
    const Case cases[] = {{0, 0.0, "Incoming UDP Packet Loss: 0.00%"},
                          {1, 0.000025, "Incoming UDP Packet Loss: 0.00%"},
                          {100, 0.25, "Incoming UDP Packet Loss: 0.25%"},
                          {300, 2.25, "Incoming UDP Packet Loss: 2.25%"},
                          {500, 6.25, "Incoming UDP Packet Loss: 6.25%"},
                          {1000, 25.0, "Incoming UDP Packet Loss: 25.00%"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // For 300 the loss is 300 / 200 = 1.5, squared 2.25 percent. For 1 it is 0.000025, which
        // the label rounds to 0.00 although the configuration keeps the exact value.
        dialog.packetLossSlider()->setValue(c.value);
        const UdpFaultSimulatorConfig config = dialog.toUdpFaultSimulatorConfig();
        // The simulator counts as enabled even at 0, where the loss is 0 percent.
        EXPECT_TRUE(config.m_isEnabled);
        EXPECT_DOUBLE_EQ(config.m_udpPacketLossPercentage, c.percent);
        EXPECT_EQ(dialog.packetLossLabel()->text(), QString::fromLatin1(c.label));
    }
    // Out of range values are held by the slider.
    dialog.packetLossSlider()->setValue(5000);
    // The slider stops at 1000, and (1000 / 200) squared is 25.
    EXPECT_DOUBLE_EQ(dialog.toUdpFaultSimulatorConfig().m_udpPacketLossPercentage, 25.0);
}

TEST_F(DeveloperOptionsTest, OnePopupPerProfile)
{
    ToolWidget *first = DeveloperOptionsDialog::popup(context());
    ToolWidget *second = DeveloperOptionsDialog::popup(context());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The key joins a fixed prefix with the profile's name, and a second call with the same key
    // finds the open popup instead of making another.
    EXPECT_EQ(first->key(), ToolWidgetKey(QStringLiteral("static void intercom_view_kit_impl::DeveloperOptionsDialog"),
                                          alice->profile()->profileName()));
    // Deleted once only, since both pointers are the same popup.
    delete first;
}

TEST_F(DeveloperOptionsTest, RecordingFilesAreNamedByUtcTimeAndNeverReused)
{
    // Made on the heap so that it can be deleted before the end of the test, while a recording is
    // still running.
    auto *dialog = new DeveloperOptionsDialog(context());
    EXPECT_EQ(dialog->recordingPathLabel()->text(), QStringLiteral("No PCM File"));
    EXPECT_EQ(dialog->recorder(), nullptr);
    EXPECT_TRUE(pcmFiles().isEmpty());

    // The times before and after the click bracket the moment at which the file is named, so its
    // timestamp must lie between them.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    dialog->recordingCheckBox()->setChecked(true);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    ASSERT_NE(dialog->recorder(), nullptr);
    ASSERT_EQ(pcmFiles().size(), 1);
    const QString first = pcmFiles().first();
    // Cuts off the four characters of ".pcm" and parses the rest.
    const QDateTime stamp = QDateTime::fromString(first.chopped(4), QStringLiteral("yyyy-MM-dd-hh-mm-ss-zzz"));
    ASSERT_TRUE(stamp.isValid()) << first.toStdString();
    QDateTime utcStamp = stamp;
    // The parsed time carries no zone and would count as local. Marking it as UTC keeps its digits
    // and changes only how they are read, so the comparison holds in any time zone.
    utcStamp.setTimeSpec(Qt::UTC);
    EXPECT_GE(utcStamp.toMSecsSinceEpoch(), before.toMSecsSinceEpoch());
    EXPECT_LE(utcStamp.toMSecsSinceEpoch(), after.toMSecsSinceEpoch());
    EXPECT_EQ(dialog->recordingPathLabel()->text(), QDir::toNativeSeparators(QDir(logs.path()).absoluteFilePath(first)));

    // Unchecked: no file shown; checked again: a second file.
    dialog->recordingCheckBox()->setChecked(false);
    EXPECT_EQ(dialog->recordingPathLabel()->text(), QStringLiteral("No PCM File"));
    // Names have a resolution of one millisecond, so some time must pass before the next recording
    // or it could pick the name of the last one.
    testkit::processEventsFor(5);
    dialog->recordingCheckBox()->setChecked(true);
    ASSERT_EQ(pcmFiles().size(), 2);
    EXPECT_EQ(dialog->recordingPathLabel()->text(),
              QDir::toNativeSeparators(QDir(logs.path()).absoluteFilePath(pcmFiles().last())));

    // A new output device starts a new file; a new input device does not.
    testkit::processEventsFor(5);
    setInputDevice(QStringLiteral("some-microphone"));
    testkit::processEventsFor(50); // the profile announces a change from the event loop
    // There is no event to wait for when nothing should happen, so a fixed time is given before
    // the count is checked. The output device below can be waited for.
    EXPECT_EQ(pcmFiles().size(), 2);
    setOutputDevice(QStringLiteral("some-speaker"));
    ASSERT_TRUE(testkit::waitUntil([&] { return pcmFiles().size() == 3; }));
    EXPECT_EQ(dialog->recordingPathLabel()->text(),
              QDir::toNativeSeparators(QDir(logs.path()).absoluteFilePath(pcmFiles().last())));
    delete dialog;
    // Deleting the dialog during a recording neither removes the file nor starts another.
    EXPECT_EQ(pcmFiles().size(), 3);
}

TEST_F(DeveloperOptionsTest, ExistingFileIsNeverOverwritten)
{
    // Every name the recorder can pick within three seconds after the last file is made
    // already exists, however long making them takes on a loaded machine: one file a
    // millisecond of names catches up with the clock unless a file takes longer than that.
    QDateTime name = QDateTime::currentDateTimeUtc();
    // The limit is worked out again on each pass, so it moves along with the clock. The loop ends
    // once the names have run three seconds ahead of the current time.
    for (int made = 0; name <= QDateTime::currentDateTimeUtc().addMSecs(3000); ++made) {
        ASSERT_LT(made, 600'000) << "making a file takes longer than a millisecond";
        QFile file(QDir(logs.path()).filePath(
            name.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss-zzz")) + QStringLiteral(".pcm")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Known content that would be gone if the recorder opened the file and truncated it.
        file.write("keep");
        name = name.addMSecs(1);
    }
    // Starts after the files are made and before the recorder, whose constructor already tries to
    // open its file and logs the failure.
    testkit::LogCapture log;
    LoopbackAudioRecorder recorder(context(), nullptr);
    EXPECT_FALSE(recorder.isCapturing());
    EXPECT_TRUE(log.anyContains(QStringLiteral("Failed to open file, path:")));
    // The path is kept although opening failed, which lets the test look at the very file the
    // recorder had picked.
    EXPECT_FALSE(recorder.absolutePath().isEmpty());
    QFile taken(recorder.absolutePath());
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("keep"));
}

TEST_F(DeveloperOptionsTest, ClickOnThePathShowsTheFolder)
{
    // Catches the URLs with the file scheme that are opened through Qt, so the test can read them
    // and no file manager has to start.
    testkit::UrlHandlerSpy spy(QStringLiteral("file"));
    DeveloperOptionsDialog dialog(context());
    // Not clickable while not recording.
    emit dialog.recordingPathLabel()->clicked();
    // The signal was emitted by hand, so the handler itself must ignore it while there is no
    // recording.
    EXPECT_TRUE(spy.urls().isEmpty());
    dialog.recordingCheckBox()->setChecked(true);
    emit dialog.recordingPathLabel()->clicked();
    ASSERT_EQ(spy.urls().size(), 1);
    // The folder is opened, not the recording in it, so the URL has no file name.
    EXPECT_EQ(spy.urls().first(), QUrl::fromLocalFile(QDir(logs.path()).absolutePath()));
}

} // namespace
