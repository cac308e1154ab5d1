/*
 * Binds the generic property button to the priority; showing, refreshing and clicking are left to
 * the base class.
 */
#include "SetTextMessagePriorityButton.h"

namespace text_message_view_kit {

SetTextMessagePriorityButton::SetTextMessagePriorityButton(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : TextMessagePropertyButton(TextMessagePropertyKind::Priority, textMessageId, viewContext, parent)
{
}

} // namespace text_message_view_kit
