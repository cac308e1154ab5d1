/*
 * Runs an audio output, fed by a tone generator, on this object's own thread. Calls to start,
 * pause or set the volume are queued to the output's event loop; the request for a tone travels as
 * a signal to the generator, whose level reports are passed on as this object's own signal.
 */
#include "audio_devices_test_kit/AudioOutputTester.h"

#include "ExecutionMonitor.h"
#include "audio_devices/AudioOutput.h"
#include "audio_devices_test_kit/impl/AudioOutputTesterFrameSource.h"

#include <QDebug>
#include <QMetaObject>

using audio_devices_test_kit_impl::AudioOutputTesterFrameSource;

namespace {

constexpr int QuitWaitMilliseconds = 2000;

} // namespace

AudioOutputTester::AudioOutputTester(const MediaDeviceInfo &device, QObject *parent)
    : QThread(parent)
{
    auto *source = new AudioOutputTesterFrameSource();
    m_output = AudioOutput::createFrom(audio_kit::Mode::Voip, device, source, nullptr);
    setObjectName(QStringLiteral("AudioOutputTesterThread"));
    m_output->moveToThread(this);
    // A signal rather than a direct call, so that Qt runs start() in the thread the source belongs
    // to.
    connect(this, &AudioOutputTester::invokePlayTestSound, source, &AudioOutputTesterFrameSource::start);
    connect(source, &AudioOutputTesterFrameSource::signalLevelChanged, this, &AudioOutputTester::signalLevelChanged);
    connect(this, &QThread::finished, m_output, &QObject::deleteLater);
    // Comes after the move and the connections, so the thread starts with everything in place.
    // Qualified because start() of this class starts the output instead.
    QThread::start(QThread::InheritPriority);
}

AudioOutputTester::~AudioOutputTester()
{
    quit();
    if (!wait(QuitWaitMilliseconds)) {
        qCritical() << "Failed to gracefully wait for thread quit...";
        // A QThread must not be destroyed while it runs, so after the complaint the wait has no
        // limit.
        wait();
    }
}

void AudioOutputTester::start()
{
    QMetaObject::invokeMethod(m_output, [output = m_output] { output->start(); });
}

void AudioOutputTester::stop()
{
    QMetaObject::invokeMethod(m_output, [output = m_output] { output->pause(); });
}

void AudioOutputTester::setVolume(double volume)
{
    QMetaObject::invokeMethod(m_output, [output = m_output, volume] { output->setVolume(volume); });
}

void AudioOutputTester::playTestSound()
{
    // Only resets the generator; samples are made when nextAudioFrame() is called.
    emit invokePlayTestSound();
}

void AudioOutputTester::run()
{
    // QThread::run() is the event loop that the queued calls depend on.
    ExecutionMonitor::execute([this] { QThread::run(); });
}
