#pragma once

#include "widgets/splitter/SplitterWidget.h"

class TextMessageEditorView;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
}

namespace text_message_pane {
class TextMessagePane;
}

namespace room_widget_impl {

// One thread of a room: its message pane above its composer. Parent text message id -1 is
// the room's main thread, a positive id the discussion of that top message.
class TextMessenger : public SplitterWidget
{
    Q_OBJECT

public:
    TextMessenger(qint64 roomId, qint64 parentTextMessageId, ViewContext *viewContext, QWidget *parent);

    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    bool isRoomMainMessenger() const { return m_parentTextMessageId == -1; }
    bool isDiscussionMessenger() const { return m_parentTextMessageId != -1; }

    text_message_pane::TextMessagePane *textMessagePane() const;
    // Null while the composer is hidden.
    TextMessageEditorView *textMessageEditorView() const;

    // Deferred to the next event-loop turn, dropped with the messenger.
    void scrollToTextMessage(qint64 textMessageId);
    void scrollToTextMessage(qint64 textMessageId, int textPosition, int verticalMargin, bool isVerticalMarginFixed);
    void scrollToAttachment(qint64 textMessageId, qint64 attachmentId);

    void scrollUp();
    void scrollDown();
    bool findFirstVisibleTextMessage(qint64 *textMessageId, int *offset) const;
    void resetTextMessages();
    // Both ignored while the composer is hidden.
    void quoteTextMessage(qint64 textMessageId);
    void editTextMessage(qint64 textMessageId);
    void scrollToFirstUnreadTextMessage();

    void setTextMessageEditorViewVisible(bool visible);

protected:
    bool event(QEvent *event) override;

private:
    void onBoundaryDraggingFinished();
    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage);
    template<typename Call>
    void deferToPane(Call call);

    qint64 m_roomId;
    qint64 m_parentTextMessageId;
    ViewContext *m_viewContext;
    bool m_isBoundaryDragged = false;
};

} // namespace room_widget_impl
