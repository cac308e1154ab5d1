#include "audio_devices/SoundEffectPlayer.h"

#include "ExecutionMonitor.h"
#include "audio_devices/AudioOutput.h"
#include "audio_devices/WaveformFrameSource.h"
#include "time_util/GreenTimer.h"

#include <QDebug>

namespace {

constexpr int QuitWaitMilliseconds = 2000;

} // namespace

void SoundEffectPlayer::play(const QString &fileName, const MediaDeviceInfo &device, double volume)
{
    new SoundEffectPlayer(fileName, device, volume);
}

SoundEffectPlayer::SoundEffectPlayer(const QString &fileName, const MediaDeviceInfo &device, double volume)
    : m_fileName(fileName)
    , m_device(device)
    , m_volume(volume)
{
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

    exec();
}
