#include "AudioTestSources.h"

#include "audio_devices/AudioOutput.h"
#include "audio_devices_monitor/AudioDevicesMonitor.h"
#include "audio_devices_monitor/AudioDevicesWatcher.h"
#include "audio_devices_monitor/impl/PAAudioDevicesMonitor.h"

#include "testkit/EventLoopWait.h"
#include "testkit/PulseAudioDaemon.h"

#include <gtest/gtest.h>

#include <memory>

using audio_devices_monitor_impl::PAAudioDevicesMonitor;
using audio_kit_test::EmptyFrameSource;
using av_media_kit::AudioFrameFormat;
using testkit::PulseAudioDaemon;

namespace {

const MediaDeviceInfo Speaker(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription);
const MediaDeviceInfo Second(QStringLiteral("second"), QStringLiteral("Second Speaker"));

// The signals of a watcher, in order.
class WatcherLog : public QObject
{
public:
    explicit WatcherLog(AudioDevicesWatcher *watcher)
    {
        connect(watcher, &AudioDevicesWatcher::availableAudioDevicesChanged, this, [this] { events.append("available"); });
        connect(watcher, &AudioDevicesWatcher::currentAudioDeviceChanged, this, [this] { events.append("current"); });
    }

    int count(const char *event) const { return int(events.count(QByteArray(event))); }
    void clear() { events.clear(); }

    QList<QByteArray> events;
};

class AudioDevicesWatcherTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString(); }

    PulseAudioDaemon daemon;
};

// The current device follows the preferred one as outputs come and go: replaced by the
// first entry when it goes, found again by its description under a new name, chosen again
// when it returns. Listeners hear of the list before they hear of the device.
TEST_F(AudioDevicesWatcherTest, CurrentDeviceFollowsThePreferredOne)
{
    int module = daemon.addNullSink(Second.id(), Second.name());
    ASSERT_GE(module, 0);
    std::unique_ptr<AudioDevicesWatcher> watcher(AudioDevicesWatcher::createImpl(false, nullptr));
    EXPECT_FALSE(watcher->isInput());
    EXPECT_EQ(watcher->availableAudioDevices(), (MediaDeviceInfoList{MediaDeviceInfo(), Speaker, Second}));
    EXPECT_TRUE(watcher->currentAudioDevice().isDefault());
    WatcherLog log(watcher.get());

    watcher->setPreferredAudioDevice(Second);
    EXPECT_EQ(watcher->currentAudioDevice(), Second);
    watcher->setPreferredAudioDevice(Second);
    EXPECT_EQ(log.events, QList<QByteArray>{"current"});
    log.clear();

    ASSERT_TRUE(daemon.unloadModule(module));
    ASSERT_TRUE(testkit::waitUntil([&] { return log.count("current") == 1; }));
    EXPECT_TRUE(watcher->currentAudioDevice().isDefault());
    EXPECT_EQ(log.events.first(), "available");
    log.clear();

    // Back under another name with the same description.
    const MediaDeviceInfo renamed(QStringLiteral("second_again"), Second.name());
    const int renamedModule = daemon.addNullSink(renamed.id(), renamed.name());
    ASSERT_GE(renamedModule, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return log.count("current") == 1; }));
    EXPECT_EQ(watcher->currentAudioDevice(), renamed);
    EXPECT_EQ(log.events.first(), "available");
    log.clear();

    // And under its own name: the exact device wins over the namesake.
    ASSERT_GE(daemon.addNullSink(Second.id(), Second.name()), 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return log.count("current") == 1; }));
    EXPECT_EQ(watcher->currentAudioDevice(), Second);
    log.clear();

    // A change of the server's default is no concern of a watcher.
    ASSERT_TRUE(daemon.setDefaultSink(Second.id()));
    ASSERT_TRUE(daemon.unloadModule(renamedModule));
    ASSERT_TRUE(testkit::waitUntil([&] { return log.count("available") >= 1; }));
    testkit::processEventsFor(200);
    EXPECT_EQ(log.count("current"), 0);
    EXPECT_EQ(watcher->currentAudioDevice(), Second);
}

TEST_F(AudioDevicesWatcherTest, InputWatcherListsMicrophonesOnly)
{
    std::unique_ptr<AudioDevicesWatcher> watcher(AudioDevicesWatcher::createImpl(true, nullptr));
    EXPECT_TRUE(watcher->isInput());
    const MediaDeviceInfo microphone(PulseAudioDaemon::Microphone, PulseAudioDaemon::MicrophoneDescription);
    EXPECT_EQ(watcher->availableAudioDevices(), (MediaDeviceInfoList{MediaDeviceInfo(), microphone}));
    WatcherLog log(watcher.get());
    // A preferred device that is not there gives the first entry.
    watcher->setPreferredAudioDevice(MediaDeviceInfo(QStringLiteral("gone"), QStringLiteral("Gone")));
    EXPECT_TRUE(watcher->currentAudioDevice().isDefault());
    EXPECT_TRUE(log.events.isEmpty());
    watcher->setPreferredAudioDevice(microphone);
    EXPECT_EQ(watcher->currentAudioDevice(), microphone);
}

// Devices added or removed and the server's default changed are signalled; a change of a
// sink's volume is not.
TEST_F(AudioDevicesWatcherTest, MonitorSignalsDeviceAndDefaultChangesOnly)
{
    AudioDevicesMonitor monitor;
    int available = 0;
    QList<bool> defaults;
    QObject::connect(&monitor, &AudioDevicesMonitor::availableAudioDevicesChanged, [&] { ++available; });
    QObject::connect(&monitor, &AudioDevicesMonitor::systemDefaultAudioDeviceChanged,
                     [&](bool isInput) { defaults.append(isInput); });

    const int module = daemon.addNullSink(Second.id(), Second.name());
    ASSERT_TRUE(testkit::waitUntil([&] { return available >= 1; }));
    testkit::processEventsFor(100);
    available = 0;

    // Events come in the server's order: the default change marks the end of the rest.
    ASSERT_TRUE(daemon.pactl({QStringLiteral("set-sink-volume"), PulseAudioDaemon::Speaker, QStringLiteral("50%")}));
    ASSERT_TRUE(daemon.setDefaultSink(Second.id()));
    ASSERT_TRUE(testkit::waitUntil([&] { return defaults.size() >= 2; }));
    EXPECT_EQ(defaults, (QList<bool>{true, false}));
    EXPECT_EQ(available, 0);

    ASSERT_TRUE(daemon.unloadModule(module));
    EXPECT_TRUE(testkit::waitUntil([&] { return available >= 1; }));
}

// Two watchers and three endpoints on the default device: one subscription for all, next
// to the endpoints' own streams.
TEST_F(AudioDevicesWatcherTest, WatchersAndDefaultEndpointsShareOneSubscription)
{
    const QString client = QStringLiteral("QuillmarshAudio");
    std::unique_ptr<AudioDevicesWatcher> inputs(AudioDevicesWatcher::createImpl(true, nullptr));
    std::unique_ptr<AudioDevicesWatcher> outputs(AudioDevicesWatcher::createImpl(false, nullptr));
    EXPECT_TRUE(PAAudioDevicesMonitor::globalInstance()->isSubscribed());
    EXPECT_TRUE(testkit::waitUntil([&] { return daemon.clientCount(client) == 1; }));

    std::vector<std::unique_ptr<AudioOutput>> endpoints;
    for (int i = 0; i < 3; ++i)
        endpoints.emplace_back(AudioOutput::createFrom(audio_kit::Mode::Media, MediaDeviceInfo(),
                                                       new EmptyFrameSource(AudioFrameFormat()), nullptr));
    EXPECT_TRUE(testkit::waitUntil([&] { return daemon.clientCount(client) == 4; }));
    testkit::processEventsFor(200);
    EXPECT_EQ(daemon.clientCount(client), 4);

    int available = 0;
    QObject::connect(inputs.get(), &AudioDevicesWatcher::availableAudioDevicesChanged, [&] { ++available; });
    QObject::connect(outputs.get(), &AudioDevicesWatcher::availableAudioDevicesChanged, [&] { ++available; });
    ASSERT_GE(daemon.addNullSink(Second.id(), Second.name()), 0);
    EXPECT_TRUE(testkit::waitUntil([&] { return available >= 2; }));
}

// A subscription lost with its server is made again for a monitor made after the server
// came back.
TEST_F(AudioDevicesWatcherTest, SubscriptionIsRenewedAfterTheServerRestarted)
{
    auto first = std::make_unique<AudioDevicesMonitor>();
    ASSERT_TRUE(PAAudioDevicesMonitor::globalInstance()->isSubscribed());
    daemon.kill();
    ASSERT_TRUE(testkit::waitUntil([] { return !PAAudioDevicesMonitor::globalInstance()->isSubscribed(); }));
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();

    AudioDevicesMonitor second;
    EXPECT_TRUE(PAAudioDevicesMonitor::globalInstance()->isSubscribed());
    int firstCount = 0;
    int secondCount = 0;
    QObject::connect(first.get(), &AudioDevicesMonitor::availableAudioDevicesChanged, [&] { ++firstCount; });
    QObject::connect(&second, &AudioDevicesMonitor::availableAudioDevicesChanged, [&] { ++secondCount; });
    ASSERT_GE(daemon.addNullSink(Second.id(), Second.name()), 0);
    EXPECT_TRUE(testkit::waitUntil([&] { return firstCount >= 1 && secondCount >= 1; }, 30000));
}

} // namespace
