/*
 * Hands the view context and parent to the base class, then copies the context, which may be a
 * caller's local.
 */
#include "impl/TextMessageAction.h"

namespace text_message_actions_impl {

TextMessageAction::TextMessageAction(const SvgIcon &icon, const QString &text, const TextMessageActionContext &context)
    : InteractiveAction(icon, text, context.viewContext(), context.parent())
    , m_context(context)
{
}

} // namespace text_message_actions_impl
