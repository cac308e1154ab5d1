#pragma once

#include "TextMessagePropertyButton.h"

namespace text_message_view_kit {

// The issue status of a stored message; only Issue messages show it.
class SetIssueStatusButton : public TextMessagePropertyButton
{
    Q_OBJECT

public:
    SetIssueStatusButton(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);
};

} // namespace text_message_view_kit
