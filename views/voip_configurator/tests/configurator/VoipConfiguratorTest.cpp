// The voice engine configurator over a real profile, real settings and a private
// PulseAudio daemon; the engine is a recording double.
#include "VoipConfigurator.h"
#include "impl/VoipConfigManager.h"
#include "impl/VoipConfiguratorImpl.h"
#include "impl/VoipIntercomSummaryWatcher.h"

#include "Engine.h"
#include "MasterIntercomState.h"
#include "Model.h"
#include "Network.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "VoipHandler.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/AudioDevicesConfig.h"
#include "config_sections/AudioProcessingConfig.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/VoipStreamingConfig.h"
#include "udp/UdpActiveObject.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QMetaType>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testkit::PulseAudioDaemon;
using voip_configurator_impl::VoipConfigManager;
using voip_configurator_impl::VoipConfiguratorImpl;

// Records what is asked of it; owns the UDP handle of its current run, as the engine does.
class RecordingVoipHandler : public VoipHandler
{
public:
    // Arguments of one start() call. The handle serves as an identity to compare: stop() deletes
    // the object, so the pointer of an ended run must not be dereferenced.
    struct Start
    {
        UdpActiveObject *udpActiveObject;
        VoipConfig config;
        VoipIntercomSummary summary;
    };

    void start(UdpActiveObject *udpActiveObject, const VoipConfig &voipConfig,
               const VoipIntercomSummary &voipIntercomSummary) override
    {
        // Takes ownership of the new handle and deletes one still held from an earlier run.
        udp.reset(udpActiveObject);
        starts.append({udpActiveObject, voipConfig, voipIntercomSummary});
        running = true;
    }
    void stop() override
    {
        // Counted even when nothing runs, which lets the tests see the stop that a fresh
        // configurator sends.
        ++stops;
        running = false;
        udp.reset();
    }
    bool isRunning() const override { return running; }
    // Holds the changes sent apart from start(); the configuration a run begins with is in starts.
    // The same split applies to the summaries below.
    void setVoipConfig(const VoipConfig &voipConfig) override { configs.append(voipConfig); }
    void setVoipIntercomSummary(const VoipIntercomSummary &summary) override { summaries.append(summary); }
    void setUdpFaultSimulatorConfig(const UdpFaultSimulatorConfig &) override {}

    QList<Start> starts;
    int stops = 0;
    QList<VoipConfig> configs;
    QList<VoipIntercomSummary> summaries;
    bool running = false;
    std::unique_ptr<UdpActiveObject> udp;
};

// Returns the first room with this name, or -1 when there is none, which SetUp() turns into a
// failure by asking for an id above 0.
qint64 roomIdByName(Engine *engine, const QString &name)
{
    for (const Room &room : engine->roomEngine()->allRooms()) {
        if (room.roomName() == name)
            return room.roomId();
    }
    return -1;
}

// Gives each test its own PulseAudio daemon, logged-in profile and engine double, while one server
// serves the whole suite. The configurator is not built in SetUp(): a test calls create() itself,
// so it can edit settings or add devices beforehand.
class VoipConfiguratorTest : public testkit::ConfigFixture
{
protected:
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // The base comes first because the profile below is built on config().
        ConfigFixture::SetUp();
        // A failed assertion here skips the test body, yet TearDown() still runs; it copes with a
        // configurator and a profile that were not created.
        ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        general = roomIdByName(alice->engine(), QStringLiteral("General"));
        ASSERT_GT(general, 0);
    }

    void TearDown() override
    {
        // Reverse order of creation: the configurator works on the view context of alice, and
        // alice on the config of the base fixture. Deleting a null configurator, when create() was
        // not called, does nothing.
        delete configurator;
        alice.reset();
        ConfigFixture::TearDown();
    }

    VoipConfiguratorImpl *create()
    {
        // Created without a parent, so the fixture owns it and TearDown() has to delete it. The
        // cast gives the tests access to voipConfigManager().
        configurator = static_cast<VoipConfiguratorImpl *>(
            VoipConfigurator::createImpl(&engine, alice->viewContext(), nullptr));
        return configurator;
    }

    // Edits one section of the profile and stores it in the settings file.
    template <typename Section>
    void editProfile(const std::function<void(Section &)> &edit)
    {
        // Works on a copy of the sections that is then set as a whole. The lookup result is used
        // unchecked, so the section must exist in the profile. Callers name the section type
        // explicitly, as it cannot be deduced from a lambda.
        ConfigSections sections = alice->profile()->configSections();
        edit(*static_cast<Section *>(sections.findConfigSectionByClassName(Section::ClassName)));
        // The spy has to exist before the change is made, or it could miss the signal.
        QSignalSpy updated(alice->profile(), &Profile::profileUpdated);
        ASSERT_TRUE(alice->profile()->setConfigSections(sections));
        // The profile announces its change on the next turn of the event loop.
        ASSERT_TRUE(testkit::waitUntil([&] { return updated.count() > 0; }));
    }

    void setVoiceEcho(bool enabled)
    {
        // The echo flag lives in the common sections of the application config, not in the
        // profile, so editProfile() cannot reach it. Waiting for configUpdated lets the watcher
        // handle the event before the test goes on.
        ConfigSections sections = config()->commonConfigSections();
        static_cast<DiagnosticsConfig *>(sections.findConfigSectionByClassName(DiagnosticsConfig::ClassName))
            ->setVoiceEchoEnabled(enabled);
        QSignalSpy updated(config(), &ApplicationConfig::configUpdated);
        ASSERT_TRUE(config()->setCommonConfigSections(sections));
        ASSERT_TRUE(testkit::waitUntil([&] { return updated.count() > 0; }));
    }

    void setSwitches(bool listen, bool talk)
    {
        MasterIntercomState state;
        // Sets listening and talking, with watching and streaming off. Tests examine the engine
        // right after this call without waiting, so the path from the room's state to the engine
        // has to be synchronous.
        state.setListenTalkWatchStreamEnabled(listen, talk, false, false);
        alice->model()->roomPool()->getOrCreateCRoom(general)->setMasterIntercomState(state);
    }

    static testkit::ServerFixture *s_server;
    PulseAudioDaemon daemon;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    // Handed to the configurator by address, so it must outlive it; TearDown() deletes the
    // configurator before the members are destroyed.
    RecordingVoipHandler engine;
    VoipConfiguratorImpl *configurator = nullptr;
    qint64 general = -1;
};

testkit::ServerFixture *VoipConfiguratorTest::s_server = nullptr;

// Checks how stored settings become engine options, first for the values present when the
// configurator is created, then for edits made while it lives.
TEST_F(VoipConfiguratorTest, TheConfigurationComesFromTheProfilesSettings)
{
    editProfile<AudioDevicesConfig>([](AudioDevicesConfig &section) {
        section.setAudioInputDeviceVolume(0.5);
        section.setAudioOutputDeviceVolume(0.75);
        section.setAudioOutputDevice(MediaDeviceInfo(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription));
    });
    editProfile<AudioProcessingConfig>([](AudioProcessingConfig &section) {
        section.setEchoCancellerEnabled(false);
        section.setMaxGainDb(12);
        section.setNoiseSuppressionLevel(NoiseSuppressionLevel::VeryHigh);
        section.setRnNoiseProcessorEnabled(true);
    });
    create();
    // fromName() finds a type only once it is registered under exactly that name, so these two
    // lines fail if nothing has registered the types by the time the configurator exists.
    EXPECT_EQ(QMetaType::fromName("VoipConfig"), QMetaType::fromType<VoipConfig>());
    EXPECT_EQ(QMetaType::fromName("VoipIntercomSummary"), QMetaType::fromType<VoipIntercomSummary>());
    const VoipConfig &config = configurator->voipConfigManager()->voipConfig();
    // The input device was not edited, so a default MediaDeviceInfo is expected beside the volume
    // of 0.5.
    EXPECT_EQ(config.m_audioDevicesOptions,
              AudioDevicesOptions(MediaDeviceInfo(), 0.5,
                                  MediaDeviceInfo(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription),
                                  0.75));
    // The edits show up as false for the echo canceller and 12 for the maximum gain; settings that
    // were not edited must come through with their defaults.
    EXPECT_EQ(config.m_audioProcessingOptions, AudioProcessingOptions(false, true, 12, 4, true, true, 3, true));
    // The classic streamer: 10 ms packets at 48000 bit/s, whatever is set.
    EXPECT_EQ(config.m_voipStreamingOptions, VoipStreamingOptions(false, false, 10, 48000));

    // One row of streaming settings with the options they must produce, in the order modern
    // streamer, silence suppression, packet length in ms, bit/s.
    struct Case
    {
        const char *name;
        bool modern;
        bool silenceSuppression;
        AudioPacketDuration::Value duration;
        AudioQualityLevel::Value quality;
        VoipStreamingOptions expected;
    };
    // With the modern streamer the durations map to 10, 20, 40 and 60 ms from LowLatency to
    // UltraStability, and the qualities to 12000, 16000, 24000 and 32000 bit/s from Low to Ultra.
    // The first row asks for UltraStability and Low but still expects 10 ms and 48000 bit/s,
    // because the classic streamer ignores both.
    const Case cases[] = {
        {"classic, other settings", false, true, AudioPacketDuration::UltraStability, AudioQualityLevel::Low,
         {false, false, 10, 48000}},
        {"modern, the defaults", true, true, AudioPacketDuration::Balanced, AudioQualityLevel::High,
         {true, true, 20, 24000}},
        {"modern, low latency", true, false, AudioPacketDuration::LowLatency, AudioQualityLevel::Low,
         {true, false, 10, 12000}},
        {"modern, stable", true, true, AudioPacketDuration::HighStability, AudioQualityLevel::Moderate,
         {true, true, 40, 16000}},
        {"modern, most stable", true, true, AudioPacketDuration::UltraStability, AudioQualityLevel::Ultra,
         {true, true, 60, 32000}},
    };
    // The rows run one after another on the same profile and configurator. Each writes all four
    // settings, so none depends on what the row before left behind.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editProfile<VoipStreamingConfig>([&](VoipStreamingConfig &section) {
            section.setModernStreamerEnabled(c.modern);
            section.setSilenceSuppressionEnabled(c.silenceSuppression);
            section.setAudioPacketDuration(c.duration);
            section.setAudioQualityLevel(c.quality);
        });
        EXPECT_EQ(configurator->voipConfigManager()->voipConfig().m_voipStreamingOptions, c.expected);
    }
}

// Follows the count of voipConfigChanged through three stored edits, of which one alters the
// resulting configuration.
TEST_F(VoipConfiguratorTest, OnlyRealChangesOfTheConfigurationAreAnnounced)
{
    create();
    // Connected after create(), so the building of the first configuration is not counted.
    QSignalSpy changed(configurator->voipConfigManager(), &VoipConfigManager::voipConfigChanged);
    // The ringing device is none of the engine's business.
    editProfile<AudioDevicesConfig>([](AudioDevicesConfig &section) {
        section.setRingingDevice(MediaDeviceInfo(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription));
    });
    EXPECT_EQ(changed.count(), 0);
    // This value is part of the engine's options, so the count rises from 0 to 1 and has to stay
    // there through the next edit.
    editProfile<AudioProcessingConfig>([](AudioProcessingConfig &section) { section.setMaxGainDbPerSecond(9); });
    EXPECT_EQ(changed.count(), 1);
    // Streaming settings without effect while the classic streamer is on.
    editProfile<VoipStreamingConfig>(
        [](VoipStreamingConfig &section) { section.setAudioQualityLevel(AudioQualityLevel::Low); });
    EXPECT_EQ(changed.count(), 1);
    // A stopped engine hears nothing; it gets the then current configuration at its start.
    EXPECT_TRUE(engine.configs.size() <= 1);
    // Listening starts the engine, and the start must carry the value 9 stored while it was
    // stopped.
    setSwitches(true, false);
    ASSERT_EQ(engine.starts.size(), 1);
    EXPECT_EQ(engine.starts.at(0).config, configurator->voipConfigManager()->voipConfig());
    EXPECT_EQ(engine.starts.at(0).config.m_audioProcessingOptions.m_maxGainDbPerSecond, 9);
}

// Walks one configurator through start, summary changes, stop and restart. The three flags of a
// summary are listening, talking and whether someone can hear the talker.
TEST_F(VoipConfiguratorTest, TheEngineRunsWhileListeningOrTalkingWithTheFarEndFlag)
{
    create();
    EXPECT_TRUE(engine.starts.isEmpty());
    EXPECT_FALSE(engine.running);
    // The first reaction finds nothing enabled: the (stopped) engine is told to stop.
    EXPECT_EQ(engine.stops, 1);

    // Talking where nobody listens: started, no far-end listener.
    setSwitches(false, true);
    ASSERT_EQ(engine.starts.size(), 1);
    EXPECT_NE(engine.starts.at(0).udpActiveObject, nullptr);
    EXPECT_EQ(engine.starts.at(0).summary, VoipIntercomSummary(false, true, false));

    // The voice echo test stands in for a listener, without a restart.
    setVoiceEcho(true);
    // The change has to arrive through setVoipIntercomSummary(), leaving the one start as it was.
    EXPECT_EQ(engine.starts.size(), 1);
    ASSERT_FALSE(engine.summaries.isEmpty());
    EXPECT_EQ(engine.summaries.last(), VoipIntercomSummary(false, true, true));
    // Other diagnostics settings change nothing.
    const int summaries = int(engine.summaries.size());
    ConfigSections sections = config()->commonConfigSections();
    static_cast<DiagnosticsConfig *>(sections.findConfigSectionByClassName(DiagnosticsConfig::ClassName))
        ->setVideoEchoEnabled(true);
    QSignalSpy updated(config(), &ApplicationConfig::configUpdated);
    ASSERT_TRUE(config()->setCommonConfigSections(sections));
    ASSERT_TRUE(testkit::waitUntil([&] { return updated.count() > 0; }));
    EXPECT_EQ(engine.summaries.size(), summaries);

    // Adding listening to a running engine is a summary change too; the third flag is still true
    // because the echo test is still on.
    setSwitches(true, true);
    EXPECT_EQ(engine.summaries.last(), VoipIntercomSummary(true, true, true));
    EXPECT_EQ(engine.starts.size(), 1);
    setSwitches(false, false);
    // One stop came at creation, the second from switching both off.
    EXPECT_EQ(engine.stops, 2);
    EXPECT_FALSE(engine.running);

    // Listening again: a new start with a new UDP handle.
    setSwitches(true, false);
    ASSERT_EQ(engine.starts.size(), 2);
    // The last flag does not depend on talking: the echo test keeps it true although only
    // listening is on.
    EXPECT_EQ(engine.starts.at(1).summary, VoipIntercomSummary(true, false, true));
    // The handles of the two runs are not compared with each other, because stop() freed the first
    // and its address may be used again.
    EXPECT_EQ(engine.udp.get(), engine.starts.at(1).udpActiveObject);
    setVoiceEcho(false);
}

// Ties the engine to the login state: the switches are set once, and what follows comes from the
// network.
TEST_F(VoipConfiguratorTest, LogoutStopsTheEngineAndTheNextLoginStartsItAnew)
{
    create();
    setSwitches(true, false);
    ASSERT_EQ(engine.starts.size(), 1);

    alice->network()->logout();
    // Logging out takes turns of the event loop, so the test waits for the engine instead of
    // looking at once. The stop expected is the second, after the one at creation.
    ASSERT_TRUE(testkit::waitUntil([&] { return !engine.running; }));
    EXPECT_EQ(engine.stops, 2);

    ASSERT_TRUE(alice->login());
    ASSERT_TRUE(testkit::waitUntil([&] { return engine.starts.size() == 2; }));
    EXPECT_TRUE(engine.running);
    // The switches are not touched after the login, so the listening state has to come back by
    // itself for the engine to start.
    EXPECT_EQ(engine.starts.at(1).summary, VoipIntercomSummary(true, false, false));
    EXPECT_NE(engine.starts.at(1).udpActiveObject, nullptr);
}

// Covers a device that vanishes while it is in use; the profile goes on naming it, and only the
// configuration given to the engine changes.
TEST_F(VoipConfiguratorTest, ARunningEngineFollowsTheMicrophoneWhenItGoes)
{
    const MediaDeviceInfo second(QStringLiteral("second_microphone"), QStringLiteral("Second Microphone"));
    // Builds a second microphone from the monitor of the speaker. It exists before the
    // configurator does, so the first configuration can already use it. The module index is kept
    // for unloading; a negative one means that loading failed.
    const int module = daemon.addVirtualSource(second.id(), QStringLiteral("%1.monitor").arg(PulseAudioDaemon::Speaker),
                                               second.name());
    ASSERT_GE(module, 0);
    editProfile<AudioDevicesConfig>([&](AudioDevicesConfig &section) { section.setAudioInputDevice(second); });
    create();
    EXPECT_EQ(configurator->voipConfigManager()->voipConfig().m_audioDevicesOptions.m_audioInputDevice, second);
    setSwitches(false, true);
    ASSERT_EQ(engine.starts.size(), 1);
    EXPECT_EQ(engine.starts.at(0).config.m_audioDevicesOptions.m_audioInputDevice, second);

    // Unplugged: the engine is reconfigured with the default device.
    const int configs = int(engine.configs.size());
    ASSERT_TRUE(daemon.unloadModule(module));
    // The removal is reported by the daemon, so it arrives some turns of the event loop later.
    // Comparing with the earlier count keeps older configurations from ending the wait.
    ASSERT_TRUE(testkit::waitUntil([&] { return engine.configs.size() > configs; }));
    EXPECT_TRUE(engine.configs.last().m_audioDevicesOptions.m_audioInputDevice.isDefault());
    // Changing the device must not cost a restart of the running engine.
    EXPECT_EQ(engine.starts.size(), 1);
}

} // namespace
