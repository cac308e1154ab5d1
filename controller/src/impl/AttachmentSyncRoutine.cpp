#include "impl/AttachmentSyncRoutine.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "Network.h"
#include "attachment/AttachmentIdToLastModifiedRequest.h"
#include "attachment/AttachmentIdToLastModifiedResponse.h"
#include "attachment/AttachmentPagesRequest.h"
#include "attachment/AttachmentPagesResponse.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"
#include "attachment/AttachmentSummaryChecksumsResponse.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/AttachmentsResponse.h"
#include "impl/SyncRoutineNames.h"

#include <QDebug>

namespace controller_impl {

using namespace client_server_protocol;

AttachmentSyncRoutine::AttachmentSyncRoutine(ControllerNeeds *needs, QObject *parent)
    : EntitySyncRoutine(syncRoutineName(SyncStep::Attachments), needs, parent)
{
}

RequestWatcher *AttachmentSyncRoutine::sendSummaryChecksumsRequest()
{
    RequestWatcher *watcher = network()->sendSystemTriggeredRequest(
        AttachmentSummaryChecksumsRequest(Request::nextRequestId(), PageSize));
    expectResponse<AttachmentSummaryChecksumsResponse>(watcher, &AttachmentSyncRoutine::handle,
                                                       "AttachmentSummaryChecksumsResponse");
    return watcher;
}

QByteArray AttachmentSyncRoutine::localRoomChecksum(qint64 roomId) const
{
    return engine()->attachmentEngine()->attachmentsSummaryChecksum(roomId, PageSize);
}

void AttachmentSyncRoutine::setRoomProgress(qint64, qint64 roomTotal)
{
    // Stays at 0.0 until the routine finishes.
    setProgress(0, roomTotal);
}

RequestWatcher *AttachmentSyncRoutine::sendPagesRequest(qint64 roomId)
{
    RequestWatcher *watcher =
        network()->sendSystemTriggeredRequest(AttachmentPagesRequest(Request::nextRequestId(), roomId, PageSize));
    expectResponse<AttachmentPagesResponse>(watcher, &AttachmentSyncRoutine::handle, "AttachmentPagesResponse");
    return watcher;
}

EntityPageList AttachmentSyncRoutine::localPages(qint64 roomId) const
{
    return EntityPageList(engine()->attachmentEngine()->paginateAttachmentsByRoomId(roomId, PageSize));
}

void AttachmentSyncRoutine::deleteRange(qint64 roomId, const EntityIdRange &range)
{
    engine()->attachmentEngine()->deleteAttachmentsByRoomIdAndAttachmentIdRange(roomId, range);
}

RequestWatcher *AttachmentSyncRoutine::sendIdToLastModifiedRequest(qint64 roomId, const EntityIdRange &range)
{
    RequestWatcher *watcher = network()->sendSystemTriggeredRequest(
        AttachmentIdToLastModifiedRequest(Request::nextRequestId(), roomId, range));
    expectResponse<AttachmentIdToLastModifiedResponse>(watcher, &AttachmentSyncRoutine::handle,
                                                       "AttachmentIdToLastModifiedResponse");
    return watcher;
}

EntityIdToLastModifiedMap AttachmentSyncRoutine::localMap(qint64 roomId, const EntityIdRange &range) const
{
    return engine()->attachmentEngine()->attachmentIdToLastModifiedMap(roomId, range);
}

void AttachmentSyncRoutine::deleteEntity(qint64 entityId)
{
    engine()->attachmentEngine()->deleteAttachmentByAttachmentId(entityId);
}

RequestWatcher *AttachmentSyncRoutine::sendEntitiesRequest(const FlatSet<qint64> &entityIds)
{
    RequestWatcher *watcher =
        network()->sendSystemTriggeredRequest(AttachmentsRequest(Request::nextRequestId(), entityIds));
    expectResponse<AttachmentsResponse>(watcher, &AttachmentSyncRoutine::handle, "AttachmentsResponse");
    return watcher;
}

void AttachmentSyncRoutine::handle(const AttachmentSummaryChecksumsResponse &response)
{
    onSummaryChecksums(response.roomIdToChecksumMap());
}

void AttachmentSyncRoutine::handle(const AttachmentPagesResponse &response)
{
    onPages(response.roomId(), response.attachmentPages());
}

void AttachmentSyncRoutine::handle(const AttachmentIdToLastModifiedResponse &response)
{
    onIdToLastModifiedMap(response.roomId(), response.requestedAttachmentIdRange(),
                          response.attachmentIdToLastModifiedMap());
}

void AttachmentSyncRoutine::handle(const AttachmentsResponse &response)
{
    engine()->attachmentEngine()->createOrUpdateAttachments(response.attachments());
    qDebug().noquote() << response.attachments().size() << "Attachment-s created/updated during synchronization cycle.";
    startNextSyncCycle();
}

} // namespace controller_impl
