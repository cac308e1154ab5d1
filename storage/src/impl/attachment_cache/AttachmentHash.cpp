/*
 * Answers attachment lookups from two tables that work together: whole attachments by id, and
 * lists of attachment ids by text message. A lookup by message turns the list into attachments
 * through the id lookup, so an attachment evicted from the limited hash is fetched again singly
 * while its list stays. Misses go to the DAO and fill both tables. Writes store nothing here; they
 * drop the touched entries, and the next lookup reads the database.
 */
#include "impl/attachment_cache/AttachmentHash.h"

#include "AttachmentDao.h"
#include "prime/ToStringHelper.h"

namespace storage_cache_impl {

Attachment AttachmentHash::findAttachmentByAttachmentId(qint64 attachmentId)
{
    if (m_hash.contains(attachmentId))
        return m_hash.find(attachmentId);
    const Attachment attachment = m_attachmentDao->findAttachmentByAttachmentId(attachmentId);
    // A null result is not kept, so an id without a row goes to the database again each time it is
    // asked for.
    if (!attachment.isNull())
        m_hash.insert(attachmentId, attachment);
    return attachment;
}

AttachmentSet AttachmentHash::selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds)
{
    QList<Attachment> found;
    for (const qint64 attachmentId : attachmentIds) {
        const Attachment attachment = findAttachmentByAttachmentId(attachmentId);
        // Ids without an attachment are left out, so the result can be smaller than the set asked
        // for.
        if (!attachment.isNull())
            found.append(attachment);
    }
    return AttachmentSet(found);
}

AttachmentSet AttachmentHash::selectAttachmentsByTextMessageId(qint64 textMessageId)
{
    const auto it = m_textMessageIdToAttachmentIdsMap.constFind(textMessageId);
    if (it != m_textMessageIdToAttachmentIdsMap.cend())
        return selectAttachmentsByAttachmentIds(it.value());

    const AttachmentSet attachments = m_attachmentDao->selectAttachmentsByTextMessageId(textMessageId);
    // An empty result is stored too, so a message without attachments costs one query and not one
    // per lookup.
    m_textMessageIdToAttachmentIdsMap.insert(textMessageId, attachments.attachmentIds());
    for (const Attachment &attachment : attachments)
        m_hash.insert(attachment.attachmentId(), attachment);
    return attachments;
}

AttachmentSet AttachmentHash::selectAttachmentsByTextMessageIds(const FlatSet<qint64> &textMessageIds)
{
    AttachmentSet attachments;
    QList<qint64> missing;
    for (const qint64 textMessageId : textMessageIds) {
        const auto it = m_textMessageIdToAttachmentIdsMap.constFind(textMessageId);
        if (it != m_textMessageIdToAttachmentIdsMap.cend())
            attachments.insert(selectAttachmentsByAttachmentIds(it.value()));
        else
            missing.append(textMessageId);
    }
    if (missing.isEmpty())
        return attachments;
    const AttachmentSet stored = m_attachmentDao->selectAttachmentsByTextMessageIds(FlatSet<qint64>(missing));
    QHash<qint64, QList<qint64>> attachmentIdsByTextMessageId;
    for (const Attachment &attachment : stored) {
        attachmentIdsByTextMessageId[attachment.textMessageId()].append(attachment.attachmentId());
        m_hash.insert(attachment.attachmentId(), attachment);
    }
    // Runs over the ids asked for, not over the rows found. With 5 and 6 missing and rows 11 and
    // 12 both of message 5, it stores 5 with {11, 12} and 6 with an empty set, so neither is
    // queried again.
    for (const qint64 textMessageId : missing)
        m_textMessageIdToAttachmentIdsMap.insert(textMessageId,
                                                 FlatSet<qint64>(attachmentIdsByTextMessageId.value(textMessageId)));
    attachments.insert(stored);
    return attachments;
}

void AttachmentHash::onAttachmentInserted(const Attachment &attachment)
{
    // A list already held for the message lacks the new id, so it must go; the next lookup reads
    // the full list.
    onAttachmentDeleted(attachment);
}

void AttachmentHash::onAttachmentUpdated(const Attachment &newAttachment, const Attachment &oldAttachment)
{
    // Both versions are dropped because the attachment may have moved to another message, and then
    // two lists are out of date.
    onAttachmentDeleted(oldAttachment);
    onAttachmentDeleted(newAttachment);
}

void AttachmentHash::onAttachmentDeleted(const Attachment &attachment)
{
    m_hash.remove(attachment.attachmentId());
    m_textMessageIdToAttachmentIdsMap.remove(attachment.textMessageId());
}

void AttachmentHash::clear()
{
    m_hash.clear();
    m_textMessageIdToAttachmentIdsMap.clear();
}

QString AttachmentHash::toString() const
{
    ToStringHelper helper(QStringLiteral("AttachmentHash"), QString());
    helper.append("m_hash.size()", QString::number(m_hash.size()));
    helper.append("m_textMessageIdToAttachmentIdsMap.size()", QString::number(m_textMessageIdToAttachmentIdsMap.size()));
    return helper.toString();
}

} // namespace storage_cache_impl
