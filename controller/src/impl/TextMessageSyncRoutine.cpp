#include "impl/TextMessageSyncRoutine.h"

#include "Engine.h"
#include "Network.h"
#include "TextMessageEngine.h"
#include "impl/SyncRoutineNames.h"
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

TextMessageSyncRoutine::TextMessageSyncRoutine(ControllerNeeds *needs, QObject *parent)
    : EntitySyncRoutine(syncRoutineName(SyncStep::TextMessages), needs, parent)
{
}

RequestWatcher *TextMessageSyncRoutine::sendSummaryChecksumsRequest()
{
    RequestWatcher *watcher = network()->sendSystemTriggeredRequest(
        TextMessageSummaryChecksumsRequest(Request::nextRequestId(), PageSize));
    expectResponse<TextMessageSummaryChecksumsResponse>(watcher, &TextMessageSyncRoutine::handle,
                                                        "TextMessageSummaryChecksumsResponse");
    return watcher;
}

QByteArray TextMessageSyncRoutine::localRoomChecksum(qint64 roomId) const
{
    return engine()->textMessageEngine()->textMessageSummaryChecksum(roomId, PageSize);
}

void TextMessageSyncRoutine::setRoomProgress(qint64 roomCount, qint64 roomTotal)
{
    setProgress(roomCount, roomTotal);
}

RequestWatcher *TextMessageSyncRoutine::sendPagesRequest(qint64 roomId)
{
    RequestWatcher *watcher =
        network()->sendSystemTriggeredRequest(TextMessagePagesRequest(Request::nextRequestId(), roomId, PageSize));
    expectResponse<TextMessagePagesResponse>(watcher, &TextMessageSyncRoutine::handle, "TextMessagePagesResponse");
    return watcher;
}

EntityPageList TextMessageSyncRoutine::localPages(qint64 roomId) const
{
    return engine()->textMessageEngine()->textMessageIdToLastModifiedMap(roomId).paginate(PageSize);
}

void TextMessageSyncRoutine::deleteRange(qint64 roomId, const EntityIdRange &range)
{
    engine()->textMessageEngine()->deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, range);
}

RequestWatcher *TextMessageSyncRoutine::sendIdToLastModifiedRequest(qint64 roomId, const EntityIdRange &range)
{
    RequestWatcher *watcher = network()->sendSystemTriggeredRequest(
        TextMessageIdToLastModifiedRequest(Request::nextRequestId(), roomId, range));
    expectResponse<TextMessageIdToLastModifiedResponse>(watcher, &TextMessageSyncRoutine::handle,
                                                        "TextMessageIdToLastModifiedResponse");
    return watcher;
}

EntityIdToLastModifiedMap TextMessageSyncRoutine::localMap(qint64 roomId, const EntityIdRange &range) const
{
    return engine()->textMessageEngine()->textMessageIdToLastModifiedMap(roomId, range);
}

void TextMessageSyncRoutine::deleteEntity(qint64 entityId)
{
    TextMessageEngine *textMessages = engine()->textMessageEngine();
    if (!textMessages->findTextMessageByTextMessageId(entityId).isNull())
        textMessages->deleteTextMessageByTextMessageId(entityId);
}

RequestWatcher *TextMessageSyncRoutine::sendEntitiesRequest(const FlatSet<qint64> &entityIds)
{
    RequestWatcher *watcher =
        network()->sendSystemTriggeredRequest(TextMessagesRequest(Request::nextRequestId(), entityIds));
    expectResponse<TextMessagesResponse>(watcher, &TextMessageSyncRoutine::handle, "TextMessagesResponse");
    return watcher;
}

void TextMessageSyncRoutine::handle(const TextMessageSummaryChecksumsResponse &response)
{
    onSummaryChecksums(response.roomIdToChecksumMap());
}

void TextMessageSyncRoutine::handle(const TextMessagePagesResponse &response)
{
    onPages(response.roomId(), response.textMessagePages());
}

void TextMessageSyncRoutine::handle(const TextMessageIdToLastModifiedResponse &response)
{
    onIdToLastModifiedMap(response.roomId(), response.requestedTextMessageIdRange(),
                          response.textMessageIdToLastModifiedMap());
}

void TextMessageSyncRoutine::handle(const TextMessagesResponse &response)
{
    if (!response.textMessages().isEmpty()) {
        QElapsedTimer timer;
        timer.start();
        engine()->textMessageEngine()->createOrUpdateTextMessages(response.textMessages());
        qDebug().noquote() << response.textMessages().size() << "TextMessage-s created/updated;" << timer.elapsed()
                           << "millis elapsed.";
    }
    startNextSyncCycle();
}

} // namespace controller_impl
