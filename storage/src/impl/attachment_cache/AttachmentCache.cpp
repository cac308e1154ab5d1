/*
 * Puts three caches in front of an attachment DAO: the attachments themselves, their last-modified
 * times and the summary checksums. A write to a single attachment goes to the DAO first and is
 * then passed on to each cache. Bulk deletes, which do not learn what attachments they hit, empty
 * all three instead. Questions that no cache covers, such as the next id, the count or the ids by
 * user, go straight to the DAO.
 */
#include "impl/attachment_cache/AttachmentCache.h"

#include "prime/ToStringHelper.h"

#include <QDebug>

namespace storage_cache_impl {

// The checksum cache is given this object, not the DAO, so what it asks can be answered by the
// other two caches. It receives the pointer while this object is still being built, so its
// constructor must not rely on members declared after it.
AttachmentCache::AttachmentCache(AttachmentDao *attachmentDao)
    : m_attachmentDao(attachmentDao)
    , m_attachmentHash(attachmentDao)
    , m_attachmentIdToLastModifiedCache(attachmentDao)
    , m_attachmentSummaryChecksumCache(this)
{
}

AttachmentCache::~AttachmentCache() = default;

qint64 AttachmentCache::nextAttachmentId()
{
    return m_attachmentDao->nextAttachmentId();
}

void AttachmentCache::insertAttachment(const Attachment &attachment)
{
    m_attachmentDao->insertAttachment(attachment);
    m_attachmentHash.onAttachmentInserted(attachment);
    m_attachmentIdToLastModifiedCache.onAttachmentInserted(attachment);
    // Told last, here and in the update and the delete: the checksum cache holds a pointer to this
    // object, and whatever it asks back must find the other two caches current.
    m_attachmentSummaryChecksumCache.onAttachmentInserted(attachment);
}

void AttachmentCache::updateAttachment(const Attachment &attachment)
{
    // Read before the write, which would overwrite it. The caches get both states, as an entry may
    // be filed under a value that the update changes.
    const Attachment oldAttachment = m_attachmentDao->findAttachmentByAttachmentId(attachment.attachmentId());
    // An update never inserts: with an unknown id neither the DAO nor a cache is changed.
    if (oldAttachment.isNull()) {
        qCritical() << "Attachment not found by attachmentId" << attachment.attachmentId();
        return;
    }
    m_attachmentDao->updateAttachment(attachment);
    m_attachmentHash.onAttachmentUpdated(attachment, oldAttachment);
    m_attachmentIdToLastModifiedCache.onAttachmentUpdated(attachment, oldAttachment);
    m_attachmentSummaryChecksumCache.onAttachmentUpdated(attachment, oldAttachment);
}

void AttachmentCache::deleteAttachmentByAttachmentId(qint64 attachmentId)
{
    // The caches need the whole attachment, not just its id, to find their entries, so it is
    // fetched while it still exists. An unknown id ends here without a DAO call.
    const Attachment attachment = m_attachmentHash.findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull())
        return;
    m_attachmentDao->deleteAttachmentByAttachmentId(attachmentId);
    m_attachmentHash.onAttachmentDeleted(attachment);
    m_attachmentIdToLastModifiedCache.onAttachmentDeleted(attachment);
    m_attachmentSummaryChecksumCache.onAttachmentDeleted(attachment);
}

void AttachmentCache::deleteAttachmentsByRoomId(qint64 roomId)
{
    // Only the room is known, not the attachments in it, so nothing can be removed one by one.
    // Emptying first also means that a delete that throws leaves empty caches, not outdated ones.
    clear();
    m_attachmentDao->deleteAttachmentsByRoomId(roomId);
}

Attachment AttachmentCache::findAttachmentByAttachmentId(qint64 attachmentId)
{
    return m_attachmentHash.findAttachmentByAttachmentId(attachmentId);
}

AttachmentSet AttachmentCache::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    return m_attachmentHash.selectAttachmentsByTextMessageId(textMessageId);
}

AttachmentSet AttachmentCache::selectAttachmentsByTextMessageIds(const FlatSet<long long> &textMessageIds)
{
    return m_attachmentHash.selectAttachmentsByTextMessageIds(textMessageIds);
}

AttachmentSet AttachmentCache::selectAttachmentsByAttachmentIds(const FlatSet<long long> &attachmentIds)
{
    return m_attachmentHash.selectAttachmentsByAttachmentIds(attachmentIds);
}

EntityIdToLastModifiedMap AttachmentCache::attachmentIdToLastModifiedMap(qint64 roomId)
{
    return m_attachmentIdToLastModifiedCache.attachmentIdToLastModifiedMap(roomId);
}

EntityIdToLastModifiedMap AttachmentCache::attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range)
{
    return m_attachmentIdToLastModifiedCache.attachmentIdToLastModifiedMap(roomId, range);
}

FlatSet<long long> AttachmentCache::attachmentIdsByUserId(qint64 userId)
{
    return m_attachmentDao->attachmentIdsByUserId(userId);
}

void AttachmentCache::deleteAttachmentsByTextMessageId(qint64 textMessageId)
{
    // As for a room, the single attachments are unknown here, so the caches lose everything,
    // including entries of other messages.
    clear();
    m_attachmentDao->deleteAttachmentsByTextMessageId(textMessageId);
}

void AttachmentCache::deleteAttachmentsByUserId(qint64 userId)
{
    clear();
    m_attachmentDao->deleteAttachmentsByUserId(userId);
}

QByteArray AttachmentCache::attachmentSummaryChecksum(qint64 roomId, int pageSize)
{
    // The page size is widened to the checksum cache's 64-bit type, which keeps its value.
    return m_attachmentSummaryChecksumCache.attachmentSummaryChecksum(roomId, qint64(pageSize));
}

qint64 AttachmentCache::attachmentCount()
{
    return m_attachmentDao->attachmentCount();
}

void AttachmentCache::clear()
{
    // All three go together, since each holds facts about the same attachments and a partial clear
    // could leave them disagreeing.
    m_attachmentHash.clear();
    m_attachmentIdToLastModifiedCache.clear();
    m_attachmentSummaryChecksumCache.clear();
}

QString AttachmentCache::toString() const
{
    ToStringHelper helper(QStringLiteral("AttachmentCache"), QString());
    helper.append("m_attachmentHash.toString()", m_attachmentHash.toString());
    // Of this cache and the next only the sizes are printed; the attachment hash describes itself.
    helper.append("m_attachmentIdToLastModifiedCache.size()", QString::number(m_attachmentIdToLastModifiedCache.size()));
    helper.append("m_attachmentSummaryChecksumCache.size()", QString::number(m_attachmentSummaryChecksumCache.size()));
    return helper.toString();
}

} // namespace storage_cache_impl
