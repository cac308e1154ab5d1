/*
 * Puts attachment names on the inherited checksum lookup and turns each attachment change into a
 * drop of its room.
 */
#pragma once

#include "impl/SummaryChecksumCache.h"

class Attachment;

namespace storage_cache_impl {

class AttachmentCache;

// The summary checksums of attachments per room and page size; never saved.
class AttachmentSummaryChecksumCache : public SummaryChecksumCache
{
public:
    explicit AttachmentSummaryChecksumCache(AttachmentCache *attachmentCache);

    QByteArray attachmentSummaryChecksum(qint64 roomId, qint64 attachmentsPerPage)
    {
        return summaryChecksum(roomId, attachmentsPerPage);
    }

    void onAttachmentInserted(const Attachment &attachment);
    // Takes both versions because each may name a different room; the page size plays no part in a
    // drop.
    void onAttachmentUpdated(const Attachment &newAttachment, const Attachment &oldAttachment);
    void onAttachmentDeleted(const Attachment &attachment);

private:
    AttachmentCache *m_attachmentCache;
};

} // namespace storage_cache_impl
