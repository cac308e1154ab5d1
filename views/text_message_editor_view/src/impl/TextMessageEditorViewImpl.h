#pragma once

#include "TextMessage.h"
#include "TextMessageEditorView.h"

#include <QImage>
#include <QList>
#include <QString>

class AttachmentPreviewListWidget;
class EngineEvent;
class MButton;
class MLabel;
class QHBoxLayout;
class QVBoxLayout;
class TextMessageEditor;

namespace text_message_editor_view_impl {

struct AttachmentFile;
class CancelableQuoteWidget;
class SendTextMessageButton;
class TextMessageEditorState;
class TextMessageOutbox;
class TextCompleterImpl;
class ToolBar;
class TypingRecognizer;
class VoiceRecordingBar;

// The composer: builds new and edited messages from the edit control, the tool bar, the
// reply bar and the waiting files and sends them. What it sends leaves it at once (what
// the user types next is the next message) and waits in the thread's outbox for the
// server's answer; what the server refuses or never answers comes back to the composer
// without touching what was typed since. Says when messages wait for the connection;
// keeps its unsent content in the draft store when it goes.
class TextMessageEditorViewImpl : public TextMessageEditorView
{
    Q_OBJECT

public:
    // Characters of each waiting message's text shown in the waiting label's tool tip.
    static constexpr int WaitingTextToolTipLength = 80;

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
    // Shown while sent messages wait for the connection.
    MLabel *waitingLabel() const { return m_waitingLabel; }
    TextMessageOutbox *outbox() const { return m_outbox; }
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
    void onCancelEditingButtonClicked();
    void cancelEditingWithConfirmation();
    void onEditLastTextMessageRequested();
    void sendCurrentTextMessageToServer();
    void adjustControls();
    void adjustSendButtonAvailability();
    void onRecordVoiceMessageToggled(bool isRecordingEnabled);
    // Takes back what the outbox returned, unless a message is being edited.
    void takeBackReturnedMessages();
    void adjustWaitingLabel();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setQuoteForTextMessage(qint64 textMessageId);
    void layoutControls();
    void loadState();
    void saveState();
    // What the composer holds, as a draft or as what goes with a message sent.
    TextMessageEditorState currentState() const;
    // Puts tool bar choices, files, text and reply of a state into the empty composer.
    void applyState(const TextMessageEditorState &state);
    // Nothing typed, replied to or attached, and no message being edited.
    bool isIdle() const;
    void takeBack(const TextMessageEditorState &state);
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
    MLabel *m_waitingLabel;
    TextMessageOutbox *m_outbox;
    TextCompleterImpl *m_completer = nullptr;
    TypingRecognizer *m_typingRecognizer = nullptr;
    qint64 m_editingTextMessageId = -1;
};

} // namespace text_message_editor_view_impl
