/*
 * Supplies the text message side of a sync whose flow lives in the EntitySyncRoutineFor template:
 * access to the local store through TextMessageEngine, and unpacking of the server's responses.
 * The local checksum, pages and id-to-last-modified map are the counterparts of what the responses
 * carry, going from a whole room down to a range of ids. The functions are static and hold no
 * state, so engine and room come in with each call.
 */
#include "impl/TextMessageSyncRoutine.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedResponse.h"
#include "text_message/sync/TextMessagePagesRequest.h"
#include "text_message/sync/TextMessagePagesResponse.h"
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"
#include "text_message/sync/TextMessageSummaryChecksumsResponse.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/sync/TextMessagesResponse.h"

#include <QDebug>
#include <QElapsedTimer>

namespace controller_impl {

using namespace client_server_protocol;

QByteArray TextMessageSyncKind::localRoomChecksum(Engine *engine, qint64 roomId, int pageSize)
{
    return engine->textMessageEngine()->textMessageSummaryChecksum(roomId, pageSize);
}

EntityPageList TextMessageSyncKind::localPages(Engine *engine, qint64 roomId, int pageSize)
{
    // Pages are cut from the map of the whole room, while localMap() reads just one range of ids.
    return engine->textMessageEngine()->textMessageIdToLastModifiedMap(roomId).paginate(pageSize);
}

void TextMessageSyncKind::deleteRange(Engine *engine, qint64 roomId, const EntityIdRange &range)
{
    engine->textMessageEngine()->deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, range);
}

EntityIdToLastModifiedMap TextMessageSyncKind::localMap(Engine *engine, qint64 roomId, const EntityIdRange &range)
{
    return engine->textMessageEngine()->textMessageIdToLastModifiedMap(roomId, range);
}

void TextMessageSyncKind::deleteEntity(Engine *engine, qint64 entityId)
{
    TextMessageEngine *textMessages = engine->textMessageEngine();
    // An id with no stored message is skipped, so a message that is already gone does not lead to
    // a delete call.
    if (!textMessages->findTextMessageByTextMessageId(entityId).isNull())
        textMessages->deleteTextMessageByTextMessageId(entityId);
}

void TextMessageSyncKind::store(Engine *engine, const TextMessagesResponse &response)
{
    if (response.textMessages().isEmpty())
        return;
    QElapsedTimer timer;
    timer.start();
    engine->textMessageEngine()->createOrUpdateTextMessages(response.textMessages());
    qDebug().noquote() << response.textMessages().size() << "TextMessage-s created/updated;" << timer.elapsed()
                       << "millis elapsed.";
}

EntityPageList TextMessageSyncKind::pages(const TextMessagePagesResponse &response)
{
    return response.textMessagePages();
}

EntityIdRange TextMessageSyncKind::requestedRange(const TextMessageIdToLastModifiedResponse &response)
{
    return response.requestedTextMessageIdRange();
}

EntityIdToLastModifiedMap TextMessageSyncKind::idToLastModifiedMap(const TextMessageIdToLastModifiedResponse &response)
{
    return response.textMessageIdToLastModifiedMap();
}

// The extern template declaration in the header relies on this instantiation; without it the
// linker would not find the template's members.
template class EntitySyncRoutineFor<TextMessageSyncKind>;

} // namespace controller_impl
