/*
 * Drives the servant on the test's own thread by direct calls, with a PulseAudio daemon behind its
 * devices, and checks what it emits. create() hooks a Recorder to the servant and its UDP object
 * before the servant starts, and the tests then count the recorded lists. Microphone frames go in
 * through speak() and network frames through onIncomingNetworkMessage(), both synchronously, so
 * results are checked straight after the call. The device test waits in the event loop instead,
 * because streams appear and vanish on the daemon with a delay. The conversion test calls a static
 * function and needs no daemon.
 */
#include "AudioProcessingModule.h"
#include "impl/AudioPipeline.h"
#include "impl/AudioSet.h"
#include "impl/VoipHandlerServant.h"
#include "impl/AudioEncoderImpl.h"
#include "audio_devices/AudioInput.h"
#include "audio_devices/AudioOutput.h"
#include "udp/UdpActiveObject.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"
#include "diagnostics/ping/UdpPingRequest.h"

#include "VoiceTestSignals.h"

#include "../audio_kit/AudioSignals.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/PulseAudioDaemon.h"

#include <webrtc/modules/audio_processing/include/audio_processing.h>

#include <opus.h>

#include <QDateTime>

#include <gtest/gtest.h>

using testkit::PulseAudioDaemon;
using voip_handler_impl::AudioSet;
using voip_handler_impl::VoipHandlerServant;
using namespace voip_test;
namespace csp = client_server_protocol;

namespace {

const MediaDeviceInfo Speaker(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription);
const MediaDeviceInfo Microphone(PulseAudioDaemon::Microphone, PulseAudioDaemon::MicrophoneDescription);

// The microphone volume stays at 1.0 and the processing options at their defaults, so a test
// varies just the streaming and the speaker volume.
VoipConfig configWith(const VoipStreamingOptions &streaming, double outputVolume = 1.0)
{
    return VoipConfig(AudioDevicesOptions(Microphone, 1.0, Speaker, outputVolume), AudioProcessingOptions(), streaming);
}

// New streamer on, 10 ms packets, 24000 bit/s. A packet then covers exactly one 480-sample frame,
// so packet counts equal frame counts.
const VoipStreamingOptions NewStreamer(true, false, 10, 24000);

// What the servant emitted and sent, on the test's thread.
struct Recorder
{
    // The connections have no context object, so the lambdas run directly in the emitting thread
    // and last as long as the emitter. They hold this, so the recorder must stay in place while
    // the servant or udp can emit. The servant is a local of the test body and is gone before the
    // fixture's recorder.
    explicit Recorder(VoipHandlerServant &servant, UdpActiveObject *udp)
    {
        QObject::connect(udp, &UdpActiveObject::sendTransmitOpusFrameCommand,
                         [this](const csp::TransmitOpusFrameCommand &c) { opus.append(c); });
        QObject::connect(udp, &UdpActiveObject::sendTransmitAudioFrameCommand,
                         [this](const csp::TransmitAudioFrameCommand &c) { old.append(c); });
        QObject::connect(&servant, &VoipHandlerServant::nearEndMicrophoneSignalLevelChanged,
                         [this](double level) { microphoneLevels.append(level); });
        QObject::connect(&servant, &VoipHandlerServant::farEndMicrophoneSignalLevelChanged,
                         [this](qint64 user, double level) { farEnd.append({user, level}); });
        QObject::connect(&servant, &VoipHandlerServant::nextAudioFramePcmDataAvailable,
                         [this](const QByteArray &chunk) { chunks.append(chunk); });
    }

    QList<csp::TransmitOpusFrameCommand> opus;
    QList<csp::TransmitAudioFrameCommand> old;
    QList<double> microphoneLevels;
    QList<std::pair<qint64, double>> farEnd;
    QList<QByteArray> chunks;
};

class VoipHandlerServantTest : public testing::Test
{
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test meets a missing
    // daemon.
    void SetUp() override { ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString(); }

    // The servant on the test's thread, with its devices on the daemon; the microphone's
    // own frames stay queued while the test feeds frames itself (no event loop turns).
    void create(VoipHandlerServant &servant, const VoipConfig &config, const VoipIntercomSummary &summary)
    {
        // Created without a parent: the servant adopts it in create(), so the fixture must not
        // delete it. The recorder is connected first so that nothing emitted during create() is
        // missed.
        udp = new UdpActiveObject;
        recorder = std::make_unique<Recorder>(servant, udp);
        servant.create(udp, config, summary);
    }

    void speak(VoipHandlerServant &servant, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // The start sample comes from all frames spoken so far, not from i, so the tone
            // carries on across calls: after speak(12) the next frame starts at 12 x 480 = 5760.
            // The widening to qint64 comes before the multiplication.
            servant.onNearEndMicrophoneAudioFrameAvailable(
                audio_kit_test::sineFrame(Mono48k, 600, 0.4, 480, qint64(m_spoken) * 480));
            ++m_spoken;
        }
    }

    PulseAudioDaemon daemon;
    // A child of the servant after create(), so this pointer dangles once the test's servant is
    // destroyed.
    UdpActiveObject *udp = nullptr;
    std::unique_ptr<Recorder> recorder;

private:
    int m_spoken = 0;
};

// With talking on and nobody listening, the microphone is processed, reported and
// recorded but nothing is sent; once somebody listens every 10 ms leaves as an Opus
// frame of room -1 with consecutive RTP numbers.
TEST_F(VoipHandlerServantTest, SendsOnlyWhileTalkingToAListener)
{
    VoipHandlerServant servant;
    // The flags mean, in order: listening, talking, somebody listens to us. Here the user talks to
    // nobody.
    create(servant, configWith(NewStreamer), VoipIntercomSummary(false, true, false));
    EXPECT_EQ(udp->parent(), &servant);
    speak(servant, 12);
    EXPECT_TRUE(recorder->opus.isEmpty());
    // One level per 10 ms frame, whether or not the frame is sent.
    EXPECT_EQ(recorder->microphoneLevels.size(), 12);
    EXPECT_GT(recorder->microphoneLevels.last(), 0.5);
    // 12 frames are 120 ms: one full 100 ms chunk, with 20 ms still waiting for the next.
    EXPECT_EQ(recorder->chunks.size(), 1);

    servant.setVoipIntercomSummary(VoipIntercomSummary(false, true, true));
    speak(servant, 12);
    // Exactly 12: the frames spoken while nobody listened are not sent late.
    ASSERT_EQ(recorder->opus.size(), 12);
    for (qsizetype i = 0; i < recorder->opus.size(); ++i) {
        const csp::TransmitOpusFrameCommand &command = recorder->opus[i];
        EXPECT_EQ(command.roomId(), -1);
        EXPECT_FALSE(command.audioFrame().encodedData().isEmpty());
        if (i > 0) {
            const OmbrixAudioFrame &previous = recorder->opus[i - 1].audioFrame();
            // The addition is done in int, so the cast is needed for the wrap: 65535 + 1 = 65536
            // becomes 0.
            EXPECT_EQ(command.audioFrame().rtpSequenceNumber(), quint16(previous.rtpSequenceNumber() + 1));
            EXPECT_EQ(command.audioFrame().rtpTimestamp(), previous.rtpTimestamp() + 480);
        }
    }
    EXPECT_TRUE(recorder->old.isEmpty());

    // Talking off: nothing more goes out, although frames still come.
    servant.setVoipIntercomSummary(VoipIntercomSummary(false, false, true));
    speak(servant, 5);
    EXPECT_EQ(recorder->opus.size(), 12);
}

struct DurationCase
{
    int milliseconds;
    // Samples per packet at 48000 Hz, 48 for each millisecond; 480 where the duration falls back
    // to 10 ms.
    int samples;
};

// Packet durations other than 10, 20, 40 and 60 ms count as 10 ms.
TEST_F(VoipHandlerServantTest, PacketDurations)
{
    const DurationCase cases[] = {{10, 480}, {20, 960}, {30, 480}, {40, 1920}, {60, 2880}, {0, 480}, {-20, 480}};
    VoipHandlerServant servant;
    create(servant, configWith(NewStreamer), VoipIntercomSummary(false, true, true));
    for (const DurationCase &c : cases) {
        // The same servant is reconfigured for each case, so the durations also have to take
        // effect in the middle of a stream.
        servant.setVoipConfig(configWith(VoipStreamingOptions(true, false, c.milliseconds, 24000)));
        recorder->opus.clear();
        // 24 frames are 240 ms, a multiple of each duration that counts: 24, 12, 6 or 4 packets.
        // No partial packet is left over to spill into the next case.
        speak(servant, 24);
        // Fatal, because the check of the timestamps below indexes the last two packets.
        ASSERT_GE(recorder->opus.size(), 2) << c.milliseconds;
        EXPECT_EQ(recorder->opus.size(), 24 * 480 / c.samples) << c.milliseconds;
        const OmbrixAudioFrame &last = recorder->opus.last().audioFrame();
        const OmbrixAudioFrame &before = recorder->opus[recorder->opus.size() - 2].audioFrame();
        // The timestamp advances by the samples in a packet, so 60 ms packets are 2880 apart.
        // Unsigned subtraction keeps this true across a wrap.
        EXPECT_EQ(last.rtpTimestamp() - before.rtpTimestamp(), quint32(c.samples)) << c.milliseconds;
    }
}

// Without the new streamer, packets go in the older form, numbered 0, 1, 2, ... with the
// current time.
TEST_F(VoipHandlerServantTest, OlderFrameFormWhenTheNewStreamerIsOff)
{
    VoipHandlerServant servant;
    create(servant, configWith(VoipStreamingOptions(false, false, 10, 48000)), VoipIntercomSummary(false, true, true));
    // The clock is read on both sides of the calls, and the bounds are inclusive because all five
    // frames may fall into one millisecond.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    speak(servant, 5);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(recorder->old.size(), 5);
    EXPECT_TRUE(recorder->opus.isEmpty());
    for (qsizetype i = 0; i < recorder->old.size(); ++i) {
        const OldOmbrixAudioFrame &frame = recorder->old[i].audioFrame();
        EXPECT_EQ(frame.sequenceNumber(), i);
        EXPECT_GE(frame.timestampUtcMillis(), before);
        EXPECT_LE(frame.timestampUtcMillis(), after);
        EXPECT_FALSE(frame.encodedData().isEmpty());
    }
}

// An encoder that fails once and is unusable afterwards, like a failed Opus encode.
class FailingEncoder : public av_media_kit::AudioEncoder
{
public:
    bool isValid() override { return m_valid; }
    av_media_kit::AudioPacket encode(const av_media_kit::AudioFrame &) override
    {
        // The encoder turns invalid during the call, so the failure shows only after the frame has
        // been handed over.
        m_valid = false;
        return av_media_kit::AudioPacket();
    }
    av_media_kit::AudioPacket encodePending() override { return av_media_kit::AudioPacket(); }
    void setTargetBitrate(int) override {}
    void setTargetDuration(av_media_kit::AudioPacket::Duration) override {}
    void setDiscontiniousTransmissionEnabled(bool) override {}

private:
    bool m_valid = true;
};

class ServantWithFailingEncoder : public VoipHandlerServant
{
public:
    int created = 0;

protected:
    av_media_kit::AudioEncoder *newAudioEncoder() override
    {
        // The first call gets the failing encoder, later calls the real one. The count also shows
        // how often the servant asked, so a value of 2 means exactly one replacement.
        return ++created == 1 ? new FailingEncoder : VoipHandlerServant::newAudioEncoder();
    }
};

// One failed encode does not silence the user: the next frame gets a new encoder.
TEST_F(VoipHandlerServantTest, FailedEncoderIsReplacedBeforeTheNextFrame)
{
    ServantWithFailingEncoder servant;
    create(servant, configWith(NewStreamer), VoipIntercomSummary(false, true, true));
    testkit::LogCapture log;
    speak(servant, 1);
    EXPECT_TRUE(recorder->opus.isEmpty());
    // Three frames give three packets: the frame that failed is lost and not encoded again.
    speak(servant, 3);
    EXPECT_EQ(servant.created, 2);
    EXPECT_EQ(recorder->opus.size(), 3);
    EXPECT_TRUE(hasLine(log, QtWarningMsg, QStringLiteral("Audio encoder is not valid")));
}

struct OldFrameCase
{
    qint64 sequenceNumber;
    quint16 rtpSequenceNumber;
    quint32 rtpTimestamp;
};

TEST(VoipHandlerServantConversionTest, OlderFrameFormMapsOntoRtpNumbers)
{
    // The sequence number is taken modulo 65535, not 65536, so 65535 gives 0 and 65536 gives 1.
    // The timestamp is 480 times the number, modulo 4294967295. In the last case the number is
    // reduced before the multiplication, because 480 times the largest qint64 would overflow:
    // 2147483647 x 480 leaves 4294967055.
    const OldFrameCase cases[] = {
        {0, 0, 0},
        {1, 1, 480},
        {65534, 65534, 65534u * 480u},
        {65535, 0, 65535u * 480u},
        {65536, 1, 65536u * 480u},
        // 480 x 8947849 = 4294967520, beyond 4294967295 by 225.
        {8947849, quint16(8947849 % 65535), 225u},
        {9223372036854775807LL, quint16(9223372036854775807LL % 65535),
         quint32((9223372036854775807LL % 4294967295LL) * 480 % 4294967295LL)},
    };
    for (const OldFrameCase &c : cases) {
        // The time 123456 has no part in the expected values; both RTP numbers follow from the
        // sequence number alone.
        const csp::OpusFrameEvent event = VoipHandlerServant::opusFrameEventFrom(
            csp::AudioFrameEvent(42, 777, OldOmbrixAudioFrame(QByteArray("opus"), c.sequenceNumber, 123456)));
        EXPECT_EQ(event.senderUserId(), 42) << c.sequenceNumber;
        EXPECT_EQ(event.ssrc(), 777) << c.sequenceNumber;
        EXPECT_EQ(event.audioFrame().encodedData(), QByteArray("opus"));
        EXPECT_EQ(event.audioFrame().rtpSequenceNumber(), c.rtpSequenceNumber) << c.sequenceNumber;
        EXPECT_EQ(event.audioFrame().rtpTimestamp(), c.rtpTimestamp) << c.sequenceNumber;
    }
}

struct FaultCase
{
    const char *name;
    UdpFaultSimulatorConfig config;
    bool levelsReported;
};

// Received frames report the sender's level unless the fault simulator drops them; other
// messages are ignored.
TEST_F(VoipHandlerServantTest, FaultSimulatorDropsReceivedFrames)
{
    // At 0 and 100 % nothing is left to chance, so the counts can be exact. The third case shows
    // that the percentage has no effect while the simulator is disabled.
    const FaultCase cases[] = {
        {"enabled at 100 %", UdpFaultSimulatorConfig(true, 100.0), false},
        {"enabled at 0 %", UdpFaultSimulatorConfig(true, 0.0), true},
        {"disabled at 100 %", UdpFaultSimulatorConfig(false, 100.0), true},
    };
    VoipHandlerServant servant;
    create(servant, configWith(NewStreamer), VoipIntercomSummary(true, false, false));
    // One tone and one sequence number serve all cases. Restarting them would make the frames of a
    // later case look like repeats to the channel.
    TonePackets tone(600, 0.5);
    quint16 sequenceNumber = 0;
    for (const FaultCase &c : cases) {
        servant.setUdpFaultSimulatorConfig(c.config);
        recorder->farEnd.clear();
        for (int i = 0; i < 20; ++i) {
            servant.onIncomingNetworkMessage(std::make_shared<csp::OpusFrameEvent>(
                55, 1, OmbrixAudioFrame(tone.next().m_data, sequenceNumber, quint32(sequenceNumber) * 480)));
            // Counts dropped frames too, as a sender would: the second case starts at 20.
            ++sequenceNumber;
        }
        EXPECT_EQ(recorder->farEnd.size(), c.levelsReported ? 20 : 0) << c.name;
        // first() must not be called on an empty list, which is the expected result when frames
        // are dropped.
        if (!recorder->farEnd.isEmpty())
            EXPECT_EQ(recorder->farEnd.first().first, 55) << c.name;
    }
    recorder->farEnd.clear();
    // Captured from here on, so the check at the end shows that the ignored messages are not even
    // logged.
    testkit::LogCapture log;
    servant.onIncomingNetworkMessage(std::make_shared<csp::UdpPingResponse>(5, csp::ResponseError()));
    servant.onIncomingNetworkMessage(nullptr);
    // The older form reaches the channel of its channel id.
    servant.onIncomingNetworkMessage(std::make_shared<csp::AudioFrameEvent>(
        56, 2, OldOmbrixAudioFrame(tone.next().m_data, 0, 0)));
    // Of the three messages only the audio frame gives a level. It opens a second channel, for id
    // 2, next to channel 1 from the loop.
    EXPECT_EQ(recorder->farEnd.size(), 1);
    EXPECT_EQ(servant.audioPipeline()->channelCount(), 2);
    EXPECT_TRUE(log.messages().isEmpty());
}

// Listening decides whether a speaker exists; talking whether the microphone runs.
// Volumes alone change nothing else.
TEST_F(VoipHandlerServantTest, DevicesFollowTheSummaryAndTheOptions)
{
    VoipHandlerServant servant;
    create(servant, configWith(NewStreamer, 0.5), VoipIntercomSummary(true, false, false));
    AudioSet *devices = servant.audioSet();
    ASSERT_NE(devices->audioOutput(), nullptr);
    // The microphone object exists although talking is off; only its stream depends on talking.
    ASSERT_NE(devices->audioInput(), nullptr);
    EXPECT_DOUBLE_EQ(devices->audioOutput()->volume(), 0.5);
    ASSERT_TRUE(testkit::waitUntil([&] { return daemon.playbackStreams().size() == 1; }, 20000));

    servant.setVoipIntercomSummary(VoipIntercomSummary(false, false, false));
    // The object is gone as soon as the call returns, while the daemon drops its stream later,
    // hence the wait.
    EXPECT_EQ(devices->audioOutput(), nullptr);
    EXPECT_TRUE(testkit::waitUntil([&] { return daemon.playbackStreams().isEmpty(); }, 20000));

    servant.setVoipIntercomSummary(VoipIntercomSummary(true, true, false));
    ASSERT_NE(devices->audioOutput(), nullptr);
    // This is a new output object, so the configured volume has to be applied to it again.
    EXPECT_DOUBLE_EQ(devices->audioOutput()->volume(), 0.5);
    ASSERT_TRUE(testkit::waitUntil(
        [&] {
            // A corked stream is a paused one in PulseAudio, so being present is not enough here.
            const auto streams = daemon.playbackStreams();
            return streams.size() == 1 && !streams.first().corked;
        },
        20000));
    // The microphone's own stream (the virtual source records from the speaker's monitor too).
    ASSERT_TRUE(testkit::waitUntil(
        [&] {
            const auto streams = daemon.recordStreams();
            return std::count_if(streams.cbegin(), streams.cend(), [](const PulseAudioDaemon::Stream &s) {
                       return s.device == QLatin1String(PulseAudioDaemon::Microphone) && !s.corked;
                   }) == 1;
        },
        20000));

    // The pointers are kept to show that a change of volume reuses both devices instead of
    // building new ones.
    AudioOutput *output = devices->audioOutput();
    AudioInput *input = devices->audioInput();
    servant.setVoipConfig(configWith(NewStreamer, 1.5));
    EXPECT_EQ(devices->audioOutput(), output);
    EXPECT_EQ(devices->audioInput(), input);
    EXPECT_DOUBLE_EQ(output->volume(), 1.5);
    // Gives a restart or pause, if the change had caused one, time to show on the daemon.
    testkit::processEventsFor(200);
    const auto streams = daemon.playbackStreams();
    ASSERT_EQ(streams.size(), 1);
    EXPECT_FALSE(streams.first().corked);
}

// The same configuration again still applies the encoder settings and the processing.
TEST_F(VoipHandlerServantTest, SameConfigurationIsAppliedAgain)
{
    VoipHandlerServant servant;
    const VoipConfig config(AudioDevicesOptions(Microphone, 1.0, Speaker, 1.0),
                            AudioProcessingOptions(false, false, 0, 0, true, false, 0, false),
                            VoipStreamingOptions(true, false, 20, 16000));
    create(servant, config, VoipIntercomSummary(false, false, false));
    // The concrete type is needed to read the bitrate back from Opus itself.
    auto *encoder = dynamic_cast<av_media_kit_core_impl::AudioEncoderImpl *>(servant.audioEncoder());
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(encoder->opusSetting(OPUS_GET_BITRATE_REQUEST), 16000);
    webrtc::AudioProcessing *apm = servant.audioPipeline()->audioProcessing().audioProcessing();
    EXPECT_TRUE(apm->high_pass_filter()->is_enabled());

    // Both settings are changed behind the servant's back while its stored configuration stays
    // equal. If setVoipConfig() skipped equal configurations, 32000 and the disabled filter would
    // remain.
    encoder->setTargetBitrate(32000);
    apm->high_pass_filter()->Enable(false);
    servant.setVoipConfig(config);
    EXPECT_EQ(encoder->opusSetting(OPUS_GET_BITRATE_REQUEST), 16000);
    EXPECT_TRUE(apm->high_pass_filter()->is_enabled());
}

} // namespace
