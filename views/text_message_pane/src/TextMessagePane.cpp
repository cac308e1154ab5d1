/*
 * Builds the concrete pane behind the abstract interface, so callers depend on no implementation
 * header. A non-null parent owns the new pane; otherwise the caller does.
 */
#include "TextMessagePane.h"

#include "impl/TextMessagePaneImpl.h"

namespace text_message_pane {

TextMessagePane *TextMessagePane::createImpl(qint64 roomId, qint64 parentTextMessageId, ViewContext *viewContext,
                                             QWidget *parent)
{
    return new text_message_pane_impl::TextMessagePaneImpl(roomId, parentTextMessageId, viewContext, parent);
}

TextMessagePane::TextMessagePane(QWidget *parent) : QWidget(parent)
{
}

} // namespace text_message_pane
