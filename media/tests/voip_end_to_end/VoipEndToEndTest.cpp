/*
 * Plays a tone into one client's virtual microphone and follows it through a real server to
 * another client's voice engine. Each client logs in and waits for its UDP channel, then sets its
 * rooms by request, and only then starts its voice engine on a UDP object made by its network.
 * Signals from the engine fill lists of levels and audio chunks, which the test polls through
 * waits with a time limit. The fixture supplies the server, a sound daemon with virtual devices
 * and the id of the room used.
 */
#include "Network.h"
#include "RequestWatcher.h"
#include "VoipHandler.h"
#include "core/Request.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "udp/UdpActiveObject.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LoginNeeds.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ServerFixture.h"
#include "testkit/ToneAnalysis.h"

#include <gtest/gtest.h>

#include <memory>

using testkit::PulseAudioDaemon;
using testkit::ServerFixture;
namespace csp = client_server_protocol;

namespace {

// Used both to play the tone and to look for it in the received audio, so the two can't drift
// apart.
constexpr double ToneHz = 600.0;

// One logged-in client with its UDP channel working and a voice engine.
struct Client
{
    Client(ServerFixture &server, const QString &userName)
        : needs(UserLoginSettings(HostPort(server.host(), server.port()), userName, server.password()))
        , network(Network::createImpl(&needs, nullptr))
        , voip(VoipHandler::createInstance(nullptr))
    {
        // Both handlers capture this and write to the client's lists, so a Client has to stay at
        // one address while its voice engine lives.
        QObject::connect(voip.get(), &VoipHandler::farEndMicrophoneSignalLevelChanged,
                         [this](qint64 user, double level) { levels.append({user, level}); });
        QObject::connect(voip.get(), &VoipHandler::nextAudioFramePcmDataAvailable,
                         [this](const QByteArray &chunk) { chunks.append(chunk); });
    }
    // The explicit order matters. Members are destroyed in reverse order of declaration, so
    // without it the two lists would go before the voice engine whose handlers append to them. The
    // engine also goes before the network that made its UDP object.
    ~Client()
    {
        voip.reset();
        network.reset();
    }

    bool login()
    {
        network->login();
        // Being logged in is not enough, because the voice engine sends and receives over UDP.
        // Both conditions have to hold at the same moment within 60 seconds.
        return testkit::waitUntil([&] { return network->isLoggedIn() && network->isUdpConnectionAlive(); }, 60000);
    }

    // Sends the request and waits for its answer.
    bool request(const csp::Request &request)
    {
        bool answered = false;
        RequestWatcher *watcher = network->sendSystemTriggeredRequest(request);
        // An answer carrying an error leaves the flag false, so a refused request shows up as a
        // failed wait after 30 seconds, not at once.
        QObject::connect(watcher, &RequestWatcher::response,
                         [&answered](const csp::Response &response) { answered = !response.error().hasError(); });
        return testkit::waitUntil([&] { return answered; }, 30000);
    }

    // Counts level reports for one user above 0.6, so quiet reports and other speakers don't add
    // to it.
    int levelsOf(qint64 userId) const
    {
        return int(std::count_if(levels.cbegin(), levels.cend(),
                                 [userId](const auto &l) { return l.first == userId && l.second > 0.6; }));
    }

    // Declared before the network, which is given a pointer to it: it is built first and destroyed
    // last.
    testkit::LoginNeeds needs;
    std::unique_ptr<Network> network;
    std::unique_ptr<VoipHandler> voip;
    QList<std::pair<qint64, double>> levels;
    QList<QByteArray> chunks;
};

VoipConfig configFor(const QString &microphone, const QString &speaker)
{
    return VoipConfig(AudioDevicesOptions(MediaDeviceInfo(microphone, QString()), 1.0, MediaDeviceInfo(speaker, QString()), 1.0),
                      AudioProcessingOptions(), VoipStreamingOptions(true, false, 20, 24000));
}

class VoipEndToEndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
        ASSERT_GE(daemon.addNullSink(QStringLiteral("ombrix_tone"), QStringLiteral("Tone")), 0);
        // The virtual microphone takes its sound from the monitor of the tone sink, so that sink
        // has to exist first. Whatever is played into ombrix_tone is then heard by
        // ombrix_microphone_a.
        ASSERT_GE(daemon.addVirtualSource(QStringLiteral("ombrix_microphone_a"), QStringLiteral("ombrix_tone.monitor"),
                                          QStringLiteral("Microphone A")),
                  0);
        ASSERT_GE(daemon.addNullSink(QStringLiteral("ombrix_speaker_a"), QStringLiteral("Speaker A")), 0);
        ASSERT_GE(daemon.addNullSink(QStringLiteral("ombrix_speaker_b"), QStringLiteral("Speaker B")), 0);
        // The room's id is looked up by name, and exactly one match is required, so the test
        // doesn't depend on how ids are assigned.
        const auto rows = server.querySql(QStringLiteral("SELECT id FROM room WHERE name = 'Design'"));
        ASSERT_EQ(rows.size(), 1);
        design = rows.first().first().toLongLong();
    }

    ServerFixture server;
    PulseAudioDaemon daemon;
    qint64 design = -1;
};

// Alice talks into Design, where Bob listens: the tone into Alice's microphone reaches
// Bob through the server's relay, in his levels and in his 100 ms conversation chunks.
// With her voice echo on, Alice hears herself.
TEST_F(VoipEndToEndTest, ToneReachesTheListenerThroughTheServer)
{
    Client alice(server, QStringLiteral("alice"));
    Client bob(server, QStringLiteral("bob"));
    ASSERT_TRUE(alice.login());
    ASSERT_TRUE(bob.login());
    // The position of the room in the request decides the direction: Alice has it in the second
    // list, to talk, and Bob in the first, to listen. Both answers are awaited before any audio
    // starts.
    ASSERT_TRUE(alice.request(csp::SetUserIntercomSummaryRequest(csp::Request::nextRequestId(), {}, {design}, {}, {})));
    ASSERT_TRUE(bob.request(csp::SetUserIntercomSummaryRequest(csp::Request::nextRequestId(), {design}, {}, {}, {})));

    alice.voip->start(alice.network->createUdpActiveObject(nullptr),
                      configFor(QStringLiteral("ombrix_microphone_a"), QStringLiteral("ombrix_speaker_a")),
                      VoipIntercomSummary(true, true, true));
    bob.voip->start(bob.network->createUdpActiveObject(nullptr),
                    configFor(PulseAudioDaemon::Microphone, QStringLiteral("ombrix_speaker_b")),
                    VoipIntercomSummary(true, false, false));
    ASSERT_TRUE(daemon.playTone(QStringLiteral("ombrix_tone"), ToneHz, 0.5, 120000)) << daemon.errorString().toStdString();

    const qint64 aliceId = alice.network->myUserId();
    ASSERT_TRUE(testkit::waitUntil([&] { return bob.levelsOf(aliceId) > 50; }, 30000));
    // Waiting for ten more chunks than there are now makes sure the last ten were all received
    // after the tone had arrived, leaving out silence from the start.
    const int chunksBefore = int(bob.chunks.size());
    ASSERT_TRUE(testkit::waitUntil([&] { return bob.chunks.size() >= chunksBefore + 10; }, 30000));
    QByteArray conversation;
    for (const QByteArray &chunk : bob.chunks.mid(bob.chunks.size() - 10)) {
        // 100 ms at 48000 Hz is 4800 samples per channel; two channels of 2 bytes each make 19200
        // bytes.
        EXPECT_EQ(chunk.size(), 19200);
        conversation.append(chunk);
    }
    const QList<double> samples = testkit::tone::fromInt16(conversation);
    // The channels stay interleaved, so the rate passed is 2 * 48000 = 96000 values per second,
    // and ten chunks give one second. The blocks of 960 values below are 10 ms each, and their
    // median keeps a few dropouts from deciding the result.
    EXPECT_GT(testkit::tone::toneToProbeRatio(samples, ToneHz, 96000), 20.0);
    EXPECT_GT(testkit::tone::medianBlockRms(samples, 960), 0.1);
    // Nobody listens to Alice's own voice yet.
    EXPECT_EQ(alice.levelsOf(aliceId), 0);

    // Sent while both engines are running, so the change has to take effect in the ongoing
    // conversation. The check just above gives the baseline of no reports.
    ASSERT_TRUE(alice.request(csp::SetUserSessionDiagnosticSettingsRequest(
        csp::Request::nextRequestId(), UserSessionDiagnosticSettings(true, false, false))));
    EXPECT_TRUE(testkit::waitUntil([&] { return alice.levelsOf(aliceId) > 20; }, 30000));

    alice.voip->stop();
    bob.voip->stop();
    daemon.stopTones();
}

} // namespace
