/*
 * Captures the loopback sound of the profile's output device and appends the bytes of each frame
 * to a file in the log folder. Construction and a change of the output device both run the same
 * rebuild, which first drops the old input and file. Both objects are owned here through plain
 * pointers and freed in one place.
 */
#include "impl/LoopbackAudioRecorder.h"

#include "AudioFrame.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "application_logger/ApplicationLogger.h"
#include "audio_devices/AudioInput.h"
#include "config_sections/AudioDevicesConfig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace intercom_view_kit_impl {

LoopbackAudioRecorder::LoopbackAudioRecorder(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->profile(), &Profile::profileUpdated, this, &LoopbackAudioRecorder::onProfileUpdated);
    recreateResources();
}

LoopbackAudioRecorder::~LoopbackAudioRecorder()
{
    cleanup();
}

QString LoopbackAudioRecorder::absolutePath() const
{
    return m_file ? m_file->fileName() : QString();
}

void LoopbackAudioRecorder::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Other profile updates must not get past this test, as a rebuild would split the recording
    // into a further file.
    if (AudioDevicesConfig::getFrom(event.oldConfigSections()).audioOutputDevice()
        != AudioDevicesConfig::getFrom(event.newConfigSections()).audioOutputDevice())
        recreateResources();
}

void LoopbackAudioRecorder::recreateResources()
{
    cleanup();
    const QString name =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss-zzz")) + QStringLiteral(".pcm");
    const QString path =
        QDir::toNativeSeparators(ApplicationLogger::global()->logDir().absolutePath() + QLatin1Char('/') + name);
    m_file = new QFile(path);
    // NewOnly makes the open fail on an existing file instead of overwriting it; the milliseconds
    // in the name keep quick restarts apart. After a failure no input is created, so isCapturing
    // stays false.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qWarning().noquote() << "Failed to open file, path:" << path;
        return;
    }
    const MediaDeviceInfo device = AudioDevicesConfig::getFrom(m_viewContext->profile()).audioOutputDevice();
    // The input gets no parent, so cleanup has to delete it. It can come back null; the file then
    // stays empty.
    m_audioInput = AudioInput::createLoopbackFrom(device, nullptr);
    if (m_audioInput) {
        connect(m_audioInput, &AudioInput::audioFrameReady, this, &LoopbackAudioRecorder::onAudioFrameReady);
        m_audioInput->start();
    }
    emit absolutePathChanged();
}

void LoopbackAudioRecorder::onAudioFrameReady(const av_media_kit::AudioFrame &frame)
{
    if (m_file)
        m_file->write(frame.m_data);
}

void LoopbackAudioRecorder::cleanup()
{
    // The input goes before the file it feeds. Both pointers end up null, so a repeated call does
    // nothing.
    delete m_audioInput;
    m_audioInput = nullptr;
    if (m_file) {
        m_file->close();
        delete m_file;
        m_file = nullptr;
    }
}

} // namespace intercom_view_kit_impl
