/*
 * Helpers that reach a message through the view context's model and engine: a lookup by id, a
 * watcher and an accenter registration.
 */
#include "impl/StoredTextMessage.h"

#include "Engine.h"
#include "EngineError.h"
#include "EntityAccents.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"

#include <QDebug>

namespace text_message_view_kit_impl {

TextMessage findStoredTextMessage(qint64 textMessageId, ViewContext *viewContext)
{
    const TextMessage textMessage =
        viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    // A miss is logged but still returned as a null message, so the caller has to test isNull()
    // itself.
    if (textMessage.isNull())
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId);
    return textMessage;
}

TextMessageWatcher *watchStoredTextMessage(QObject *owner, qint64 textMessageId, ViewContext *viewContext)
{
    // The owner as QObject parent deletes the watcher, so callers need not keep the pointer.
    return new TextMessageWatcher(textMessageId, viewContext->model()->engine(), owner);
}

void accentTextMessage(QObject *accenter, qint64 textMessageId, ViewContext *viewContext)
{
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::TextMessage, textMessageId, accenter);
}

} // namespace text_message_view_kit_impl
