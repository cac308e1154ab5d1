#pragma once

#include "TextMessage.h"
#include "TextMessageEditorView.h"

#include <QImage>
#include <QList>
#include <QString>

class AttachmentPreviewListWidget;
class EngineEvent;
class MButton;
class QHBoxLayout;
class QVBoxLayout;
class TextMessageEditor;

namespace client_server_protocol {
class Response;
}

namespace text_message_editor_view_impl {

struct AttachmentFile;
class CancelableQuoteWidget;
class SendTextMessageButton;
class TextCompleterImpl;
class ToolBar;
class TypingRecognizer;
class VoiceRecordingBar;

// The composer: builds new and edited messages from the edit control, the tool bar, the
// reply bar and the waiting files, sends them and clears itself once the server has
// accepted one; keeps its unsent content in the draft store when it goes.
class TextMessageEditorViewImpl : public TextMessageEditorView
{
    Q_OBJECT

public:
    TextMessageEditorViewImpl(qint64 roomId, qint64 parentTextMessageId, ViewContext *viewContext, QWidget *parent);
    ~TextMessageEditorViewImpl() override;

    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    ViewContext *viewContext() const { return m_viewContext; }
    qint64 editingTextMessageId() const { return m_editingTextMessageId; }

    ToolBar *toolBar() const { return m_toolBar; }
    AttachmentPreviewListWidget *attachmentList() const { return m_attachmentList; }
    // The waiting files in their order, the temporary ones marked.
    QList<AttachmentFile> attachments() const;
    CancelableQuoteWidget *quoteWidget() const { return m_quoteWidget; }
    TextMessageEditor *editor() const { return m_editor; }
    SendTextMessageButton *sendButton() const { return m_sendButton; }
    MButton *cancelEditingButton() const { return m_cancelEditingButton; }
    TextCompleterImpl *completer() const { return m_completer; }
    TypingRecognizer *typingRecognizer() const { return m_typingRecognizer; }
    // The recording bar on top of the composer, null when none.
    VoiceRecordingBar *voiceRecordingBar() const;

    void addFilesToAttach(const QList<QString> &filePaths);
    void addTempFilesToAttach(const QList<QString> &filePaths);
    void addTempFileToAttach(const QString &filePath);
    void addImageToAttach(const QImage &image);

    TextMessage makeTextMessageFromCurrentEditorData() const;

public slots:
    void setEditingTextMessageId(qint64 editingTextMessageId) override;
    void quoteTextMessage(qint64 textMessageIdToReply) override;

    void onEngineEvent(const EngineEvent &event);
    void onContentTypeChanged();
    void cancelEditing();
    void sendTextMessageToServer(const QString &text);
    void onCreateTextMessageResponse(const client_server_protocol::Response &response);
    void onUpdateTextMessageResponse(const client_server_protocol::Response &response);
    void onCancelEditingButtonClicked();
    void cancelEditingWithConfirmation();
    void onEditLastTextMessageRequested();
    void sendCurrentTextMessageToServer();
    void adjustControls();
    void adjustSendButtonAvailability();
    void onRecordVoiceMessageToggled(bool isRecordingEnabled);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setQuoteForTextMessage(qint64 textMessageId);
    void onResponse(qint64 textMessageId);
    void layoutControls();
    void loadState();
    void saveState();
    void changeSplitterExtent(int delta);

    qint64 m_roomId;
    qint64 m_parentTextMessageId;
    ViewContext *m_viewContext;
    ToolBar *m_toolBar;
    AttachmentPreviewListWidget *m_attachmentList;
    CancelableQuoteWidget *m_quoteWidget;
    TextMessageEditor *m_editor;
    SendTextMessageButton *m_sendButton;
    MButton *m_cancelEditingButton;
    TextCompleterImpl *m_completer = nullptr;
    TypingRecognizer *m_typingRecognizer = nullptr;
    qint64 m_editingTextMessageId = -1;
};

} // namespace text_message_editor_view_impl
