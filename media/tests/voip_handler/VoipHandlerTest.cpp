#include "ServantThread.h"
#include "VoipHandler.h"
#include "impl/AudioSet.h"
#include "impl/VoipHandlerImpl.h"
#include "impl/VoipHandlerServant.h"
#include "audio_devices/AudioOutput.h"
#include "udp/UdpActiveObject.h"

#include "VoiceTestSignals.h"

#include "testkit/EventLoopWait.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ToneAnalysis.h"
#include "testkit/UdpRelay.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using testkit::PulseAudioDaemon;
using voip_handler_impl::VoipHandlerImpl;
using voip_handler_impl::VoipHandlerServant;
using namespace voip_test;

namespace {

const MediaDeviceInfo Speaker(PulseAudioDaemon::Speaker, PulseAudioDaemon::SpeakerDescription);
const MediaDeviceInfo Microphone(PulseAudioDaemon::Microphone, PulseAudioDaemon::MicrophoneDescription);
const VoipStreamingOptions NewStreamer(true, false, 10, 24000);

VoipConfig configFor(const MediaDeviceInfo &microphone, const MediaDeviceInfo &speaker)
{
    return VoipConfig(AudioDevicesOptions(microphone, 1.0, speaker, 1.0), AudioProcessingOptions(), NewStreamer);
}

int runningServantThreads()
{
    int count = 0;
    for (QThread *thread : QCoreApplication::instance()->findChildren<QThread *>(Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<ServantThread *>(thread) && thread->isRunning())
            ++count;
    }
    return count;
}

// Reads a value of the servant on its own thread.
template<typename Function>
auto onEngineThread(VoipHandlerServant *servant, Function function)
{
    decltype(function()) result{};
    QMetaObject::invokeMethod(servant, [&] { result = function(); }, Qt::BlockingQueuedConnection);
    return result;
}

class VoipHandlerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString(); }
    void TearDown() override
    {
        owner.reset();
        // The engine threads end and delete themselves.
        EXPECT_TRUE(testkit::waitUntil([] { return runningServantThreads() == 0; }, 20000));
        testkit::processEventsFor(50);
    }

    VoipHandlerImpl *handler()
    {
        if (!owner)
            owner = std::make_unique<QObject>();
        if (!m_handler)
            m_handler = static_cast<VoipHandlerImpl *>(VoipHandler::createInstance(owner.get()));
        return m_handler;
    }

    // Waits until the engine has built its parts.
    bool waitForEngine()
    {
        return testkit::waitUntil([&] { return handler()->isRunning(); }, 20000)
            && testkit::waitUntil(
                   [&] { return onEngineThread(handler()->servant(), [&] { return handler()->servant()->audioSet() != nullptr; }); },
                   20000);
    }

    PulseAudioDaemon daemon;
    std::unique_ptr<QObject> owner;

private:
    QPointer<VoipHandlerImpl> m_handler;
};

// Values set while stopped are not kept: the engine starts from start()'s arguments.
TEST_F(VoipHandlerTest, SettersWhileStoppedAreForgotten)
{
    VoipHandler *voip = handler();
    EXPECT_EQ(voip->parent(), owner.get());
    EXPECT_FALSE(voip->isRunning());
    const VoipConfig ignored(AudioDevicesOptions(Microphone, 0.3, Speaker, 0.3),
                             AudioProcessingOptions(true, true, 30, 4, true, true, 1, true), NewStreamer);
    voip->setVoipConfig(ignored);
    voip->setVoipIntercomSummary(VoipIntercomSummary(true, true, true));
    voip->setUdpFaultSimulatorConfig(UdpFaultSimulatorConfig(true, 100.0));
    EXPECT_FALSE(voip->isRunning());

    const VoipConfig config = configFor(Microphone, Speaker);
    const VoipIntercomSummary summary(true, false, false);
    auto *udp = new UdpActiveObject;
    voip->start(udp, config, summary);
    ASSERT_TRUE(waitForEngine());
    VoipHandlerServant *servant = handler()->servant();
    EXPECT_EQ(onEngineThread(servant, [&] { return servant->voipConfig(); }), config);
    EXPECT_EQ(onEngineThread(servant, [&] { return servant->voipIntercomSummary(); }), summary);
    EXPECT_EQ(onEngineThread(servant, [&] { return servant->udpActiveObject(); }), udp);
    EXPECT_EQ(udp->thread(), servant->thread());

    // While running, the setters reach the engine in order.
    const VoipIntercomSummary next(true, true, true);
    voip->setVoipIntercomSummary(next);
    voip->setVoipConfig(ignored);
    EXPECT_EQ(onEngineThread(servant, [&] { return servant->voipIntercomSummary(); }), next);
    EXPECT_EQ(onEngineThread(servant, [&] { return servant->voipConfig(); }), ignored);

    voip->stop();
    EXPECT_FALSE(voip->isRunning());
    EXPECT_EQ(handler()->servant(), nullptr);
}

// A second start stops the first engine: one engine is left, built from the second
// call's arguments, and the first one's UDP object goes with it.
TEST_F(VoipHandlerTest, StartTwiceLeavesOneEngineWithTheSecondArguments)
{
    const QString other = QStringLiteral("ombrix_other_speaker");
    ASSERT_GE(daemon.addNullSink(other, QStringLiteral("Other Speaker")), 0) << daemon.errorString().toStdString();
    QPointer<UdpActiveObject> first = new UdpActiveObject;
    QPointer<UdpActiveObject> second = new UdpActiveObject;
    handler()->start(first, configFor(Microphone, Speaker), VoipIntercomSummary(true, false, false));
    handler()->start(second, configFor(Microphone, MediaDeviceInfo(other, QStringLiteral("Other Speaker"))),
                     VoipIntercomSummary(true, false, false));
    ASSERT_TRUE(waitForEngine());
    EXPECT_TRUE(testkit::waitUntil([] { return runningServantThreads() == 1; }, 20000));
    EXPECT_TRUE(testkit::waitUntil([&] { return first.isNull(); }, 20000));
    EXPECT_FALSE(second.isNull());
    ASSERT_TRUE(testkit::waitUntil(
        [&] {
            const auto streams = daemon.playbackStreams();
            return streams.size() == 1 && streams.first().device == other;
        },
        20000));

    // Destroying the owner ends the engine and its devices.
    owner.reset();
    EXPECT_TRUE(testkit::waitUntil([] { return runningServantThreads() == 0; }, 20000));
    EXPECT_TRUE(testkit::waitUntil([&] { return daemon.playbackStreams().isEmpty(); }, 20000));
}

// Frames quieter than a tenth of the tone: the longest run of 1 ms blocks, in ms.
int longestGapMs(const QList<double> &samples)
{
    int longest = 0;
    int run = 0;
    for (qsizetype i = 0; i + 48 <= samples.size(); i += 48) {
        if (testkit::tone::rms(samples.mid(i, 48)) < 0.035) {
            longest = std::max(longest, ++run);
        } else {
            run = 0;
        }
    }
    return longest;
}

// The frames an engine hands its speaker, kept from its own thread: what the jitter buffer
// made of the stream, however late the speaker came for them.
class SpeakerFrames
{
public:
    void append(const av_media_kit::AudioFrame &frame)
    {
        const QMutexLocker locker(&m_mutex);
        // A null frame: nothing to play for 10 ms.
        m_frames.append(frame.m_isNull ? QByteArray(FrameBytes, '\0') : frame.m_data);
    }
    qsizetype count() const
    {
        const QMutexLocker locker(&m_mutex);
        return m_frames.size();
    }
    // The left channel of `count` frames from `first` on, as samples of -1 to 1.
    QList<double> leftChannel(qsizetype first, qsizetype count) const
    {
        const QMutexLocker locker(&m_mutex);
        QByteArray bytes;
        for (const QByteArray &frame : m_frames.mid(first, count))
            bytes.append(frame);
        const QList<double> stereo = testkit::tone::fromInt16(bytes);
        QList<double> left;
        for (qsizetype i = 0; i + 1 < stereo.size(); i += 2)
            left.append(stereo[i]);
        return left;
    }

private:
    // 10 ms of 16-bit stereo at 48000 Hz.
    static constexpr int FrameBytes = 1920;
    mutable QMutex m_mutex;
    QList<QByteArray> m_frames;
};

// Two engines in one process joined by a relay that loses 10 % of the frames and swaps
// neighbours: a tone into A's microphone gives B levels for A and plays on B's speaker;
// what B's engine hands its speaker has no gap over 20 ms beyond the times A's stream
// stood still; with B's fault simulator at 100 % no level comes.
TEST_F(VoipHandlerTest, ToneFromOneEngineReachesTheOtherThroughALossyRelay)
{
    constexpr double ToneHz = 600.0;
    const QString toneSink = QStringLiteral("ombrix_tone");
    const QString microphoneA = QStringLiteral("ombrix_microphone_a");
    const QString speakerA = QStringLiteral("ombrix_speaker_a");
    const QString speakerB = QStringLiteral("ombrix_speaker_b");
    ASSERT_GE(daemon.addNullSink(toneSink, QStringLiteral("Tone")), 0);
    ASSERT_GE(daemon.addVirtualSource(microphoneA, toneSink + QStringLiteral(".monitor"), QStringLiteral("Microphone A")), 0);
    ASSERT_GE(daemon.addNullSink(speakerA, QStringLiteral("Speaker A")), 0);
    ASSERT_GE(daemon.addNullSink(speakerB, QStringLiteral("Speaker B")), 0);

    constexpr qint64 UserA = 101;
    constexpr qint64 UserB = 202;
    testkit::UdpRelay relay({UserA, 1001}, {UserB, 2002}, {0.10, 0.10, 7});
    QThread relayThread;
    relay.moveToThread(&relayThread);
    relayThread.start();

    QObject owners;
    VoipHandler *a = VoipHandler::createInstance(&owners);
    VoipHandler *b = VoipHandler::createInstance(&owners);
    QList<std::pair<qint64, double>> levelsAtB;
    QList<QByteArray> chunksAtB;
    QObject::connect(b, &VoipHandler::farEndMicrophoneSignalLevelChanged,
                     [&](qint64 user, double level) { levelsAtB.append({user, level}); });
    QObject::connect(b, &VoipHandler::nextAudioFramePcmDataAvailable,
                     [&](const QByteArray &chunk) { chunksAtB.append(chunk); });
    a->start(relay.a(), configFor(MediaDeviceInfo(microphoneA, QString()), MediaDeviceInfo(speakerA, QString())),
             VoipIntercomSummary(true, true, true));
    b->start(relay.b(), configFor(Microphone, MediaDeviceInfo(speakerB, QString())),
             VoipIntercomSummary(true, true, true));
    ASSERT_TRUE(daemon.playTone(toneSink, ToneHz, 0.5, 120000)) << daemon.errorString().toStdString();
    // Shared with B's thread, which may outlive a failed assertion here.
    auto speakerFramesAtB = std::make_shared<SpeakerFrames>();
    {
        VoipHandlerServant *servant = nullptr;
        ASSERT_TRUE(testkit::waitUntil(
            [&] {
                servant = static_cast<VoipHandlerImpl *>(b)->servant();
                return servant && onEngineThread(servant, [&] { return servant->audioSet() != nullptr; });
            },
            20000));
        voip_handler_impl::AudioSet *set = onEngineThread(servant, [&] { return servant->audioSet(); });
        QObject::connect(
            set, &voip_handler_impl::AudioSet::nearEndSpeakerAudioFrameAvailable, set,
            [speakerFramesAtB](const av_media_kit::AudioFrame &frame) { speakerFramesAtB->append(frame); },
            Qt::DirectConnection);
    }

    ASSERT_TRUE(testkit::waitUntil(
        [&] {
            return std::count_if(levelsAtB.cbegin(), levelsAtB.cend(),
                                 [](const auto &l) { return l.first == UserA && l.second > 0.6; })
                > 100;
        },
        30000));
    EXPECT_TRUE(std::all_of(levelsAtB.cbegin(), levelsAtB.cend(), [](const auto &l) { return l.first == UserA; }));

    // Two seconds of B's speaker, once the stream has settled. A loaded machine that stops
    // A's engine or the relay for most of a recording silences it: up to three recordings.
    testkit::processEventsFor(1000);
    double toneRatio = 0;
    double blockRms = 0;
    for (int attempt = 0; attempt < 3 && (toneRatio <= 20.0 || blockRms <= 0.2); ++attempt) {
        const QByteArray played =
            daemon.record(speakerB + QStringLiteral(".monitor"), QStringLiteral("s16le"), 48000, 1, 2 * 96000);
        ASSERT_FALSE(played.isEmpty()) << daemon.errorString().toStdString();
        const QList<double> samples = testkit::tone::fromInt16(played);
        toneRatio = testkit::tone::toneToProbeRatio(samples, ToneHz, 48000);
        blockRms = testkit::tone::medianBlockRms(samples, 480);
    }
    EXPECT_GT(toneRatio, 20.0);
    EXPECT_GT(blockRms, 0.2);

    // Two seconds of what B's engine handed its speaker. Lost frames come ten times a
    // second, so concealment that fails shows in every window. A loaded machine that does
    // not run A's engine or the relay for a while stops the stream itself, which nobody
    // can conceal: a gap is held against the engine only beyond the longest such outage
    // (counted from a jitter buffer's worth before the window), and looked for in up to
    // three windows. When and how late B's speaker pulled does not change what it got.
    constexpr int WindowFrames = 200;
    constexpr int LeadFrames = 15;
    int gapMs = 0;
    qint64 outageMs = 0;
    qint64 excessMs = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        relay.restartOutageWatch();
        const qsizetype first = speakerFramesAtB->count() + LeadFrames;
        ASSERT_TRUE(testkit::waitUntil([&] { return speakerFramesAtB->count() >= first + WindowFrames; }, 30000));
        outageMs = relay.longestOutageFromAMs();
        gapMs = longestGapMs(speakerFramesAtB->leftChannel(first, WindowFrames));
        // A steady stream leaves up to 20 ms between two frames.
        excessMs = std::max<qint64>(0, outageMs - 20);
        if (gapMs <= 20 + excessMs)
            break;
    }
    EXPECT_LE(gapMs, 20 + excessMs) << "the longest time without a frame of A's stream was " << outageMs << " ms";
    EXPECT_GT(relay.lostCount(), 0);
    EXPECT_GT(relay.reorderedCount(), 0);

    // B's recording of the conversation holds the tone too (B's own microphone is silent).
    ASSERT_TRUE(testkit::waitUntil([&] { return chunksAtB.size() >= 20; }, 30000));
    QByteArray conversation;
    for (const QByteArray &chunk : chunksAtB.mid(chunksAtB.size() - 10)) {
        EXPECT_EQ(chunk.size(), 19200);
        conversation.append(chunk);
    }
    EXPECT_GT(testkit::tone::toneToProbeRatio(testkit::tone::fromInt16(conversation), ToneHz, 96000), 20.0);

    b->setUdpFaultSimulatorConfig(UdpFaultSimulatorConfig(true, 100.0));
    testkit::processEventsFor(500);
    levelsAtB.clear();
    testkit::processEventsFor(1000);
    EXPECT_TRUE(levelsAtB.isEmpty());
    b->setUdpFaultSimulatorConfig(UdpFaultSimulatorConfig(false, 100.0));
    EXPECT_TRUE(testkit::waitUntil([&] { return !levelsAtB.isEmpty(); }, 20000));

    a->stop();
    b->stop();
    daemon.stopTones();
    relayThread.quit();
    relayThread.wait();
}

} // namespace
