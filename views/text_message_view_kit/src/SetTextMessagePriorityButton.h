#pragma once

#include "TextMessagePropertyButton.h"

namespace text_message_view_kit {

// The priority of a stored message of any type.
class SetTextMessagePriorityButton : public TextMessagePropertyButton
{
    Q_OBJECT

public:
    SetTextMessagePriorityButton(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);
};

} // namespace text_message_view_kit
