#pragma once

#include <QWidget>

class EngineEvent;
class MButton;
class ViewContext;

namespace text_message_view_kit {
class TextMessageQuoteWidget;
}

namespace text_message_editor_view_impl {

// The reply bar: the message the next message replies to, with a button that drops the
// reply. Hidden while it holds none.
class CancelableQuoteWidget : public QWidget
{
    Q_OBJECT

public:
    CancelableQuoteWidget(ViewContext *viewContext, QWidget *parent);

    // -1 or a message not held locally drops the reply.
    void setQuoteMessageId(qint64 textMessageId);
    qint64 quoteMessageId() const { return m_quoteView ? m_quoteMessageId : -1; }
    bool hasQuote() const { return quoteMessageId() != -1; }
    void cancelQuote();
    void setCancelableByUser(bool isCancelable);

    MButton *cancelButton() const { return m_cancelButton; }
    text_message_view_kit::TextMessageQuoteWidget *quoteView() const { return m_quoteView; }

signals:
    // The user dropped the reply, or the quoted message was deleted.
    void quoteCanceled();

private:
    void onEngineEvent(const EngineEvent &event);
    void relayout();

    ViewContext *m_viewContext;
    text_message_view_kit::TextMessageQuoteWidget *m_quoteView = nullptr;
    qint64 m_quoteMessageId = -1;
    MButton *m_cancelButton;
};

} // namespace text_message_editor_view_impl
