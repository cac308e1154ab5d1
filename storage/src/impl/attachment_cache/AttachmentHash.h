#pragma once

#include "Attachment.h"
#include "AttachmentSet.h"
#include "impl/ExpiringCache.h"

#include "prime/FlatSet.h"

#include <QHash>
#include <QString>

class AttachmentDao;

namespace storage_cache_impl {

// The most recently used whole attachments by id, and for each text message asked about
// the ids of its attachments.
class AttachmentHash
{
public:
    static constexpr qint64 SizeLimit = 1024;

    explicit AttachmentHash(AttachmentDao *attachmentDao) : m_attachmentDao(attachmentDao), m_hash(SizeLimit) {}

    Attachment findAttachmentByAttachmentId(qint64 attachmentId);
    AttachmentSet selectAttachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds);
    AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId);
    // As many single lookups, but the messages not asked about before go to the database in
    // one query.
    AttachmentSet selectAttachmentsByTextMessageIds(const FlatSet<qint64> &textMessageIds);

    void onAttachmentInserted(const Attachment &attachment);
    void onAttachmentUpdated(const Attachment &newAttachment, const Attachment &oldAttachment);
    void onAttachmentDeleted(const Attachment &attachment);

    void clear();
    QString toString() const;

private:
    AttachmentDao *m_attachmentDao;
    ExpiringCache<Attachment> m_hash;
    QHash<qint64, FlatSet<qint64>> m_textMessageIdToAttachmentIdsMap;
};

} // namespace storage_cache_impl
