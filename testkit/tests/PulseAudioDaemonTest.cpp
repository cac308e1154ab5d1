/*
 * Checks a private PulseAudio daemon through its clients' eyes: the environment it sets, the
 * devices it starts with, modules, a restart after a kill, and sound passing from the speaker to
 * the microphone. Each test makes its own daemon, so no module or stream carries over to the next.
 * Device checks read the daemon's JSON lists through two small helpers, while the sound test
 * records raw samples and measures their level and frequency.
 */
#include "testkit/EventLoopWait.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ToneAnalysis.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using testkit::PulseAudioDaemon;

namespace {

// Keeps order and duplicates, so comparing the result with a one-element list also proves that
// there is no further device.
QStringList namesOf(const QJsonArray &entries)
{
    QStringList names;
    for (const QJsonValue &entry : entries)
        names.append(entry.toObject().value(QStringLiteral("name")).toString());
    return names;
}

// An unknown name gives a null string, so comparing with a non-empty description also fails when
// the device is absent.
QString descriptionOf(const QJsonArray &entries, const QString &name)
{
    for (const QJsonValue &entry : entries) {
        if (entry.toObject().value(QStringLiteral("name")).toString() == name)
            return entry.toObject().value(QStringLiteral("description")).toString();
    }
    return {};
}

TEST(PulseAudioDaemonTest, ClientEnvironmentPointsAtThePrivateSocketAndIsRestored)
{
    const QByteArray before = qgetenv("PULSE_SERVER");
    {
        PulseAudioDaemon daemon;
        EXPECT_EQ(qgetenv("PULSE_SERVER"), daemon.serverAddress().toLocal8Bit());
        EXPECT_TRUE(daemon.serverAddress().startsWith(QStringLiteral("unix:") + daemon.folder()));
        // Not started: unreachable, and nothing is spawned in its place.
        EXPECT_FALSE(daemon.pactl({QStringLiteral("info")}));
    }
    // A variable that was unset and one that was empty compare equal here.
    EXPECT_EQ(qgetenv("PULSE_SERVER"), before);
}

TEST(PulseAudioDaemonTest, StartsWithASpeakerAndAMicrophoneFedByIt)
{
    PulseAudioDaemon daemon;
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();

    const QJsonArray sinks = daemon.list(QStringLiteral("sinks"));
    EXPECT_EQ(namesOf(sinks), QStringList{PulseAudioDaemon::Speaker});
    EXPECT_EQ(descriptionOf(sinks, PulseAudioDaemon::Speaker), PulseAudioDaemon::SpeakerDescription);
    const QJsonArray sources = daemon.list(QStringLiteral("sources"));
    // Looks for the monitor among the names instead of comparing the whole list, because the
    // microphone is listed as a source as well.
    EXPECT_TRUE(namesOf(sources).contains(QStringLiteral("%1.monitor").arg(PulseAudioDaemon::Speaker)));
    EXPECT_EQ(descriptionOf(sources, PulseAudioDaemon::Microphone), PulseAudioDaemon::MicrophoneDescription);

    QByteArray info;
    ASSERT_TRUE(daemon.pactl({QStringLiteral("get-default-sink")}, &info));
    EXPECT_EQ(info.trimmed(), QByteArray(PulseAudioDaemon::Speaker));
}

TEST(PulseAudioDaemonTest, ModulesComeAndGo)
{
    PulseAudioDaemon daemon;
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    const int module = daemon.addNullSink(QStringLiteral("second"), QStringLiteral("Second Speaker"));
    // Zero counts as a valid module index; only a negative one means failure.
    ASSERT_GE(module, 0) << daemon.errorString().toStdString();
    EXPECT_EQ(descriptionOf(daemon.list(QStringLiteral("sinks")), QStringLiteral("second")),
              QStringLiteral("Second Speaker"));
    ASSERT_TRUE(daemon.unloadModule(module));
    EXPECT_FALSE(namesOf(daemon.list(QStringLiteral("sinks"))).contains(QStringLiteral("second")));
}

TEST(PulseAudioDaemonTest, RestartsOnTheSameSocketAfterAKill)
{
    PulseAudioDaemon daemon;
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    daemon.kill();
    EXPECT_FALSE(daemon.isRunning());
    // A failing pactl shows that the client starts no daemon of its own in place of the killed
    // one.
    EXPECT_FALSE(daemon.pactl({QStringLiteral("info")}));
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    EXPECT_EQ(namesOf(daemon.list(QStringLiteral("sinks"))), QStringList{PulseAudioDaemon::Speaker});
}

// A 440 Hz tone at half scale played into the speaker, captured at 16 kHz S32LE mono.
TEST(PulseAudioDaemonTest, ToneInTheSpeakerIsHeardOnItsMonitorAndTheMicrophone)
{
    constexpr double Frequency = 440.0;
    constexpr double Amplitude = 0.5;
    constexpr int Rate = 16000;
    PulseAudioDaemon daemon;
    ASSERT_TRUE(daemon.start()) << daemon.errorString().toStdString();
    ASSERT_TRUE(daemon.playTone(PulseAudioDaemon::Speaker, Frequency, Amplitude, 30000))
        << daemon.errorString().toStdString();
    // The player's stream, as the server lists it.
    QList<PulseAudioDaemon::Stream> streams;
    // The condition assigns the list it tests, so the checks below use the very list that had one
    // stream, without asking the server again.
    ASSERT_TRUE(testkit::waitUntil([&] { return (streams = daemon.playbackStreams()).size() == 1; }));
    EXPECT_EQ(streams[0].device, QString::fromLatin1(PulseAudioDaemon::Speaker));
    EXPECT_FALSE(streams[0].corked);
    EXPECT_EQ(daemon.clientCount(QStringLiteral("paplay")), 1);

    for (const QString &source :
         {QStringLiteral("%1.monitor").arg(PulseAudioDaemon::Speaker), QString::fromLatin1(PulseAudioDaemon::Microphone)}) {
        SCOPED_TRACE(source.toStdString());
        // Half a second after 300 ms, once the tone runs.
        const QByteArray captured = daemon.record(source, QStringLiteral("s32le"), Rate, 1, Rate / 2 * 4, Rate * 3 / 10 * 4);
        // The sizes asked for are in bytes, four to a sample: 16000 / 2 * 4 = 32000 bytes are 8000
        // samples or half a second, after 16000 * 3 / 10 * 4 = 19200 bytes or 300 ms.
        ASSERT_FALSE(captured.isEmpty()) << daemon.errorString().toStdString();
        const QList<double> samples = testkit::tone::fromInt32(captured);
        // A sine of amplitude 0.5 has an RMS of 0.5 / 1.414 = 0.354, so 0.304 to 0.404 passes.
        EXPECT_NEAR(testkit::tone::rms(samples), Amplitude / std::sqrt(2.0), 0.05);
        EXPECT_NEAR(testkit::tone::peak(samples), Amplitude, 0.07);
        // Another sound of the same loudness could pass the two level checks; this one ties the
        // recording to 440 Hz.
        EXPECT_GT(testkit::tone::toneToProbeRatio(samples, Frequency, Rate), 100.0);
    }
}

} // namespace
