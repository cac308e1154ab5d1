/*
 * Ties the generic per-room map to attachments: the constructor gives the base a loader that reads
 * a room's map from the DAO, and the change methods break an attachment down into room id,
 * attachment id and last-modified time.
 */
#include "impl/attachment_cache/AttachmentIdToLastModifiedCache.h"

#include "Attachment.h"
#include "AttachmentDao.h"

namespace storage_cache_impl {

AttachmentIdToLastModifiedCache::AttachmentIdToLastModifiedCache(AttachmentDao *attachmentDao)
    : EntityIdToLastModifiedCache(
          [attachmentDao](qint64 roomId) { return attachmentDao->attachmentIdToLastModifiedMap(roomId); })
{
}

void AttachmentIdToLastModifiedCache::onAttachmentInserted(const Attachment &attachment)
{
    onEntityInserted(attachment.roomId(), attachment.attachmentId(), attachment.lastModifiedUtcMillis());
}

void AttachmentIdToLastModifiedCache::onAttachmentUpdated(const Attachment &newAttachment,
                                                          const Attachment &oldAttachment)
{
    // The old entry goes first. When room and id are unchanged, the reverse order would end with
    // the removal of the id just inserted.
    onAttachmentDeleted(oldAttachment);
    onAttachmentInserted(newAttachment);
}

void AttachmentIdToLastModifiedCache::onAttachmentDeleted(const Attachment &attachment)
{
    onEntityDeleted(attachment.roomId(), attachment.attachmentId());
}

} // namespace storage_cache_impl
