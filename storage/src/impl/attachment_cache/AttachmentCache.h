#pragma once

#include "AttachmentDao.h"
#include "impl/attachment_cache/AttachmentHash.h"
#include "impl/attachment_cache/AttachmentIdToLastModifiedCache.h"
#include "impl/attachment_cache/AttachmentSummaryChecksumCache.h"

#include <QString>

namespace storage_cache_impl {

// The AttachmentDao of the storage cache: attachments by id and by text message, the
// per-room id-to-last-modified maps and the summary checksums from memory; the rest is
// forwarded. Every write that reached the database is told to each piece.
class AttachmentCache : public AttachmentDao
{
public:
    explicit AttachmentCache(AttachmentDao *attachmentDao);
    ~AttachmentCache() override;

    qint64 nextAttachmentId() override;
    void insertAttachment(const Attachment &attachment) override;
    void updateAttachment(const Attachment &attachment) override;
    void deleteAttachmentByAttachmentId(qint64 attachmentId) override;
    void deleteAttachmentsByRoomId(qint64 roomId) override;
    Attachment findAttachmentByAttachmentId(qint64 attachmentId) override;
    AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) override;
    AttachmentSet selectAttachmentsByTextMessageIds(const FlatSet<long long> &textMessageIds) override;
    AttachmentSet selectAttachmentsByAttachmentIds(const FlatSet<long long> &attachmentIds) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) override;
    FlatSet<long long> attachmentIdsByUserId(qint64 userId) override;
    void deleteAttachmentsByTextMessageId(qint64 textMessageId) override;
    void deleteAttachmentsByUserId(qint64 userId) override;
    QByteArray attachmentSummaryChecksum(qint64 roomId, int pageSize) override;
    qint64 attachmentCount() override;

    // A room the table did not hold: it has no attachments yet.
    void onRoomCreated(qint64 roomId) { m_attachmentIdToLastModifiedCache.onRoomCreated(roomId); }
    void clear();
    QString toString() const;

private:
    Q_DISABLE_COPY_MOVE(AttachmentCache)

    AttachmentDao *m_attachmentDao;
    AttachmentHash m_attachmentHash;
    AttachmentIdToLastModifiedCache m_attachmentIdToLastModifiedCache;
    AttachmentSummaryChecksumCache m_attachmentSummaryChecksumCache;
};

} // namespace storage_cache_impl
