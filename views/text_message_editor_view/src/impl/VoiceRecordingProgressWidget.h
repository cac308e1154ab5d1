#pragma once

#include <QWidget>

class MLabel;
class SvgIconWidget;

namespace text_message_editor_view_impl {

// A red microphone, "Recording in progress" and the running time.
class VoiceRecordingProgressWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VoiceRecordingProgressWidget(QWidget *parent);

    void setVoiceMessageDuration(long long durationMillis);
    void setErrorText(const QString &text);
    // "mm:ss"; minutes go past 59, negative durations read 00:00.
    static QString formatDuration(long long durationMillis);

    MLabel *statusLabel() const { return m_statusLabel; }
    MLabel *durationLabel() const { return m_durationLabel; }

private:
    SvgIconWidget *m_iconWidget;
    MLabel *m_statusLabel;
    MLabel *m_durationLabel;
};

} // namespace text_message_editor_view_impl
