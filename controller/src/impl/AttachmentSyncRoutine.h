#pragma once

#include "impl/EntitySyncRoutine.h"

namespace client_server_protocol {
class AttachmentSummaryChecksumsResponse;
class AttachmentPagesResponse;
class AttachmentIdToLastModifiedResponse;
class AttachmentsResponse;
} // namespace client_server_protocol

namespace controller_impl {

// Step 6: the attachments of every room as on the server.
class AttachmentSyncRoutine : public EntitySyncRoutine
{
    Q_OBJECT

public:
    AttachmentSyncRoutine(ControllerNeeds *needs, QObject *parent);

protected:
    RequestWatcher *sendSummaryChecksumsRequest() override;
    QByteArray localRoomChecksum(qint64 roomId) const override;
    void setRoomProgress(qint64 roomCount, qint64 roomTotal) override;
    const char *synchronizedLogText() const override { return "Attachment-s synchronized."; }
    RequestWatcher *sendPagesRequest(qint64 roomId) override;
    EntityPageList localPages(qint64 roomId) const override;
    void deleteRange(qint64 roomId, const EntityIdRange &range) override;
    RequestWatcher *sendIdToLastModifiedRequest(qint64 roomId, const EntityIdRange &range) override;
    EntityIdToLastModifiedMap localMap(qint64 roomId, const EntityIdRange &range) const override;
    void deleteEntity(qint64 entityId) override;
    RequestWatcher *sendEntitiesRequest(const FlatSet<qint64> &entityIds) override;

private:
    void handle(const client_server_protocol::AttachmentSummaryChecksumsResponse &response);
    void handle(const client_server_protocol::AttachmentPagesResponse &response);
    void handle(const client_server_protocol::AttachmentIdToLastModifiedResponse &response);
    void handle(const client_server_protocol::AttachmentsResponse &response);
};

} // namespace controller_impl
