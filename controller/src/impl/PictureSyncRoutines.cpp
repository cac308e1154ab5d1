/*
 * Brings the stored user and room pictures in line with the server, first by one checksum over the
 * whole set and, when that differs, by one request per picture. In both routines the checksum
 * answer fills a set of ids, and from then on the routine drives itself: a request takes one id
 * out of the set, and its answer sends the next request before it is stored. The empty set ends
 * the chain with finished, as do the early exits. Users are compared over what the logged-in user
 * may see, rooms over all rooms held locally.
 */
#include "impl/PictureSyncRoutines.h"

#include "ControllerNeeds.h"
#include "Model.h"
#include "Engine.h"
#include "Network.h"
#include "RoomEngine.h"
#include "RoomPictureEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/SyncRoutineNames.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPictureResponse.h"
#include "room_picture/RoomPicturesChecksumRequest.h"
#include "room_picture/RoomPicturesChecksumResponse.h"
#include "user_picture/UserPictureRequest.h"
#include "user_picture/UserPictureResponse.h"
#include "user_picture/UserPicturesChecksumRequest.h"
#include "user_picture/UserPicturesChecksumResponse.h"

#include <QDebug>

namespace controller_impl {

using namespace client_server_protocol;

UserPictureSyncRoutine::UserPictureSyncRoutine(ControllerNeeds *needs, QObject *parent)
    : AbstractSyncRoutine(syncRoutineName(SyncStep::UserPictures), needs, parent)
{
}

void UserPictureSyncRoutine::startAndDeleteWhenFinished()
{
    if (m_needs->model()->myUser().isNull()) {
        qCritical() << "myUser.isNull()";
        emit finished();
        return;
    }
    RequestWatcher *watcher =
        network()->sendSystemTriggeredRequest(UserPicturesChecksumRequest(Request::nextRequestId()));
    expectResponse<UserPicturesChecksumResponse>(watcher, &UserPictureSyncRoutine::handle,
                                                 "UserPicturesChecksumResponse");
}

void UserPictureSyncRoutine::handle(const UserPicturesChecksumResponse &response)
{
    const User myUser = m_needs->model()->myUser();
    if (myUser.isNull()) {
        qCritical() << "m_needs->model()->myUser().isNull()";
        emit finished();
        return;
    }
    FlatSet<qint64> userIds;
    QByteArray serverChecksum;
    // Ids and checksum have to cover the same users, or the comparison below fails for pictures
    // that are up to date. An admin whose answer carries no checksum over all users is therefore
    // compared by mutual rooms, like everyone else.
    if (myUser.isAdmin() && !response.allUserPicturesChecksum().isEmpty()) {
        userIds = engine()->userEngine()->allUsers().userIds();
        serverChecksum = response.allUserPicturesChecksum();
    } else {
        userIds = engine()->userToRoomRelationEngine()->userIdsByMutualRooms(myUser.userId());
        serverChecksum = response.byMutualRoomsUserPicturesChecksum();
    }
    if (userIds.isEmpty()) {
        qCritical() << "Empty usersIds";
        emit finished();
        return;
    }
    // Equal checksums end the step after a single request and answer; one differing picture makes
    // the routine ask for the whole set.
    if (engine()->userPictureEngine()->usersPicturesChecksumByUsersIds(userIds) == serverChecksum) {
        emit finished();
        return;
    }
    m_userIds = userIds;
    // Kept because m_userIds shrinks with each request, while the progress needs the full number.
    m_startCount = userIds.size();
    sendNextUserPictureRequest();
}

void UserPictureSyncRoutine::sendNextUserPictureRequest()
{
    if (m_userIds.isEmpty()) {
        emit finished();
        return;
    }
    const qint64 userId = m_userIds.values().first();
    // Taken out before the request goes, so the set holds just the ids not yet asked for, and the
    // chain ends after one request per user.
    m_userIds.remove(userId);
    // The time of the local copy goes along, which lets the server answer StatusNotModified
    // instead of sending the picture again.
    const qint64 lastModified = engine()->userPictureEngine()->userPictureLastModifiedUtcMillisByUserId(userId);
    RequestWatcher *watcher = network()->sendSystemTriggeredRequest(
        UserPictureRequest(Request::nextRequestId(), userId, lastModified));
    expectResponse<UserPictureResponse>(watcher, &UserPictureSyncRoutine::handle, "UserPictureResponse");
}

void UserPictureSyncRoutine::handle(const UserPictureResponse &response)
{
    // Has to come before the next request takes another id. With 3 users the first request leaves
    // 2 ids, so its answer reports 3 - 2 = 1 of 3; the last answer finds none left and reports 3
    // of 3.
    setProgress(m_startCount - m_userIds.size(), m_startCount);
    // The next request is on its way while this answer is stored.
    sendNextUserPictureRequest();
    // After the last id, finished has gone out by now and this picture is not stored yet, so a
    // slot on that signal must not delete the routine at once.
    switch (response.status()) {
    case UserPictureResponse::StatusNotFound:
        engine()->userPictureEngine()->deleteUserPictureByUserId(response.userId());
        break;
    case UserPictureResponse::StatusNotModified:
        break;
    case UserPictureResponse::CreatedOrUpdated:
        engine()->userPictureEngine()->createOrUpdateUserPicture(response.userPicture());
        break;
    default:
        qCritical() << "Unexpected UserPictureResponse::Status";
        break;
    }
}

RoomPictureSyncRoutine::RoomPictureSyncRoutine(ControllerNeeds *needs, QObject *parent)
    : AbstractSyncRoutine(syncRoutineName(SyncStep::RoomPictures), needs, parent)
{
}

void RoomPictureSyncRoutine::startAndDeleteWhenFinished()
{
    if (m_needs->model()->myUser().isNull()) {
        qCritical() << "myUser.isNull()";
        emit finished();
        return;
    }
    // A server that does not know the request gets none, and the step counts as done with 1 of 1.
    if (!network()->serverInfo().isNetworkMessageTypeSupportedByServer(
            NetworkMessageType::RoomPicturesChecksumRequest)) {
        setProgress(1, 1);
        emit finished();
        return;
    }
    RequestWatcher *watcher =
        network()->sendSystemTriggeredRequest(RoomPicturesChecksumRequest(Request::nextRequestId()));
    expectResponse<RoomPicturesChecksumResponse>(watcher, &RoomPictureSyncRoutine::handle,
                                                 "RoomPicturesChecksumResponse");
}

void RoomPictureSyncRoutine::handle(const RoomPicturesChecksumResponse &response)
{
    if (m_needs->model()->myUser().isNull()) {
        qCritical() << "myUser.isNull()";
        emit finished();
        return;
    }
    const FlatSet<qint64> roomIds = engine()->roomEngine()->allRooms().roomIds();
    if (roomIds.isEmpty()) {
        qCritical() << "Empty rooms set";
        emit finished();
        return;
    }
    if (engine()->roomPictureEngine()->roomPicturesChecksumByRoomIds(roomIds) == response.roomPicturesChecksum()) {
        emit finished();
        return;
    }
    m_roomIds = roomIds;
    m_startCount = roomIds.size();
    sendNextUserPictureRequest();
}

void RoomPictureSyncRoutine::sendNextUserPictureRequest()
{
    if (m_roomIds.isEmpty()) {
        emit finished();
        return;
    }
    // Taken from the end of the set, where the user routine takes from the front.
    const qint64 roomId = m_roomIds.values().last();
    m_roomIds.remove(roomId);
    const qint64 lastModified = engine()->roomPictureEngine()->roomPictureLastModifiedUtcMillisByRoomId(roomId);
    RequestWatcher *watcher = network()->sendSystemTriggeredRequest(
        RoomPictureRequest(Request::nextRequestId(), roomId, lastModified));
    expectResponse<RoomPictureResponse>(watcher, &RoomPictureSyncRoutine::handle, "RoomPictureResponse");
}

void RoomPictureSyncRoutine::handle(const RoomPictureResponse &response)
{
    // Same order as for users: with 2 rooms the answers report 1 of 2 and then 2 of 2.
    setProgress(m_startCount - m_roomIds.size(), m_startCount);
    sendNextUserPictureRequest();
    switch (response.status()) {
    case RoomPictureResponse::StatusNotFound:
        engine()->roomPictureEngine()->deleteRoomPictureByRoomId(response.roomId());
        break;
    case RoomPictureResponse::StatusNotModified:
        break;
    case RoomPictureResponse::CreatedOrUpdated:
        engine()->roomPictureEngine()->createOrUpdateRoomPicture(response.roomPicture());
        break;
    default:
        qCritical() << "Unexpected UserPictureResponse::Status";
        break;
    }
}

} // namespace controller_impl
