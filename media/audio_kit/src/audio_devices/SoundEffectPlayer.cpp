#include "audio_devices/SoundEffectPlayer.h"

#include "ExecutionMonitor.h"
#include "audio_devices/AudioOutput.h"
#include "audio_devices/WaveformFrameSource.h"
#include "time_util/GreenTimer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QPointer>
#include <QSet>

namespace {

constexpr int QuitWaitMilliseconds = 2000;

// The players whose objects still exist, so that the application's end can stop them.
struct LivePlayers
{
    QMutex mutex;
    QSet<SoundEffectPlayer *> players;
};

LivePlayers &livePlayers()
{
    static LivePlayers live;
    return live;
}

} // namespace

void SoundEffectPlayer::play(const QString &fileName, const MediaDeviceInfo &device, double volume)
{
    new SoundEffectPlayer(fileName, device, volume);
}

void SoundEffectPlayer::stopAll()
{
    QSet<SoundEffectPlayer *> players;
    {
        const QMutexLocker locker(&livePlayers().mutex);
        players = livePlayers().players;
    }
    qDeleteAll(players);
}

SoundEffectPlayer::SoundEffectPlayer(const QString &fileName, const MediaDeviceInfo &device, double volume)
    : m_fileName(fileName)
    , m_device(device)
    , m_volume(volume)
{
    // A thread still playing when the process ends would run past the statics it uses.
    static const bool isStoppedAtTheEnd = (qAddPostRoutine(&SoundEffectPlayer::stopAll), true);
    Q_UNUSED(isStoppedAtTheEnd);
    {
        const QMutexLocker locker(&livePlayers().mutex);
        livePlayers().players.insert(this);
    }
    setObjectName(QStringLiteral("SoundEffectPlayerThread"));
    start(QThread::HighPriority);
}

SoundEffectPlayer::~SoundEffectPlayer()
{
    quit();
    if (!wait(QuitWaitMilliseconds)) {
        qCritical() << "Failed to gracefully wait for thread quit...";
        // The thread's objects must not outlive it unsupervised.
        wait();
    }
    const QMutexLocker locker(&livePlayers().mutex);
    livePlayers().players.remove(this);
}

void SoundEffectPlayer::run()
{
    ExecutionMonitor::execute([this] { playSound(); });
}

void SoundEffectPlayer::playSound()
{
    auto *source = new WaveformFrameSource(m_fileName);
    if (!source->audioFrameFormat().isValid() || !source->hasAudioFrame()) {
        delete source;
        deleteLater();
        return;
    }
    const qint64 duration = source->durationInMilliseconds();
    AudioOutput *output = AudioOutput::createFrom(audio_kit::Mode::SoundEffect, m_device, source, nullptr);
    // The player goes, on its owner's thread, after the output.
    connect(output, &QObject::destroyed, this, &QObject::deleteLater);
    output->setVolume(m_volume);
    output->start();

    auto *timer = new GreenTimer(output);
    timer->setSingleShot(true);
    connect(timer, &GreenTimer::timeout, output, &QObject::deleteLater);
    timer->start(duration + TailMilliseconds);

    const QPointer<AudioOutput> playing(output);
    exec();
    // Stopped before the sound was over: the output goes with the thread.
    delete playing.data();
}
