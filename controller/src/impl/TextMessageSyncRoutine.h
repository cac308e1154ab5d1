#pragma once

#include "impl/EntitySyncRoutine.h"

namespace client_server_protocol {
class TextMessageSummaryChecksumsResponse;
class TextMessagePagesResponse;
class TextMessageIdToLastModifiedResponse;
class TextMessagesResponse;
} // namespace client_server_protocol

namespace controller_impl {

// Step 5: the text messages of every room as on the server.
class TextMessageSyncRoutine : public EntitySyncRoutine
{
    Q_OBJECT

public:
    TextMessageSyncRoutine(ControllerNeeds *needs, QObject *parent);

protected:
    RequestWatcher *sendSummaryChecksumsRequest() override;
    QByteArray localRoomChecksum(qint64 roomId) const override;
    void setRoomProgress(qint64 roomCount, qint64 roomTotal) override;
    const char *synchronizedLogText() const override { return "TextMessage-s synchronized."; }
    RequestWatcher *sendPagesRequest(qint64 roomId) override;
    EntityPageList localPages(qint64 roomId) const override;
    void deleteRange(qint64 roomId, const EntityIdRange &range) override;
    RequestWatcher *sendIdToLastModifiedRequest(qint64 roomId, const EntityIdRange &range) override;
    EntityIdToLastModifiedMap localMap(qint64 roomId, const EntityIdRange &range) const override;
    void deleteEntity(qint64 entityId) override;
    RequestWatcher *sendEntitiesRequest(const FlatSet<qint64> &entityIds) override;

private:
    void handle(const client_server_protocol::TextMessageSummaryChecksumsResponse &response);
    void handle(const client_server_protocol::TextMessagePagesResponse &response);
    void handle(const client_server_protocol::TextMessageIdToLastModifiedResponse &response);
    void handle(const client_server_protocol::TextMessagesResponse &response);
};

} // namespace controller_impl
