/*
 * Fixes the property kind to IssueStatus and leaves the behaviour to the base class.
 */
#include "SetIssueStatusButton.h"

namespace text_message_view_kit {

SetIssueStatusButton::SetIssueStatusButton(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : TextMessagePropertyButton(TextMessagePropertyKind::IssueStatus, textMessageId, viewContext, parent)
{
}

} // namespace text_message_view_kit
