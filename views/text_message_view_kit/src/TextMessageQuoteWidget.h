#pragma once

#include <QWidget>

class UserDisplayNameLabel;
class ViewContext;

namespace text_message_view_kit {

class TextMessageTextLabel;

// A quote of a message: its author's name over at most two lines of its text, with a
// vertical bar at the left.
class TextMessageQuoteWidget : public QWidget
{
    Q_OBJECT

public:
    TextMessageQuoteWidget(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

    qint64 textMessageId() const { return m_textMessageId; }

    UserDisplayNameLabel *userNameLabel() const { return m_userNameLabel; }
    TextMessageTextLabel *textLabel() const { return m_textLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
    UserDisplayNameLabel *m_userNameLabel;
    TextMessageTextLabel *m_textLabel;
};

} // namespace text_message_view_kit
