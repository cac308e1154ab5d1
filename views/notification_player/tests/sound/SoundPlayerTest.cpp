/*
 * Checks how a saved sound option set turns into a played sound: which file, which device and
 * which volume. Most tests save options into a profile, trigger a sound and compare the debug line
 * the player logs with one built by debugLine, so they need no audio output. One test reads the
 * bundled wave files byte by byte, and the last one starts a PulseAudio daemon and watches the
 * real playback streams. Sounds run on threads of their own, so the fixture waits for those
 * threads before it tears down the configuration.
 */
#include "impl/EventType.h"
#include "impl/NotificationsConfig.h"
#include "impl/Resources.h"
#include "impl/SoundPlayer.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/AudioDevicesConfig.h"
#include "misc/MediaDeviceInfo.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ThreadNames.h"

#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace notification_player_impl;

namespace {

const QString MessageSound = QStringLiteral(":/notification_player_impl/text-message-created.wav");
const QString NudgeSound = QStringLiteral(":/notification_player_impl/nudge.wav");

// Has to match the player's log text character for character. QString::number uses its short
// default format, so 1.0 becomes "1" and 0.37 stays "0.37".
QString debugLine(const QString &file, const MediaDeviceInfo &device, double volume)
{
    return QStringLiteral("Playing notification sound, File: ") + file + QStringLiteral(", Device: ") + device.toString()
        + QStringLiteral(", Volume: ") + QString::number(volume);
}

// A profile's sounds; the sound threads talk to a private PulseAudio daemon (started only
// where a test listens), so nothing reaches the machine's sound server.
class SoundPlayerTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        NotificationsConfig::registerForProfiles();
        ASSERT_TRUE(dir.isValid());
        profile = config()->getOrCreateProfile(QStringLiteral("sounds"));
    }

    // The wait comes before the base class teardown, so that no sound thread is still running
    // while the configuration is taken down. The temporary folder and the daemon are members and
    // outlive this method.
    void TearDown() override
    {
        // Every sound thread ends by itself, shortly after its sound.
        EXPECT_TRUE(testkit::waitUntil([] { return testkit::threadCount("SoundEffectPlayerThread") == 0; }, 20000));
        ConfigFixture::TearDown();
    }

    // Loads the whole section, changes it and saves it back, so other settings in it survive. The
    // master switch is written on each call, which undoes an earlier false. A failed ASSERT leaves
    // only this helper; the calling test continues.
    void setSoundOptions(const SoundOptionsConfig &options, bool isMasterOn = true)
    {
        NotificationsConfig section = NotificationsConfig::getFrom(profile);
        section.setSoundOptionsConfig(options);
        section.m_isNotificationSoundEnabled = isMasterOn;
        ASSERT_TRUE(section.saveTo(profile));
    }

    // Four bytes are enough, since the tests that use the file look only at the logged path and
    // never at decoded audio. The file is closed when the local QFile goes out of scope.
    QString writeFile(const QString &name)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("RIFF");
        return file.fileName();
    }

    testkit::PulseAudioDaemon daemon;
    QTemporaryDir dir;
    Profile *profile = nullptr;
};

TEST_F(SoundPlayerTest, FileAndVolumeFollowTheSoundOptions)
{
    const QString custom = writeFile(QStringLiteral("own sound.wav"));
    const QString folder = dir.path();
    struct Case
    {
        const char *name;
        EventType eventType;
        // Percentage as stored; the player clamps it to 0..100 and divides by 100. So 37 gives
        // 0.37, -5 gives 0.0 and 250 gives 1.0.
        int volume;
        bool isCustom;
        QString path;
        QString expectedFile;
        double expectedVolume;
    };
    // A custom path counts only if it is switched on and, once trimmed, names an existing regular
    // file. Blank, missing and folder paths fall back to the built-in sound of the same event
    // type.
    const QList<Case> cases{
        {"built-in message sound", EventType::NewTextMessage, 100, false, QString(), MessageSound, 1.0},
        {"built-in nudge sound at 37", EventType::Nudge, 37, false, QString(), NudgeSound, 0.37},
        {"negative volume", EventType::Nudge, -5, false, QString(), NudgeSound, 0.0},
        {"volume above 100", EventType::Nudge, 250, false, QString(), NudgeSound, 1.0},
        {"custom file", EventType::Nudge, 100, true, custom, custom, 1.0},
        {"custom file with blanks", EventType::NewTextMessage, 100, true, QStringLiteral("  ") + custom + QStringLiteral(" \t"),
         custom, 1.0},
        {"custom on, empty path", EventType::NewTextMessage, 100, true, QStringLiteral("   "), MessageSound, 1.0},
        {"custom on, missing file", EventType::Nudge, 100, true, dir.filePath(QStringLiteral("none.wav")), NudgeSound, 1.0},
        {"custom on, a folder", EventType::Nudge, 100, true, folder, NudgeSound, 1.0},
        {"custom off, valid path", EventType::NewTextMessage, 100, false, custom, MessageSound, 1.0},
    };
    // Created before any options are saved and reused for all cases, so it must pick up the
    // profile's current options at each play.
    SoundPlayer player(profile, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setSoundOptions(SoundOptionsConfig(c.eventType, c.volume, c.isCustom, c.path));
        // A new capture for each case keeps earlier lines out. Comparing the whole filtered list
        // also catches a sound that is logged twice.
        testkit::LogCapture log;
        player.playEventSound(c.eventType);
        EXPECT_EQ(log.messages(QtDebugMsg).filter(QStringLiteral("Playing notification sound")),
                  QStringList{debugLine(c.expectedFile, MediaDeviceInfo(), c.expectedVolume)});
    }
    // The stored path keeps its blanks.
    EXPECT_EQ(NotificationsConfig::getFrom(profile).soundOptionsConfig(EventType::NewTextMessage).m_customSoundFilePathName,
              custom);
}

TEST_F(SoundPlayerTest, MasterSwitchSilencesEventSoundsButNotTheListeningTest)
{
    const SoundOptionsConfig options(EventType::Nudge, 50, false, QString());
    setSoundOptions(options, false);
    SoundPlayer player(profile, nullptr);
    // One capture covers both calls, so the check for silence has to come before playSound, which
    // takes its options directly and logs a line despite the switch being off.
    testkit::LogCapture log;
    player.playEventSound(EventType::Nudge);
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("Playing notification sound")));
    SoundPlayer::playSound(options, profile);
    EXPECT_TRUE(log.contains(debugLine(NudgeSound, MediaDeviceInfo(), 0.5)));
}

TEST_F(SoundPlayerTest, EventTypeOutsideTheTwoPlaysNothing)
{
    testkit::LogCapture log;
    EXPECT_TRUE(Resources::global().soundResourceNameByEventType(static_cast<EventType::Value>(9)).isNull());
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unhandled case: 9")));
    // The line is still logged for an unknown type, with nothing between "File: " and ", Device:
    // ".
    SoundPlayer::playSound(SoundOptionsConfig(static_cast<EventType::Value>(9), 100, false, QString()), profile);
    EXPECT_TRUE(log.contains(debugLine(QString(), MediaDeviceInfo(), 1.0)));
}

TEST_F(SoundPlayerTest, BuiltInSoundsAreUncompressedMonoWaveFilesOfTheirLengths)
{
    Resources::global();
    struct Case
    {
        QString name;
        // One frame is a single 16-bit mono sample, so the data chunk holds two bytes per frame:
        // 15404 frames make 30808 bytes, about 0.35 seconds at 44100 Hz.
        quint32 frames;
    };
    for (const Case &c : {Case{MessageSound, 15404}, Case{NudgeSound, 17336}}) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(QResource(c.name).compressionAlgorithm(), QResource::NoCompression);
        QFile file(c.name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The raw reads below reach up to offset 40 plus 4 bytes, so a shorter file must stop the
        // test here.
        ASSERT_GE(bytes.size(), 44);
        EXPECT_EQ(bytes.left(4), QByteArrayLiteral("RIFF"));
        EXPECT_EQ(bytes.mid(8, 4), QByteArrayLiteral("WAVE"));
        const uchar *header = reinterpret_cast<const uchar *>(bytes.constData());
        EXPECT_EQ(qFromLittleEndian<quint16>(header + 20), 1);     // PCM
        EXPECT_EQ(qFromLittleEndian<quint16>(header + 22), 1);     // one channel
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 24), 44100); // sample rate
        EXPECT_EQ(qFromLittleEndian<quint16>(header + 34), 16);    // bits per sample
        // Finding "data" at 36 shows that a 16-byte format chunk is followed directly by the
        // samples: 12 bytes of RIFF header, 8 of chunk header and 16 of format. The fixed offsets
        // hold only for this layout.
        EXPECT_EQ(bytes.mid(36, 4), QByteArrayLiteral("data"));
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 40), c.frames * 2);
    }
}

// Heard on the profile's ringing device; two sounds close together play at once.
TEST_F(SoundPlayerTest, NudgesPlayOnTheRingingDeviceAndOverlap)
{
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    AudioDevicesConfig devices = AudioDevicesConfig::getFrom(profile);
    const MediaDeviceInfo speaker(QString::fromLatin1(testkit::PulseAudioDaemon::Speaker),
                                  QString::fromLatin1(testkit::PulseAudioDaemon::SpeakerDescription));
    devices.setRingingDevice(speaker);
    // Saved before the first sound, because the player takes the device from the profile.
    ASSERT_TRUE(devices.saveTo(profile));

    SoundPlayer player(profile, nullptr);
    testkit::LogCapture log;
    player.playEventSound(EventType::Nudge);
    player.playEventSound(EventType::Nudge);
    // This test saves no sound options, so the line also pins the defaults: switch on, built-in
    // nudge, full volume.
    EXPECT_TRUE(log.contains(debugLine(NudgeSound, speaker, 1.0)));
    // Both streams must exist at the same moment; sounds queued one after the other would never
    // bring the count to two.
    ASSERT_TRUE(testkit::waitUntil([&] { return daemon.playbackStreams().size() == 2; }, 20000));
    for (const testkit::PulseAudioDaemon::Stream &stream : daemon.playbackStreams())
        EXPECT_EQ(stream.device, QString::fromLatin1(testkit::PulseAudioDaemon::Speaker));
    // Nothing stops the sounds from here, so the list empties only if each stream ends by itself.
    EXPECT_TRUE(testkit::waitUntil([&] { return daemon.playbackStreams().isEmpty(); }, 20000));
}

} // namespace
