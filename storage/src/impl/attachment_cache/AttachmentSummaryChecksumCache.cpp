/*
 * Drops a room's summary checksums whenever one of its attachments changes, and gives the base a
 * loader for the map they are computed from. That loader asks the AttachmentCache rather than the
 * DAO, so it can use the map held in memory.
 */
#include "impl/attachment_cache/AttachmentSummaryChecksumCache.h"

#include "Attachment.h"
#include "impl/attachment_cache/AttachmentCache.h"

namespace storage_cache_impl {

AttachmentSummaryChecksumCache::AttachmentSummaryChecksumCache(AttachmentCache *attachmentCache)
    : SummaryChecksumCache(
          [attachmentCache](qint64 roomId) { return attachmentCache->attachmentIdToLastModifiedMap(roomId); })
    , m_attachmentCache(attachmentCache)
{
}

void AttachmentSummaryChecksumCache::onAttachmentInserted(const Attachment &attachment)
{
    dropRoom(attachment.roomId());
}

void AttachmentSummaryChecksumCache::onAttachmentUpdated(const Attachment &newAttachment,
                                                         const Attachment &oldAttachment)
{
    // A move from room 4 to room 7 changes the summaries of both, so both are dropped.
    dropRoom(newAttachment.roomId());
    dropRoom(oldAttachment.roomId());
}

void AttachmentSummaryChecksumCache::onAttachmentDeleted(const Attachment &attachment)
{
    dropRoom(attachment.roomId());
}

} // namespace storage_cache_impl
