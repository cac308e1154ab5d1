#pragma once

#include <QWidget>

class ViewContext;

namespace text_message_editor_view_impl {

class VoiceMessageRecorder;
class VoiceRecordingPreviewWidget;
class VoiceRecordingProgressWidget;

// The strip on top of the composer while a voice message is recorded, then its preview;
// emits accepted with the file the user chose to send. Recordings under 200 ms are
// dropped; a recorded file the user did not send is deleted with the bar.
class VoiceRecordingBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr long long MinDurationMillis = 200;

    VoiceRecordingBar(ViewContext *viewContext, QWidget *parent);
    // A recorded file that was not sent goes with the bar.
    ~VoiceRecordingBar() override;

    void stop();
    QSize sizeHint() const override;

    VoiceMessageRecorder *recorder() const { return m_recorder; }
    VoiceRecordingProgressWidget *progressWidget() const { return m_progressWidget; }
    VoiceRecordingPreviewWidget *previewWidget() const { return m_previewWidget; }
    // The recorded file while it is previewed.
    const QString &previewFilePath() const { return m_unsentFilePath; }

signals:
    void accepted(const QString &filePath);

private:
    void onVoiceMessageRecordingFinished(const QString &filePath);
    void onVoiceMessageRecordingErrorOccured();

    ViewContext *m_viewContext;
    VoiceMessageRecorder *m_recorder;
    VoiceRecordingProgressWidget *m_progressWidget;
    VoiceRecordingPreviewWidget *m_previewWidget = nullptr;
    QString m_unsentFilePath;
};

} // namespace text_message_editor_view_impl
