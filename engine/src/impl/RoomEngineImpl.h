/*
 * Declares the storage-backed room engine, whose changes become known through engineEvent and not
 * through return values. The queries by user, by type and by membership form a chain that starts
 * at roomsByUserId, so a change there reaches all of them.
 */
#pragma once

#include "RoomEngine.h"

class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

class RoomEngineImpl : public RoomEngine
{
    Q_OBJECT

public:
    RoomEngineImpl(Storage *storage, Engine *engine);

    qint64 nextRoomId() override;
    void createRoom(const Room &room, const UserToRoomRelationSet &userToRoomRelations) override;
    void createPrivateRoom(qint64 firstUserId, qint64 secondUserId) override;
    void updateRoom(const Room &room) override;
    void deleteRoomByRoomId(qint64 roomId) override;
    void clearChatHistory(qint64 roomId, const TimeRange &timeRange) override;
    Room findRoomByRoomId(qint64 roomId) const override;
    Room findPrivateRoomByUserIds(qint64 firstUserId, qint64 secondUserId) const override;
    RoomSet roomsByRoomIds(const FlatSet<qint64> &roomIds) const override;
    RoomSet roomsByUserId(qint64 userId) const override;
    RoomSet roomsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) const override;
    FlatSet<qint64> roomIdsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) const override;
    RoomSet allRooms() const override;
    bool isUserInRoom(qint64 userId, qint64 roomId) const override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    // Plain pointers that this class uses but never deletes, so both objects must stay alive as
    // long as it is in use.
    Storage *m_storage;
    Engine *m_engine;
};

} // namespace engine_impl
