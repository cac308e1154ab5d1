#pragma once

#include "InteractiveAction.h"
#include "impl/TextMessageActionContext.h"

namespace text_message_actions_impl {

// An action of the set of one message, holding its own copy of the set's context.
class TextMessageAction : public InteractiveAction
{
    Q_OBJECT

public:
    TextMessageAction(const SvgIcon &icon, const QString &text, const TextMessageActionContext &context);

    const TextMessageActionContext &context() const { return m_context; }

private:
    TextMessageActionContext m_context;
};

} // namespace text_message_actions_impl
