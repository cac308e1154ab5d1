/*
 * Gives the inherited per-room map attachment names for its lookups and takes whole attachments
 * for its changes. The lookups are inline forwards to the base; the changes need the attachment's
 * fields and so live in the source file.
 */
#pragma once

#include "impl/EntityIdToLastModifiedCache.h"

class Attachment;
class AttachmentDao;

namespace storage_cache_impl {

// The id-to-last-modified maps of attachments, per room.
class AttachmentIdToLastModifiedCache : public EntityIdToLastModifiedCache
{
public:
    // The loader keeps this pointer for later calls, so the DAO must outlive the cache.
    explicit AttachmentIdToLastModifiedCache(AttachmentDao *attachmentDao);

    EntityIdToLastModifiedMap *getOrCreateAttachmentIdToLastModifiedMap(qint64 roomId) { return getOrCreateMap(roomId); }
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) { return wholeMap(roomId); }
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
    {
        return rangedMap(roomId, range);
    }
    FlatSet<qint64> latestAttachmentIdsInRoom(qint64 roomId, qint64 attachmentId, qint64 count)
    {
        return latestIds(roomId, attachmentId, count);
    }

    void onAttachmentInserted(const Attachment &attachment);
    // Needs the version before the write as well, since that names the room and id to remove.
    void onAttachmentUpdated(const Attachment &newAttachment, const Attachment &oldAttachment);
    void onAttachmentDeleted(const Attachment &attachment);
};

} // namespace storage_cache_impl
