#pragma once

#include <QWidget>

class MButton;
class MediaPlayer;

namespace text_message_editor_view_impl {

// A small player of the recorded file with send and cancel.
class VoiceRecordingPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    VoiceRecordingPreviewWidget(const QString &filePath, QWidget *parent);

    MediaPlayer *player() const { return m_player; }
    MButton *sendButton() const { return m_sendButton; }
    MButton *cancelButton() const { return m_cancelButton; }

signals:
    void accepted();
    void rejected();

private:
    MediaPlayer *m_player;
    MButton *m_sendButton;
    MButton *m_cancelButton;
};

} // namespace text_message_editor_view_impl
