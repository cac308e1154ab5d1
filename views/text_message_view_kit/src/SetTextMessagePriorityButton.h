#pragma once

#include "widgets/button/MButton.h"

class ViewContext;

namespace text_message_view_kit {

// The priority of a stored message as an icon with a tool tip, following the message's
// updates; a click opens the value menu for a user who may change it.
class SetTextMessagePriorityButton : public MButton
{
    Q_OBJECT

public:
    SetTextMessagePriorityButton(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

public slots:
    void refresh();
    void onClicked();

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
};

} // namespace text_message_view_kit
