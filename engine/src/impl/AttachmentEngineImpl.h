/*
 * Declares the storage-backed attachment engine. Its writing methods report what they changed
 * through engineEvent, and its const methods only read. Refused calls are logged, not thrown or
 * returned as an error code, so a caller who needs to know has to look the attachment up or listen
 * for the event.
 */
#pragma once

#include "AttachmentEngine.h"

class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

class AttachmentEngineImpl : public AttachmentEngine
{
    Q_OBJECT

public:
    AttachmentEngineImpl(Storage *storage, Engine *engine);

    // Makes a new attachment with an id drawn from the DAO; the overload below stores one that
    // already has its id.
    Attachment createAttachment(qint64 textMessageId, const QString &fileName, qint64 fileSize) override;
    void createAttachment(const Attachment &attachment, bool isNewlyCreated) override;
    void updateAttachment(const Attachment &attachment) override;
    void updateAttachmentState(qint64 attachmentId, const AttachmentState &attachmentState) override;
    void createOrUpdateAttachments(const AttachmentSet &attachments) override;
    void deleteAttachmentByAttachmentId(qint64 attachmentId) override;
    void deleteAttachmentsByRoomIdAndAttachmentIdRange(qint64 roomId, const EntityIdRange &range) override;
    // The way to change the text message while keeping the transfer tasks.
    void moveAttachmentToAnotherTextMessage(qint64 attachmentId, qint64 textMessageId) override;
    Attachment findAttachmentByAttachmentId(qint64 attachmentId) const override;
    AttachmentSet attachmentsByTextMessageId(qint64 textMessageId) const override;
    AttachmentSet attachmentsByTextMessageIds(const FlatSet<qint64> &textMessageIds) const override;
    AttachmentSet attachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds) const override;
    QList<EntityPage> paginateAttachmentsByRoomId(qint64 roomId, int pageSize) const override;
    QByteArray attachmentsSummaryChecksum(qint64 roomId, int pageSize) const override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId) const override;
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range) const override;
    qint64 attachmentCount() const override;

signals:
    // The event is a temporary of the emitting method, so a slot must copy what it wants to keep
    // beyond the call.
    void engineEvent(const EngineEvent &event);

private:
    // The checks of a creation that concern the attachment's text message; logs a refusal.
    bool isTextMessageOfAttachmentValid(const Attachment &attachment) const;

    // Not owned here: EngineImpl makes the storage its own child.
    Storage *m_storage;
    Engine *m_engine;
};

} // namespace engine_impl
