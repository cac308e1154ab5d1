#pragma once

#include <QObject>
#include <QPointer>

#include "ServantThread.h"
class ViewContext;

namespace text_message_editor_view_impl {

class VoiceMessageRecorderWorker;

// Records one voice message from the profile's microphone on a thread of its own; the
// file's path arrives with voiceMessageRecordingFinished. Destroying the recorder while it
// records abandons the recording and removes its file.
class VoiceMessageRecorder : public QObject
{
    Q_OBJECT

public:
    VoiceMessageRecorder(ViewContext *viewContext, QObject *parent);
    ~VoiceMessageRecorder() override;

    void start();
    void stop();
    bool isRecording() const { return m_thread != nullptr; }
    long long durationMillis() const { return m_durationMillis; }

signals:
    void errorOccured();
    void voiceMessageRecordingFinished(const QString &filePath);
    void voiceMessageRecordingDurationUpdated(long long durationMillis);

private:
    void onVoiceMessageRecordingDurationUpdated(long long durationMillis);
    void cleanup();

    ViewContext *m_viewContext;
    QPointer<ServantThread> m_thread;
    QPointer<VoiceMessageRecorderWorker> m_worker;
    long long m_durationMillis = 0;
};

} // namespace text_message_editor_view_impl
