#pragma once

#include "TextMessage.h"
#include "entity_watchers/EntityWatchers.h"

class ViewContext;

namespace text_message_view_kit_impl {

// The stored message of the id; a null one, after the critical "not found" line, where the
// engine has none.
TextMessage findStoredTextMessage(qint64 textMessageId, ViewContext *viewContext);

// A child watcher of `owner` for the stored message.
TextMessageWatcher *watchStoredTextMessage(QObject *owner, qint64 textMessageId, ViewContext *viewContext);

// Registers `accenter`: the message is accented while it exists.
void accentTextMessage(QObject *accenter, qint64 textMessageId, ViewContext *viewContext);

// The value menus of a stored message: the menu accents the message, and its refresh() runs at
// every update of the message.
template<typename Menu>
void followStoredTextMessage(Menu *menu, qint64 textMessageId, ViewContext *viewContext)
{
    accentTextMessage(menu, textMessageId, viewContext);
    QObject::connect(watchStoredTextMessage(menu, textMessageId, viewContext), &TextMessageWatcher::textMessageUpdated,
                     menu, &Menu::refresh);
}

} // namespace text_message_view_kit_impl
