/*
 * Implements AttachmentDao on the SQLite table ATTACHMENT. The object holds no attachments itself:
 * its calls go to the database through the shared DaoImplNeeds, which also leads to the counter
 * for new ids.
 */
#pragma once

#include "AttachmentDao.h"

class SQLiteStatementWrapper;

namespace storage_impl {

class DaoImplNeeds;

class AttachmentDaoImpl : public AttachmentDao
{
public:
    // Creates the table and its indexes if they do not exist yet, so needs must already be able to
    // run SQL.
    explicit AttachmentDaoImpl(DaoImplNeeds *needs);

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

    // Builds an Attachment from the current row and uses up its columns, so it can be called once
    // per row.
    static Attachment fromRow(SQLiteStatementWrapper *row);

private:
    // Not owned; it must outlive this object.
    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
