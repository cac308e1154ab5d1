/*
 * Supplies the attachment-specific part of the generic room synchronisation: one group of
 * functions reads and changes the local attachments through the engine, the other takes the needed
 * values out of the server's responses. All are static and keep no state, so the order of calls
 * lies wholly with the EntitySyncRoutineFor template, which is instantiated for attachments at the
 * end.
 */
#include "impl/AttachmentSyncRoutine.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "attachment/AttachmentIdToLastModifiedRequest.h"
#include "attachment/AttachmentIdToLastModifiedResponse.h"
#include "attachment/AttachmentPagesRequest.h"
#include "attachment/AttachmentPagesResponse.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"
#include "attachment/AttachmentSummaryChecksumsResponse.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/AttachmentsResponse.h"

#include <QDebug>

namespace controller_impl {

using namespace client_server_protocol;

QByteArray AttachmentSyncKind::localRoomChecksum(Engine *engine, qint64 roomId, int pageSize)
{
    return engine->attachmentEngine()->attachmentsSummaryChecksum(roomId, pageSize);
}

EntityPageList AttachmentSyncKind::localPages(Engine *engine, qint64 roomId, int pageSize)
{
    return EntityPageList(engine->attachmentEngine()->paginateAttachmentsByRoomId(roomId, pageSize));
}

void AttachmentSyncKind::deleteRange(Engine *engine, qint64 roomId, const EntityIdRange &range)
{
    engine->attachmentEngine()->deleteAttachmentsByRoomIdAndAttachmentIdRange(roomId, range);
}

EntityIdToLastModifiedMap AttachmentSyncKind::localMap(Engine *engine, qint64 roomId, const EntityIdRange &range)
{
    return engine->attachmentEngine()->attachmentIdToLastModifiedMap(roomId, range);
}

// Needs no room, unlike deleteRange, because the attachment id alone identifies the attachment.
void AttachmentSyncKind::deleteEntity(Engine *engine, qint64 entityId)
{
    engine->attachmentEngine()->deleteAttachmentByAttachmentId(entityId);
}

// New and changed attachments may come mixed in one response; the log line counts them together.
void AttachmentSyncKind::store(Engine *engine, const AttachmentsResponse &response)
{
    engine->attachmentEngine()->createOrUpdateAttachments(response.attachments());
    qDebug().noquote() << response.attachments().size() << "Attachment-s created/updated during synchronization cycle.";
}

EntityPageList AttachmentSyncKind::pages(const AttachmentPagesResponse &response)
{
    return response.attachmentPages();
}

// The range is read from the response itself, so nothing about the request has to be remembered
// here.
EntityIdRange AttachmentSyncKind::requestedRange(const AttachmentIdToLastModifiedResponse &response)
{
    return response.requestedAttachmentIdRange();
}

EntityIdToLastModifiedMap AttachmentSyncKind::idToLastModifiedMap(const AttachmentIdToLastModifiedResponse &response)
{
    return response.attachmentIdToLastModifiedMap();
}

// Must stay in this source file, where the request and response types are complete; the header
// declares this instantiation as extern.
template class EntitySyncRoutineFor<AttachmentSyncKind>;

} // namespace controller_impl
