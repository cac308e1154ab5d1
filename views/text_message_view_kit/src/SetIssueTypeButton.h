#pragma once

#include "TextMessagePropertyButton.h"

namespace text_message_view_kit {

// The issue type of a stored message; only Issue messages show it.
class SetIssueTypeButton : public TextMessagePropertyButton
{
    Q_OBJECT

public:
    SetIssueTypeButton(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);
};

} // namespace text_message_view_kit
