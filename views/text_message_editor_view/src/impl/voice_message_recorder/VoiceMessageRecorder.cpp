/*
 * Stands between the user interface and a worker that records on another thread. start() makes a
 * new worker and thread, stop() only posts a request, and the worker's signals bring back the file
 * path, durations or an error. cleanup() ends a run and is used both before a new start and on
 * destruction.
 */
#include "impl/voice_message_recorder/VoiceMessageRecorder.h"

#include "RecorderProgressInfo.h"
#include "ServantThread.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/AudioDevicesConfig.h"
#include "impl/voice_message_recorder/VoiceMessageRecorderWorker.h"

namespace text_message_editor_view_impl {

VoiceMessageRecorder::VoiceMessageRecorder(ViewContext *viewContext, QObject *parent)
    : QObject(parent), m_viewContext(viewContext)
{
    // Values of this type can only travel through queued connections once the type is registered.
    qRegisterMetaType<media_recorder::RecorderProgressInfo>();
}

VoiceMessageRecorder::~VoiceMessageRecorder()
{
    cleanup();
}

void VoiceMessageRecorder::start()
{
    // A second start() abandons the run in progress.
    cleanup();
    const AudioDevicesConfig &config = AudioDevicesConfig::getFrom(m_viewContext->profile());
    // The worker has no parent, because an object with a parent cannot be moved to another thread.
    auto *worker = new VoiceMessageRecorderWorker(config.audioInputDevice(), config.audioInputDeviceVolume());
    connect(worker, &VoiceMessageRecorderWorker::voiceMessageRecordingFinished, this,
            &VoiceMessageRecorder::voiceMessageRecordingFinished);
    connect(worker, &VoiceMessageRecorderWorker::voiceMessageRecordingDurationUpdated, this,
            &VoiceMessageRecorder::onVoiceMessageRecordingDurationUpdated);
    connect(worker, &VoiceMessageRecorderWorker::errorOccured, this, &VoiceMessageRecorder::errorOccured);
    m_worker = worker;
    m_thread = new ServantThread(worker, this);
    // Connected before the thread starts, so the started signal is not missed.
    connect(m_thread, &QThread::started, worker, &VoiceMessageRecorderWorker::start);
    m_thread->start(QThread::InheritPriority);
}

void VoiceMessageRecorder::stop()
{
    if (!m_thread || !m_worker)
        return;
    // Queued so that the worker's stop() runs in the worker's own thread, and this call returns
    // before the file is finished.
    QMetaObject::invokeMethod(m_worker, &VoiceMessageRecorderWorker::stop, Qt::QueuedConnection);
}

void VoiceMessageRecorder::onVoiceMessageRecordingDurationUpdated(long long durationMillis)
{
    // The copy kept here lets durationMillis() answer without touching the worker.
    m_durationMillis = durationMillis;
    emit voiceMessageRecordingDurationUpdated(durationMillis);
}

void VoiceMessageRecorder::cleanup()
{
    // Disconnected before the thread is told to quit, so an abandoned worker does not report into
    // the next run.
    if (m_worker)
        disconnect(m_worker, nullptr, this, nullptr);
    if (m_thread)
        m_thread->quit();
    m_thread = nullptr;
    m_worker = nullptr;
    m_durationMillis = 0;
}

} // namespace text_message_editor_view_impl
