#pragma once

#include "TextMessagePriority.h"
#include "widgets/button/MButton.h"

class ViewContext;

namespace text_message_view_kit {

// The composer's choice of the priority of a new message: the icon of the value, its name
// in the tool tip, and a menu of all values on a click.
class SelectTextMessagePriorityButton : public MButton
{
    Q_OBJECT

public:
    SelectTextMessagePriorityButton(ViewContext *viewContext, QWidget *parent);

    const TextMessagePriority &textMessagePriority() const { return m_textMessagePriority; }

public slots:
    // An equal value changes nothing and emits nothing.
    void setTextMessagePriority(const TextMessagePriority &value);
    void onClicked();
    void refresh();

signals:
    void textMessagePriorityChanged(const TextMessagePriority &value);

private:
    ViewContext *m_viewContext;
    TextMessagePriority m_textMessagePriority = TextMessagePriority::Normal;
};

} // namespace text_message_view_kit
