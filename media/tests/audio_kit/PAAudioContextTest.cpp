/*
 * Checks the PulseAudio side of the audio devices, first the pure calculations and then the
 * behaviour against a private server. Buffer attributes, latency and ring capacity are computed by
 * static functions and need no server. The later tests create a PulseAudioDaemon before they list
 * devices or open a context, because those calls take no server argument and have to meet the
 * daemon of the test. They cover a running server, one that was not started, one that stops
 * answering, and a changed default device.
 */
#include "CaseName.h"

#include "audio_devices/AudioInput.h"
#include "audio_devices/AudioOutput.h"
#include "audio_devices/impl/AudioEndpoint.h"
#include "audio_devices/impl/PAAudioContext.h"
#include "audio_devices/impl/PAAudioUtils.h"

#include "testkit/LogCapture.h"
#include "testkit/PulseAudioDaemon.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstring>

using audio_kit::Mode;
using audio_kit_impl::AudioEndpoint;
using audio_kit_impl::PAAudioContext;
using audio_kit_impl::PAAudioUtils;
using av_media_kit::AudioFrameFormat;
using testkit::PulseAudioDaemon;

namespace {

using audio_kit_test::PrintTo;

// The expected attributes are in bytes, so the same duration gives different numbers for input and
// output.
struct BufferCase
{
    const char *name;
    Mode mode;
    bool isInput;
    uint32_t maxlength;
    uint32_t tlength;
    uint32_t minreq;
    uint32_t fragsize;
};

class BufferAttributesTest : public testing::TestWithParam<BufferCase>
{
};

// Input is 64 bytes a millisecond and output 384. Voip thus asks for a maximum of 50 ms, a target
// of 30 ms and requests of 10 ms: 3200, 1920 and 640 bytes for input. Media and SoundEffect ask
// for 80, 50 and 15 ms: 30720, 19200 and 5760 bytes for output.
TEST_P(BufferAttributesTest, DurationsInBytesOfTheStreamFormat)
{
    const BufferCase &c = GetParam();
    const pa_buffer_attr attr = PAAudioContext::bufferAttributes(c.mode, PAAudioContext::sampleSpecification(c.isInput));
    EXPECT_EQ(attr.maxlength, c.maxlength);
    EXPECT_EQ(attr.tlength, c.tlength);
    // Expected to be 0 in each mode, so playback does not wait for a prefilled buffer.
    EXPECT_EQ(attr.prebuf, 0u);
    EXPECT_EQ(attr.minreq, c.minreq);
    EXPECT_EQ(attr.fragsize, c.fragsize);
}

// Input: 16 kHz mono S32LE, 4 bytes a frame; output: 48 kHz stereo, 8 bytes a frame.
INSTANTIATE_TEST_SUITE_P(Cases, BufferAttributesTest,
                         testing::Values(BufferCase{"VoipInput", Mode::Voip, true, 3200, 1920, 640, 640},
                                         BufferCase{"VoipOutput", Mode::Voip, false, 19200, 11520, 3840, 3840},
                                         BufferCase{"MediaOutput", Mode::Media, false, 30720, 19200, 5760, 5760},
                                         BufferCase{"SoundEffectOutput", Mode::SoundEffect, false, 30720, 19200, 5760,
                                                    5760}),
                         [](const testing::TestParamInfo<BufferCase> &info) { return std::string(info.param.name); });

TEST(PAAudioContextTest, StreamsStartCorkedWithTimingAndAdjustedLatency)
{
    // Compares the whole mask, so an added flag fails the test just as a dropped one does.
    EXPECT_EQ(unsigned(PAAudioContext::streamFlags()), 0x200Bu);
    const pa_sample_spec input = PAAudioContext::sampleSpecification(true);
    EXPECT_EQ(input.format, PA_SAMPLE_S32LE);
    EXPECT_EQ(input.rate, 16000u);
    EXPECT_EQ(input.channels, 1);
    const pa_sample_spec output = PAAudioContext::sampleSpecification(false);
    EXPECT_EQ(output.format, PA_SAMPLE_S32LE);
    EXPECT_EQ(output.rate, 48000u);
    EXPECT_EQ(output.channels, 2);
}

// Two delays in microseconds and a buffer length in bytes, which have to be brought to one unit
// before they are added.
struct LatencyCase
{
    pa_usec_t sinkUsec;
    pa_usec_t transportUsec;
    unsigned int tlengthBytes;
    qint64 expectedMs;
};

TEST(PAAudioContextTest, OutputLatencyAddsSinkTransportAndTargetLength)
{
    // 8 bytes a frame at 48 kHz make 384 bytes a millisecond, so 11520 bytes are 30 ms, and with
    // 20 ms and 1 ms the sum is 51.
    const AudioFrameFormat native(AudioFrameFormat::Int32, 48000, 2);
    const LatencyCase cases[] = {
        {20000, 1000, 11520, 51}, // 30 ms of 48 kHz stereo Int32
        {0, 0, 19200, 50},
        {1999, 0, 0, 1},          // microseconds are truncated at the end
        {500, 500, 7679, 20},     // 19.98 ms of target length count as 19
    };
    // The last row shows that the two delays are added before truncation: 500 and 500 microseconds
    // make 1 ms, which with 19 gives 20. Truncated one by one they would count as 0.
    for (const LatencyCase &c : cases) {
        SCOPED_TRACE(c.sinkUsec);
        EXPECT_EQ(PAAudioContext::outputLatencyInMilliseconds(c.sinkUsec, c.transportUsec, c.tlengthBytes, native),
                  c.expectedMs);
    }
}

// Capacities are in frames, not bytes, so the limits scale with the rate: 200 ms is 9600 frames at
// 48 kHz and 3200 at 16 kHz.
struct CapacityCase
{
    const char *name;
    Mode mode;
    int rate;
    unsigned int grantedFrames;
    unsigned int expectedFrames;
};

class RingCapacityTest : public testing::TestWithParam<CapacityCase>
{
};

// The granted maxlength bounded to 25 ms (Voip) or 50 ms below and 200 ms above.
TEST_P(RingCapacityTest, FromTheGrantedMaxlength)
{
    const CapacityCase &c = GetParam();
    EXPECT_EQ(AudioEndpoint::ringBufferCapacityInFrames(c.mode, c.rate, c.grantedFrames), c.expectedFrames);
}

// At 48 kHz the lower bounds are 1200 frames for Voip and 2400 for the other modes. A grant of 480
// is thus raised to 1200 and one of 24000 cut to 9600. The largest unsigned value must end at the
// upper bound of 3200; taken as a signed number it would be negative and fall to the lower one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RingCapacityTest,
    testing::Values(CapacityCase{"VoipOutputGranted50Ms", Mode::Voip, 48000, 2400, 2400},
                    CapacityCase{"VoipOutputGranted10Ms", Mode::Voip, 48000, 480, 1200},
                    CapacityCase{"VoipOutputGranted500Ms", Mode::Voip, 48000, 24000, 9600},
                    CapacityCase{"MediaOutputGranted80Ms", Mode::Media, 48000, 3840, 3840},
                    CapacityCase{"MediaOutputGranted20Ms", Mode::Media, 48000, 960, 2400},
                    CapacityCase{"SoundEffectNothingGranted", Mode::SoundEffect, 48000, 0, 2400},
                    CapacityCase{"VoipInputGranted50Ms", Mode::Voip, 16000, 800, 800},
                    CapacityCase{"VoipInputHugeGrant", Mode::Voip, 16000, 0xFFFFFFFFu, 3200}),
    [](const testing::TestParamInfo<CapacityCase> &info) { return std::string(info.param.name); });

// Joins into the failure message of the device count, so that an unexpected device can be seen by
// its id.
QStringList idsOf(const MediaDeviceInfoList &devices)
{
    QStringList ids;
    for (const MediaDeviceInfo &device : devices)
        ids.append(device.id());
    return ids;
}

// Monitors of outputs are never inputs; a virtual source over one is. The default pseudo
// device comes first, then the server's devices with their descriptions as names.
TEST(PAAudioContextTest, DeviceListsOfARunningServer)
{
    PulseAudioDaemon daemon;
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    // The second sink brings a monitor source of its own, which gives the input list below one
    // more thing to leave out.
    ASSERT_GE(daemon.addNullSink(QStringLiteral("second"), QStringLiteral("Second Speaker")), 0);

    const MediaDeviceInfoList inputs = AudioInput::availableAudioDevices();
    // The default entry and the microphone. A monitor that slipped through would raise the count.
    // The assertion also guards the indexing that follows.
    ASSERT_EQ(inputs.size(), 2) << idsOf(inputs).join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(inputs[0].isDefault());
    EXPECT_EQ(inputs[1], MediaDeviceInfo(PulseAudioDaemon::Microphone, PulseAudioDaemon::MicrophoneDescription));

    const MediaDeviceInfoList outputs = AudioOutput::availableAudioDevices();
    ASSERT_EQ(outputs.size(), 3);
    EXPECT_TRUE(outputs[0].isDefault());
    EXPECT_EQ(outputs[1], MediaDeviceInfo(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription));
    EXPECT_EQ(outputs[2], MediaDeviceInfo(QStringLiteral("second"), QStringLiteral("Second Speaker")));

    // Loopback capture is not offered here even though the server has monitors: the list is empty
    // and creation returns null.
    EXPECT_EQ(AudioInput::availableLoopbackAudioDevices(), MediaDeviceInfoList());
    EXPECT_EQ(AudioInput::createLoopbackFrom(MediaDeviceInfo(), nullptr), nullptr);
}

TEST(PAAudioContextTest, NoServerGivesOnlyTheDefaultAndInvalidContexts)
{
    // Still needed although it is not started: it points the calls at a socket that does not
    // exist, so a server running on the machine cannot answer them.
    PulseAudioDaemon daemon; // never started: its socket does not exist
    testkit::LogCapture log;
    EXPECT_TRUE(PAAudioUtils::getNativeAudioDevices(false).isEmpty());
    // The list is not empty without a server. The default entry remains, as a default-constructed
    // MediaDeviceInfo.
    EXPECT_EQ(AudioOutput::availableAudioDevices(), MediaDeviceInfoList{MediaDeviceInfo()});
    EXPECT_EQ(AudioInput::availableAudioDevices(), MediaDeviceInfoList{MediaDeviceInfo()});

    // Passed as user data and raised by the error callback, so it counts the errors reported that
    // way.
    int errors = 0;
    // The data callback may be null here because no stream comes into being that could call it.
    PAAudioContext context(Mode::Voip, MediaDeviceInfo(), false, &errors, nullptr,
                           [](void *userData) { ++*static_cast<int *>(userData); });
    EXPECT_FALSE(context.isValid());
    // Either message is accepted, since the failure may show at the connect call itself or while
    // waiting for the context to become ready.
    EXPECT_TRUE(log.anyContains(QStringLiteral("Failed to call pa_context_connect, error: "))
                || log.anyContains(QStringLiteral("Failed to wait for PA_CONTEXT_READY, error state: ")));
    // An invalid context must stay usable as an object: its methods answer false or 0 instead of
    // touching a stream that was not made.
    EXPECT_FALSE(context.start());
    EXPECT_FALSE(context.pause());
    EXPECT_EQ(context.audioBufferCapacityInFrames(), 0u);
    EXPECT_EQ(context.outputLatencyInMilliseconds(), 0);
    // A failed construction is reported through isValid() alone. The error callback stays silent.
    EXPECT_EQ(errors, 0);
}

// A server that accepts connections but never answers does not hold the caller: the
// queries give up after about 2 s and answer as for an unreachable server.
TEST(PAAudioContextTest, HungServerAnswersAsUnreachable)
{
    PulseAudioDaemon daemon;
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    // Suspended after a successful start, so the socket exists and the client gets as far as
    // waiting for an answer.
    daemon.suspend();
    testkit::LogCapture log;
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(AudioOutput::availableAudioDevices(), MediaDeviceInfoList{MediaDeviceInfo()});
    const qint64 took = elapsed.elapsed();
    // The lower bound shows that the call really waited for the timeout and did not fail at once.
    // The 100 ms allow for timer inaccuracy.
    EXPECT_GE(took, PAAudioUtils::ServerAnswerTimeoutMs - 100);
    EXPECT_LT(took, 30000); // a bound of failure, not of speed
    EXPECT_TRUE(log.anyContains(QStringLiteral("Failed to wait for PA_CONTEXT_READY, error state: ")));
    daemon.resume();
    // The default entry and the speaker are back, so a timeout leaves nothing behind that spoils
    // later queries.
    EXPECT_EQ(AudioOutput::availableAudioDevices().size(), 2);
}

// The system default is resolved, when the stream is made, to the server's default then.
TEST(PAAudioContextTest, DefaultDeviceIsTheServersDefaultAtCreation)
{
    PulseAudioDaemon daemon;
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    ASSERT_GE(daemon.addNullSink(QStringLiteral("second"), QStringLiteral("Second Speaker")), 0);
    // The new sink is made the default so that it differs from the daemon's own speaker. Otherwise
    // the device check below could not tell a resolved default from a fixed one.
    ASSERT_TRUE(daemon.setDefaultSink(QStringLiteral("second")));

    int errors = 0;
    PAAudioContext context(Mode::Media, MediaDeviceInfo(), false, &errors,
                           [](void *, unsigned int frames, void *data) { std::memset(data, 0, frames * 8u); },
                           [](void *userData) { ++*static_cast<int *>(userData); });
    // Must hold before the rest makes sense, as an invalid context has no stream for the server to
    // list.
    ASSERT_TRUE(context.isValid());
    EXPECT_EQ(context.nativeAudioFrameFormat(), AudioFrameFormat(AudioFrameFormat::Int32, 48000, 2));
    // The server grants at least something of the 80 ms asked for.
    EXPECT_GT(context.audioBufferCapacityInFrames(), 0u);
    EXPECT_TRUE(context.start());

    const QList<PulseAudioDaemon::Stream> streams = daemon.playbackStreams();
    // Exactly one stream, so the entry checked next can only be the one this context made.
    ASSERT_EQ(streams.size(), 1);
    // Asked from the server's side, which shows where the stream really went and not what the
    // context believes.
    EXPECT_EQ(streams[0].device, QStringLiteral("second"));
    EXPECT_EQ(errors, 0);
}

} // namespace
