/*
 * Declares the engine part for memberships, each tying one user to one room. Relations can be read
 * and deleted from either side, by user or by room, or singly by the pair of ids. Storage and
 * Engine are kept as plain pointers.
 */
#pragma once

#include "UserToRoomRelationEngine.h"

// Forward declarations suffice because only pointers and references to these types are used here.
class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

class UserToRoomRelationEngineImpl : public UserToRoomRelationEngine
{
    Q_OBJECT

public:
    UserToRoomRelationEngineImpl(Storage *storage, Engine *engine);

    void createUserToRoomRelation(const UserToRoomRelation &relation) override;
    void updateUserToRoomRelation(const UserToRoomRelation &relation) override;
    void deleteUserToRoomRelationsByUserId(qint64 userId) override;
    void deleteUserToRoomRelationsByRoomId(qint64 roomId) override;
    // Both ids are qint64, so swapped arguments compile unnoticed; the user id comes first.
    void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    FlatSet<qint64> roomIdsByUserId(qint64 userId) const override;
    FlatSet<qint64> userIdsByRoomId(qint64 roomId) const override;
    FlatSet<qint64> userIdsByMutualRooms(qint64 userId) const override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const override;
    // Takes a set of rooms in one call, unlike userToRoomRelationsByRoomId.
    UserToRoomRelationSet userToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) const override;
    UserToRoomRelationSet userToRoomRelationsByUserId(qint64 userId) const override;
    UserToRoomRelationSet userToRoomRelationsByRoomId(qint64 roomId) const override;
    FlatSet<qint64> moderatorUserIdsByRoomId(qint64 roomId) const override;
    UserToRoomRelationSet allUserToRoomRelations() const override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    Engine *m_engine;
};

} // namespace engine_impl
