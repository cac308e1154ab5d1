/*
 * Manages which users belong to which rooms and announces each change as an engine event. Single
 * writes first look up the pair of user id and room id, which identifies a relation, and refuse
 * with a log line when its state does not fit. Deletions collect the users to notify before
 * removing anything, because that audience is derived from the relations themselves. The remaining
 * methods are reads that pass through to the DAO or reduce its result to ids.
 */
#include "impl/UserToRoomRelationEngineImpl.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "Storage.h"
#include "UserToRoomRelationDao.h"

#include <QDebug>

namespace engine_impl {

UserToRoomRelationEngineImpl::UserToRoomRelationEngineImpl(Storage *storage, Engine *engine)
    : UserToRoomRelationEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

// The DAO call would replace an existing relation, properties included, so a pair that is already
// stored is refused here.
void UserToRoomRelationEngineImpl::createUserToRoomRelation(const UserToRoomRelation &relation)
{
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    if (!dao->findUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId()).isNull()) {
        qCritical().noquote() << "UserToRoomRelation already exists";
        return;
    }
    dao->insertOrReplaceUserToRoomRelation(relation);
    emit engineEvent(UserToRoomRelationCreatedEngineEvent(relation.userId(), relation.roomId()));
}

// The mirror image of create: without this check an update for an unknown pair would silently add
// the user to the room.
void UserToRoomRelationEngineImpl::updateUserToRoomRelation(const UserToRoomRelation &relation)
{
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    if (dao->findUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId()).isNull()) {
        qCritical().noquote() << EngineError::msgUserToRoomRelationNotFound(relation.userId(), relation.roomId());
        return;
    }
    dao->insertOrReplaceUserToRoomRelation(relation);
    emit engineEvent(UserToRoomRelationUpdatedEngineEvent(relation.userId(), relation.roomId()));
}

// A missing relation is logged and causes no event, unlike the bulk deletions below, which simply
// do nothing when there is nothing to delete.
void UserToRoomRelationEngineImpl::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    if (dao->findUserToRoomRelationByUserIdAndRoomId(userId, roomId).isNull()) {
        qCritical().noquote() << EngineError::msgUserToRoomRelationNotFound(userId, roomId);
        return;
    }
    // Read before the deletion so that the removed user is still included: taking user 2 out of a
    // room with users 1, 2 and 3 notifies all three.
    const FlatSet<qint64> usersToNotify = userIdsByRoomId(roomId);
    dao->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    emit engineEvent(UserToRoomRelationDeletedEngineEvent(userId, roomId, usersToNotify));
}

// Removes the user from all rooms, with one event per relation. UserEngineImpl calls this while
// deleting a user, before the user row goes.
void UserToRoomRelationEngineImpl::deleteUserToRoomRelationsByUserId(qint64 userId)
{
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    // Computed once, before the first deletion, since the shared rooms shrink with each step. Each
    // event therefore carries the same audience, even for a room that some of those users are not
    // in: if user 1 shares room 10 with user 2 and room 20 with user 3, both events carry the same
    // set.
    const FlatSet<qint64> usersToNotify = userIdsByMutualRooms(userId);
    const UserToRoomRelationSet relations = dao->selectUserToRoomRelationsByUserId(userId);
    for (const UserToRoomRelation &relation : relations) {
        dao->deleteUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId());
        emit engineEvent(UserToRoomRelationDeletedEngineEvent(relation.userId(), relation.roomId(), usersToNotify));
    }
}

// Empties a room, with one event per member removed.
void UserToRoomRelationEngineImpl::deleteUserToRoomRelationsByRoomId(qint64 roomId)
{
    UserToRoomRelationDao *dao = m_storage->userToRoomRelationDao();
    const UserToRoomRelationSet relations = dao->selectUserToRoomRelationsByRoomId(roomId);
    // Taken from the relations already loaded, so each event reaches the full former membership,
    // including members whose relation is gone by then.
    const FlatSet<qint64> usersToNotify = relations.userIds();
    for (const UserToRoomRelation &relation : relations) {
        dao->deleteUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId());
        emit engineEvent(UserToRoomRelationDeletedEngineEvent(relation.userId(), relation.roomId(), usersToNotify));
    }
}

FlatSet<qint64> UserToRoomRelationEngineImpl::roomIdsByUserId(qint64 userId) const
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId).roomIds();
}

FlatSet<qint64> UserToRoomRelationEngineImpl::userIdsByRoomId(qint64 roomId) const
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
}

FlatSet<qint64> UserToRoomRelationEngineImpl::userIdsByMutualRooms(qint64 userId) const
{
    return m_storage->userToRoomRelationDao()->userIdsByMutualRooms(userId);
}

UserToRoomRelation UserToRoomRelationEngineImpl::findUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                                        qint64 roomId) const
{
    return m_storage->userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::userToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) const
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomIds(roomIds);
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::userToRoomRelationsByUserId(qint64 userId) const
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId);
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::userToRoomRelationsByRoomId(qint64 roomId) const
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId);
}

// Moderator status is a property of the relation and not of the user, so the same user can
// moderate one room and be a plain member of another. The room's relations are loaded and filtered
// here; a room without moderators gives an empty set.
FlatSet<qint64> UserToRoomRelationEngineImpl::moderatorUserIdsByRoomId(qint64 roomId) const
{
    FlatSet<qint64> result;
    for (const UserToRoomRelation &relation : userToRoomRelationsByRoomId(roomId)) {
        if (relation.properties().isModerator())
            result.insert(relation.userId());
    }
    return result;
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::allUserToRoomRelations() const
{
    return m_storage->userToRoomRelationDao()->selectAllUserToRoomRelations();
}

} // namespace engine_impl
