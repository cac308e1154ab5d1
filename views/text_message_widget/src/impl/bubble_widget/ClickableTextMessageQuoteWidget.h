#pragma once

#include <QWidget>

class ViewContext;

namespace text_message_view_kit {
class TextMessageQuoteWidget;
}

namespace text_message_widget_impl {

// The quote of the message a reply answers; a click shows that message in its room.
class ClickableTextMessageQuoteWidget : public QWidget
{
    Q_OBJECT

public:
    ClickableTextMessageQuoteWidget(ViewContext *viewContext, qint64 textMessageId, QWidget *parent);

    qint64 textMessageId() const { return m_textMessageId; }
    text_message_view_kit::TextMessageQuoteWidget *quoteWidget() const { return m_quoteWidget; }

public slots:
    void onClicked();

private:
    ViewContext *m_viewContext;
    qint64 m_textMessageId;
    text_message_view_kit::TextMessageQuoteWidget *m_quoteWidget;
};

} // namespace text_message_widget_impl
