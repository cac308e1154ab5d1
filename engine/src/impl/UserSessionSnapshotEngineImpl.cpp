/*
 * Keeps the stored user session snapshots through the DAOs that Storage hands out, holding no
 * snapshots itself. Both writing paths delete first and then insert only if the snapshot's user is
 * stored, so a snapshot of an unknown user is dropped without an error.
 */
#include "impl/UserSessionSnapshotEngineImpl.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "Storage.h"
#include "UserDao.h"
#include "UserSessionSnapshotDao.h"

namespace engine_impl {

UserSessionSnapshotEngineImpl::UserSessionSnapshotEngineImpl(Storage *storage, Engine *engine)
    : UserSessionSnapshotEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

// Empties the store, so a second call in a row returns an empty list.
QList<UserSessionSnapshot> UserSessionSnapshotEngineImpl::takeAllUserSessionSnapshots()
{
    UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
    // Must be read before the deletion, as this list is then the only copy.
    const QList<UserSessionSnapshot> snapshots = dao->allUserSessionSnapshots();
    dao->deleteAllUserSessionSnapshots();
    return snapshots;
}

void UserSessionSnapshotEngineImpl::syncUserSessionSnapshots(const QList<UserSessionSnapshot> &snapshots)
{
    UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
    // The given list replaces everything stored; an empty list just clears the store.
    dao->deleteAllUserSessionSnapshots();
    for (const UserSessionSnapshot &snapshot : snapshots) {
        if (m_storage->userDao()->selectAllUsers().userIds().contains(snapshot.userId()))
            dao->insertUserSessionSnapshot(snapshot);
    }
}

void UserSessionSnapshotEngineImpl::setUserSessionSnapshot(const UserSessionSnapshot &snapshot)
{
    UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
    // Runs before the user check, so a snapshot with an unknown user still removes the one stored
    // under the same session id.
    dao->deleteUserSessionSnapshotByUserSessionId(snapshot.userSessionId());
    if (m_storage->userDao()->findUserByUserId(snapshot.userId()).isNull())
        return;
    dao->insertUserSessionSnapshot(snapshot);
}

void UserSessionSnapshotEngineImpl::deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId)
{
    m_storage->userSessionSnapshotDao()->deleteUserSessionSnapshotByUserSessionId(userSessionId);
}

} // namespace engine_impl
