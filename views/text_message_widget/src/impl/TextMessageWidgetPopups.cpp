/*
 * Keeps the popup provider as a direct child of the view context, so finding it is a child lookup
 * and Qt deletes it with the context.
 */
#include "impl/TextMessageWidgetPopups.h"

#include "ViewContext.h"

namespace text_message_widget_impl {

TextMessageWidgetPopups::TextMessageWidgetPopups() = default;

TextMessageWidgetPopups *TextMessageWidgetPopups::instance(ViewContext *viewContext)
{
    return viewContext ? viewContext->findChild<TextMessageWidgetPopups *>(QString(), Qt::FindDirectChildrenOnly)
                       : nullptr;
}

void TextMessageWidgetPopups::install(ViewContext *viewContext, TextMessageWidgetPopups *popups)
{
    TextMessageWidgetPopups *old = instance(viewContext);
    // Installing the current provider again must stop here, or the delete below would destroy the
    // object about to be parented.
    if (old == popups)
        return;
    delete old;
    if (popups)
        popups->setParent(viewContext);
}

} // namespace text_message_widget_impl
