#pragma once

#include "Network.h"
#include "core/NetworkMessageType.h"
#include "core/Request.h"
#include "impl/EntitySyncRoutine.h"
#include "impl/SyncRoutineNames.h"

namespace controller_impl {

// The entity sync routine of one kind, from the kind's messages and store operations:
//   Kind::SummaryChecksumsRequest/Response, PagesRequest/Response,
//   IdToLastModifiedRequest/Response, EntitiesRequest/Response: the four exchanges;
//   Kind::step and Kind::synchronizedLogText; Kind::progressFollowsRooms (false: the
//   progress stays at 0 until the routine finishes);
//   static functions over the engine: localRoomChecksum, localPages, deleteRange,
//   localMap, deleteEntity, and store (the entities of a response, with its log line);
//   static functions over the responses: pages, requestedRange, idToLastModifiedMap.
// Instantiated explicitly in the kind's source file, where the message classes are complete.
template <typename Kind>
class EntitySyncRoutineFor : public EntitySyncRoutine
{
public:
    EntitySyncRoutineFor(ControllerNeeds *needs, QObject *parent)
        : EntitySyncRoutine(syncRoutineName(Kind::step), needs, parent)
    {
    }

protected:
    RequestWatcher *sendSummaryChecksumsRequest() override
    {
        return send<typename Kind::SummaryChecksumsResponse>(
            typename Kind::SummaryChecksumsRequest(client_server_protocol::Request::nextRequestId(), PageSize));
    }
    QByteArray localRoomChecksum(qint64 roomId) const override
    {
        return Kind::localRoomChecksum(engine(), roomId, PageSize);
    }
    void setRoomProgress(qint64 roomCount, qint64 roomTotal) override
    {
        setProgress(Kind::progressFollowsRooms ? roomCount : 0, roomTotal);
    }
    const char *synchronizedLogText() const override { return Kind::synchronizedLogText; }
    RequestWatcher *sendPagesRequest(qint64 roomId) override
    {
        return send<typename Kind::PagesResponse>(
            typename Kind::PagesRequest(client_server_protocol::Request::nextRequestId(), roomId, PageSize));
    }
    EntityPageList localPages(qint64 roomId) const override { return Kind::localPages(engine(), roomId, PageSize); }
    void deleteRange(qint64 roomId, const EntityIdRange &range) override
    {
        Kind::deleteRange(engine(), roomId, range);
    }
    RequestWatcher *sendIdToLastModifiedRequest(qint64 roomId, const EntityIdRange &range) override
    {
        return send<typename Kind::IdToLastModifiedResponse>(
            typename Kind::IdToLastModifiedRequest(client_server_protocol::Request::nextRequestId(), roomId, range));
    }
    EntityIdToLastModifiedMap localMap(qint64 roomId, const EntityIdRange &range) const override
    {
        return Kind::localMap(engine(), roomId, range);
    }
    void deleteEntity(qint64 entityId) override { Kind::deleteEntity(engine(), entityId); }
    RequestWatcher *sendEntitiesRequest(const FlatSet<qint64> &entityIds) override
    {
        return send<typename Kind::EntitiesResponse>(
            typename Kind::EntitiesRequest(client_server_protocol::Request::nextRequestId(), entityIds));
    }

private:
    template <typename ResponseType, typename RequestType>
    RequestWatcher *send(const RequestType &request)
    {
        RequestWatcher *watcher = network()->sendSystemTriggeredRequest(request);
        expectResponse<ResponseType>(watcher, &EntitySyncRoutineFor::handle,
                                     client_server_protocol::NetworkMessageType::row(ResponseType::kType)->name.data());
        return watcher;
    }

    void handle(const typename Kind::SummaryChecksumsResponse &response)
    {
        onSummaryChecksums(response.roomIdToChecksumMap());
    }
    void handle(const typename Kind::PagesResponse &response)
    {
        onPages(response.roomId(), Kind::pages(response));
    }
    void handle(const typename Kind::IdToLastModifiedResponse &response)
    {
        onIdToLastModifiedMap(response.roomId(), Kind::requestedRange(response), Kind::idToLastModifiedMap(response));
    }
    void handle(const typename Kind::EntitiesResponse &response)
    {
        Kind::store(engine(), response);
        startNextSyncCycle();
    }
};

} // namespace controller_impl
