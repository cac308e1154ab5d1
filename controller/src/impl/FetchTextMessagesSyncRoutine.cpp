#include "impl/FetchTextMessagesSyncRoutine.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "Network.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "impl/SlicedRun.h"
#include "impl/SyncRoutineNames.h"
#include "text_message/sync/TextMessageBundleRequest.h"
#include "text_message/sync/TextMessageBundleResponse.h"

#include <QDebug>
#include <QMultiHash>

#include <memory>

namespace controller_impl {

using namespace client_server_protocol;

FetchTextMessagesSyncRoutine::FetchTextMessagesSyncRoutine(ControllerNeeds *needs, QObject *parent)
    : AbstractSyncRoutine(syncRoutineName(SyncStep::FetchTextMessages), needs, parent)
{
}

void FetchTextMessagesSyncRoutine::startAndDeleteWhenFinished()
{
    if (network()->serverInfo().isNetworkMessageTypeSupportedByServer(NetworkMessageType::TextMessageBundleRequest))
        startNextSyncCycle();
    else
        emit finished();
}

void FetchTextMessagesSyncRoutine::restartPass()
{
    // The request whose answer was lost asked for what the next one asks for again.
    m_hasSentRequest = false;
    startNextSyncCycle();
}

void FetchTextMessagesSyncRoutine::startNextSyncCycle()
{
    // Only the newest id of each room is read, all in one read transaction.
    const FlatSet<long long> roomIds = engine()->roomEngine()->allRooms().roomIds();
    const QMap<qint64, qint64> lastIds = engine()->textMessageEngine()->lastTextMessageIdsByRoomIds(roomIds);
    QMap<qint64, qint64> map;
    for (qint64 roomId : roomIds) {
        const auto last = lastIds.constFind(roomId);
        map.insert(roomId, last == lastIds.cend() ? 0 : *last + 1);
    }
    if (m_hasSentRequest && map == m_lastRoomIdToMinTextMessageIdMap) {
        logNoProgress(QStringLiteral("the last bundle was not stored"));
        emit finished();
        return;
    }
    m_hasSentRequest = true;
    m_lastRoomIdToMinTextMessageIdMap = map;
    RequestWatcher *watcher =
        network()->sendSystemTriggeredRequest(TextMessageBundleRequest(Request::nextRequestId(), map));
    expectResponse(watcher, &FetchTextMessagesSyncRoutine::handle, "TextMessageBundleResponse");
}

void FetchTextMessagesSyncRoutine::handle(const TextMessageBundleResponse &response)
{
    if (response.textMessages().isEmpty()) {
        emit finished();
        return;
    }
    // A bundle holds thousands of messages: they are stored a piece per turn, each piece
    // with the attachments of its messages, in ascending id as the server sends them, so
    // that what is stored is always where the next request goes on from.
    struct Pieces
    {
        QList<TextMessage> messages;
        QMultiHash<qint64, Attachment> attachmentsByTextMessageId;
        qsizetype next = 0;
    };
    auto pieces = std::make_shared<Pieces>();
    pieces->messages = response.textMessages().list();
    for (const Attachment &attachment : response.attachments())
        pieces->attachmentsByTextMessageId.insert(attachment.textMessageId(), attachment);
    SlicedRun::start(
        this,
        [this, pieces] {
            const QList<TextMessage> piece = pieces->messages.mid(pieces->next, PieceSize);
            pieces->next += piece.size();
            engine()->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(piece));
            QList<Attachment> attachments;
            for (const TextMessage &message : piece) {
                attachments += pieces->attachmentsByTextMessageId.values(message.textMessageId());
                pieces->attachmentsByTextMessageId.remove(message.textMessageId());
            }
            const bool isLast = pieces->next >= pieces->messages.size();
            // Attachments of messages outside the bundle go with the last piece.
            if (isLast)
                attachments += pieces->attachmentsByTextMessageId.values();
            engine()->attachmentEngine()->createOrUpdateAttachments(AttachmentSet(attachments));
            return !isLast;
        },
        [this, response] {
            updateProgress(response);
            startNextSyncCycle();
        });
}

void FetchTextMessagesSyncRoutine::updateProgress(const TextMessageBundleResponse &response)
{
    if (response.textMessages().isEmpty()) {
        qCritical() << "Non empty response.textMessages() expexted";
        return;
    }
    const qint64 roomId = response.textMessages().list().first().roomId();
    const QList<qint64> roomIds = engine()->roomEngine()->allRooms().roomIds().values();
    const auto it = std::lower_bound(roomIds.cbegin(), roomIds.cend(), roomId);
    if (it == roomIds.cend() || *it != roomId) {
        qCritical().noquote() << "No such roomId:" << roomId;
        return;
    }
    setProgress(it - roomIds.cbegin() + 1, roomIds.size());
}

} // namespace controller_impl
