/*
 * Manages user records on top of the DAOs and announces each successful create, update and delete
 * as an engine event. Lookups go straight to storage and yield a null User when nothing matches,
 * which the write methods use as their existence check. Deleting a user is the long path: it
 * collects the people to notify, removes dependent data step by step, and removes the user row
 * last. On the server an update to the DeletionInProgress status starts that path after a delay.
 */
#include "impl/UserEngineImpl.h"

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "RoomEngine.h"
#include "Storage.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserPictureEngine.h"
#include "UserSessionSnapshotDao.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace engine_impl {

UserEngineImpl::UserEngineImpl(Storage *storage, Engine *engine)
    : UserEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

qint64 UserEngineImpl::nextUserId()
{
    return m_storage->userDao()->nextUserId();
}

// The DAO call inserts or replaces, so the lookup first is what stops a create from overwriting a
// user with the same id.
void UserEngineImpl::createUser(const User &user)
{
    if (!findUserByUserId(user.userId()).isNull()) {
        qCritical().noquote() << "User already exists with userId=" + QString::number(user.userId());
        return;
    }
    m_storage->userDao()->insertOrReplaceUser(user);
    emit engineEvent(UserCreatedEngineEvent(user.userId()));
}

void UserEngineImpl::updateUser(const User &user)
{
    // Read before the write, since the update event carries both the new and the old user.
    const User oldUser = findUserByUserId(user.userId());
    if (oldUser.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(user.userId());
        return;
    }
    m_storage->userDao()->insertOrReplaceUser(user);
    emit engineEvent(UserUpdatedEngineEvent(user, oldUser));

    // Only the server turns this status into a real deletion. The timer is bound to this object,
    // so it does not fire once the engine is gone. Only the id is captured, as deleteUserByUserId
    // reads the user again: two such updates within the 1000 ms start two timers, and the second
    // finds no user and just logs.
    if (m_engine->isServerSide() && user.status() == UserStatus::DeletionInProgress) {
        const qint64 userId = user.userId();
        QTimer::singleShot(1000, this, [this, userId] { deleteUserByUserId(userId); });
    }
}

// Goes through the snapshots of all users and picks the matching ones, so the cost grows with the
// total number of sessions.
void UserEngineImpl::deleteUserSessionSnapshotsByUserId(qint64 userId)
{
    UserSessionSnapshotDao *dao = m_storage->userSessionSnapshotDao();
    for (const UserSessionSnapshot &snapshot : dao->allUserSessionSnapshots()) {
        if (snapshot.userId() == userId)
            dao->deleteUserSessionSnapshotByUserSessionId(snapshot.userSessionId());
    }
}

// The order of the steps matters: what the event needs is read first, dependent data goes next,
// and the user row goes last. Message and attachment rows are removed through their DAOs, while
// rooms, relations, pictures and tasks go through their engines.
void UserEngineImpl::deleteUserByUserId(qint64 userId)
{
    const User user = findUserByUserId(userId);
    if (user.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userId);
        return;
    }
    qDebug().noquote() << "Starting to delete a user:" << user.toString();

    // Has to be collected now: it depends on the rooms shared with others, and the user's
    // relations are deleted further down.
    const FlatSet<qint64> usersToNotify = usersToNotifyAboutUserEvent(userId);
    // Needed for the task deletions and for the final event, so it is read before the attachment
    // rows disappear.
    const FlatSet<qint64> attachmentIds = m_storage->attachmentDao()->attachmentIdsByUserId(userId);
    // The snapshots reference the user row: they go first so that the cascade can end.
    deleteUserSessionSnapshotsByUserId(userId);
    m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTasksByAttachmentIds(attachmentIds);
    m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTasksByAttachmentIds(attachmentIds);
    m_storage->attachmentDao()->deleteAttachmentsByUserId(userId);
    m_storage->textMessageDao()->deleteTextMessagesByUserId(userId);
    // Looked up while the user's relations still exist; they are deleted right after these rooms.
    const FlatSet<qint64> privateRoomIds = m_engine->roomEngine()->roomIdsByUserIdAndRoomType(userId,
                                                                                              RoomType::Private);
    for (const qint64 roomId : privateRoomIds)
        m_engine->roomEngine()->deleteRoomByRoomId(roomId);
    m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationsByUserId(userId);
    // Goes through the picture engine and not its DAO so that the cached thumbnail is dropped too.
    m_engine->userPictureEngine()->deleteUserPictureByUserId(userId);
    m_storage->userDao()->deleteUserByUserId(userId);

    // The row is read back to confirm the deletion. If it is still there, the failure is logged
    // and no deleted event goes out, although the dependent data has already been processed.
    if (!m_storage->userDao()->findUserByUserId(userId).isNull()) {
        qCritical().noquote() << "Cannot delete user:" << user.toString();
        return;
    }
    qDebug().noquote() << "User deleted successfully:" << user.toString();
    emit engineEvent(UserDeletedEngineEvent(userId, attachmentIds, usersToNotify));
}

UserSet UserEngineImpl::allUsers() const
{
    return m_storage->userDao()->selectAllUsers();
}

User UserEngineImpl::findUserByUserId(qint64 userId) const
{
    return m_storage->userDao()->findUserByUserId(userId);
}

User UserEngineImpl::findUserByUserName(const QString &userName) const
{
    return m_storage->userDao()->findUserByUserName(userName);
}

// Compares trimmed, lower-case forms of both addresses, so case and outer spaces do not matter. It
// scans all users and returns the first match.
User UserEngineImpl::findUserByEmailAddress(const QString &emailAddress) const
{
    const QString searched = emailAddress.trimmed().toLower();
    // A user without an address must not be found by a blank one.
    if (searched.isEmpty())
        return User();
    for (const User &user : m_storage->userDao()->selectAllUsers()) {
        if (user.properties().emailAddress().trimmed().toLower() == searched)
            return user;
    }
    return User();
}

// Loads all users and filters them in memory, so even a small id set costs a full read.
UserSet UserEngineImpl::usersByUserIds(const FlatSet<qint64> &userIds) const
{
    return m_storage->userDao()->selectAllUsers().usersByUserIds(userIds);
}

UserSet UserEngineImpl::usersByRoomId(qint64 roomId) const
{
    return usersByUserIds(userIdsByRoomId(roomId));
}

FlatSet<qint64> UserEngineImpl::userIdsByRoomId(qint64 roomId) const
{
    return m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
}

// Joins administrators with the users who share a room with this one. As a set union it lists
// nobody twice: administrators {1, 2} and room mates {2, 7} give {1, 2, 7}.
FlatSet<qint64> UserEngineImpl::usersToNotifyAboutUserEvent(qint64 userId) const
{
    FlatSet<qint64> result = m_storage->userDao()->selectUsersByAdminRole(true).userIds();
    result.unite(m_storage->userToRoomRelationDao()->userIdsByMutualRooms(userId));
    return result;
}

} // namespace engine_impl
