/*
 * Declares the access to stored attachments as an abstract class, so callers depend on values,
 * sets and ids but not on how they are stored. Attachments can be deleted by their own id or by
 * that of their text message, room or user. Inserting returns nothing, so the id has to be in the
 * attachment beforehand; nextAttachmentId() supplies one.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentSet.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "prime/FlatSet.h"

#include <QByteArray>

class AttachmentDao
{
public:
    // Virtual, so that deleting through this interface runs the implementation's destructor.
    virtual ~AttachmentDao() {}

    virtual qint64 nextAttachmentId() = 0;
    // A plain insert: an existing id fails.
    virtual void insertAttachment(const Attachment &attachment) = 0;
    virtual void updateAttachment(const Attachment &attachment) = 0;
    virtual void deleteAttachmentByAttachmentId(qint64 attachmentId) = 0;
    virtual void deleteAttachmentsByRoomId(qint64 roomId) = 0;
    virtual Attachment findAttachmentByAttachmentId(qint64 attachmentId) = 0;
    virtual AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) = 0;
    // The attachments of all these text messages, read with one query.
    virtual AttachmentSet selectAttachmentsByTextMessageIds(const FlatSet<long long> &textMessageIds) = 0;
    virtual AttachmentSet selectAttachmentsByAttachmentIds(const FlatSet<long long> &attachmentIds) = 0;
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) = 0;
    // As above, but limited to the ids in the range.
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) = 0;
    // The attachments of the user's text messages.
    virtual FlatSet<long long> attachmentIdsByUserId(qint64 userId) = 0;
    virtual void deleteAttachmentsByTextMessageId(qint64 textMessageId) = 0;
    virtual void deleteAttachmentsByUserId(qint64 userId) = 0;
    virtual QByteArray attachmentSummaryChecksum(qint64 roomId, int pageSize) = 0;
    virtual qint64 attachmentCount() = 0;
};
