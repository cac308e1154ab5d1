/*
 * Runs an audio input on the event loop of this object's own thread. The tester itself stays in
 * its creator's thread, so start(), stop() and setVolume() are queued to the input, and its frames
 * are queued back, where each becomes one level signal.
 */
#include "audio_devices_test_kit/AudioInputTester.h"

#include "ExecutionMonitor.h"
#include "audio_devices/AudioInput.h"

#include <QDebug>
#include <QMetaObject>

namespace {

constexpr int QuitWaitMilliseconds = 2000;

} // namespace

AudioInputTester::AudioInputTester(const MediaDeviceInfo &device, QObject *parent)
    : QThread(parent)
    , m_input(AudioInput::createFrom(device, nullptr))
{
    setObjectName(QStringLiteral("AudioInputTesterThread"));
    // Qt moves only objects without a parent to another thread, hence the nullptr given to
    // createFrom().
    m_input->moveToThread(this);
    connect(m_input, &AudioInput::audioFrameReady, this, &AudioInputTester::onAudioFrameReady);
    // Qt still carries out deferred deletions when a thread finishes, so the input is destroyed
    // although its event loop has ended.
    connect(this, &QThread::finished, m_input, &QObject::deleteLater);
    // Qualified because start() of this class starts the capture, not the thread.
    QThread::start(QThread::InheritPriority);
}

AudioInputTester::~AudioInputTester()
{
    quit();
    if (!wait(QuitWaitMilliseconds)) {
        qCritical() << "Failed to gracefully wait for thread quit...";
        // No limit this time: destroying a QThread that still runs aborts the program.
        wait();
    }
}

void AudioInputTester::start()
{
    QMetaObject::invokeMethod(m_input, [input = m_input] { input->start(); });
}

void AudioInputTester::stop()
{
    QMetaObject::invokeMethod(m_input, [input = m_input] { input->pause(); });
}

void AudioInputTester::setVolume(double volume)
{
    QMetaObject::invokeMethod(m_input, [input = m_input, volume] { input->setVolume(volume); });
}

void AudioInputTester::onAudioFrameReady(const av_media_kit::AudioFrame &audioFrame)
{
    emit signalLevelChanged(audioFrame.volume());
}

void AudioInputTester::run()
{
    ExecutionMonitor::execute([this] { QThread::run(); });
}
