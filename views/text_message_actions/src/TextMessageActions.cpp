/*
 * Creates the set of message actions behind a factory, so callers depend on the abstract class
 * alone.
 */
#include "TextMessageActions.h"

#include "impl/TextMessageActionsImpl.h"

TextMessageActions::TextMessageActions(QObject *parent) : QObject(parent)
{
}

TextMessageActions *TextMessageActions::createImpl(qint64 textMessageId, ViewContext *viewContext, QObject *parent)
{
    return new text_message_actions_impl::TextMessageActionsImpl(textMessageId, viewContext, parent);
}
