/*
 * Binds the generic property button to the issue type; behaviour lives in the base class.
 */
#include "SetIssueTypeButton.h"

namespace text_message_view_kit {

SetIssueTypeButton::SetIssueTypeButton(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : TextMessagePropertyButton(TextMessagePropertyKind::IssueType, textMessageId, viewContext, parent)
{
}

} // namespace text_message_view_kit
