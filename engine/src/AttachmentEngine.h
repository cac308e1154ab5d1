/*
 * Declares the operations for storing, changing, finding and summarising attachments as a purely
 * abstract interface, which callers reach through Engine::attachmentEngine(). Attachments are
 * addressed by their own id, by text message or by room. The queries are const and the changes are
 * not, so a const pointer gives read access only.
 */
#pragma once

#include "Attachment.h"
#include "AttachmentSet.h"
#include "AttachmentState.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPage.h"
#include "prime/FlatSet.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// File attachments of text messages.
class AttachmentEngine : public QObject
{
public:
    // A non-null parent owns the engine and deletes it through QObject.
    explicit AttachmentEngine(QObject *parent) : QObject(parent) {}
    ~AttachmentEngine() override = default;

    // A new attachment of a stored text message, in state Initial; null when refused.
    virtual Attachment createAttachment(qint64 textMessageId, const QString &fileName, qint64 fileSize) = 0;
    // Takes a complete attachment, id included, and returns nothing, so unlike the overload above
    // it cannot signal a refusal through its result.
    virtual void createAttachment(const Attachment &attachment, bool isNewlyCreated) = 0;
    virtual void updateAttachment(const Attachment &attachment) = 0;
    // Needs only the id and the new state, so a caller need not hold the whole attachment.
    virtual void updateAttachmentState(qint64 attachmentId, const AttachmentState &attachmentState) = 0;
    virtual void createOrUpdateAttachments(const AttachmentSet &attachments) = 0;
    virtual void deleteAttachmentByAttachmentId(qint64 attachmentId) = 0;
    virtual void deleteAttachmentsByRoomIdAndAttachmentIdRange(qint64 roomId, const EntityIdRange &range) = 0;
    virtual void moveAttachmentToAnotherTextMessage(qint64 attachmentId, qint64 textMessageId) = 0;
    virtual Attachment findAttachmentByAttachmentId(qint64 attachmentId) const = 0;
    virtual AttachmentSet attachmentsByTextMessageId(qint64 textMessageId) const = 0;
    // The attachments of all these text messages, ascending by attachment id.
    virtual AttachmentSet attachmentsByTextMessageIds(const FlatSet<qint64> &textMessageIds) const = 0;
    virtual AttachmentSet attachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds) const = 0;
    virtual QList<EntityPage> paginateAttachmentsByRoomId(qint64 roomId, int pageSize) const = 0;
    virtual QByteArray attachmentsSummaryChecksum(qint64 roomId, int pageSize) const = 0;
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) const = 0;
    // Same map as above, limited to a range of attachment ids within the room.
    virtual EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId,
                                                                    const EntityIdRange &range) const = 0;
    virtual qint64 attachmentCount() const = 0;
};
