/*
 * Brings local users, rooms and memberships in line with the server by repeated passes. A pass
 * sends the checksum of the local chart; a null chart in the answer ends the routine, otherwise
 * the differences are worked on in a fixed order: deletions, then users, then rooms, then
 * relations. UserFetcher and RoomFetcher each take a set of ids, request it batch by batch and
 * store the answers. They report back through finished(), which starts another pass, or
 * answerLost().
 */
#include "impl/UsersAndRoomsSyncRoutine.h"

#include "ControllerNeeds.h"
#include "Model.h"
#include "Engine.h"
#include "EngineError.h"
#include "Network.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "UsersToRoomsChartBuilder.h"
#include "impl/NextTick.h"
#include "impl/SyncRoutineNames.h"
#include "impl/UsersToRoomsChartDiff.h"
#include "prime/RandomUtil.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/RoomsByRoomIdsResponse.h"
#include "time_util/GreenTimer.h"
#include "user/UsersByUserIdsRequest.h"
#include "user/UsersByUserIdsResponse.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

#include <QDebug>
#include <QTimer>

namespace controller_impl {

using namespace client_server_protocol;

namespace {

// Moves up to count ids out of the set and returns them. For {1, 2, 3, 4, 5} and a count of 2 it
// returns {1, 2} and leaves {3, 4, 5}; a set smaller than count is returned whole and left empty,
// since mid() clips at the end.
FlatSet<qint64> takeFirst(FlatSet<qint64> *ids, int count)
{
    // The batch must be copied out before the next line overwrites the set.
    QList<qint64> batch = ids->values().mid(0, count);
    *ids = FlatSet<qint64>(ids->values().mid(count));
    return FlatSet<qint64>(batch);
}

} // namespace

UsersAndRoomsSyncRoutine::UsersAndRoomsSyncRoutine(ControllerNeeds *needs, QObject *parent)
    : AbstractSyncRoutine(syncRoutineName(SyncStep::UsersAndRooms), needs, parent)
{
}

void UsersAndRoomsSyncRoutine::startAndDeleteWhenFinished()
{
    startNextSyncCycle();
}

void UsersAndRoomsSyncRoutine::restartPass()
{
    // Fetchers cut short go, and with them the answers they still wait for.
    qDeleteAll(findChildren<UserFetcher *>(Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<RoomFetcher *>(Qt::FindDirectChildrenOnly));
    // The new pass may see the same two checksums as the one cut short; with the old key kept,
    // handle() would take that for no progress and finish.
    m_lastPassKey.clear();
    startNextSyncCycle();
}

template <typename Fetcher>
void UsersAndRoomsSyncRoutine::startFetcher(Fetcher *fetcher, const char *expectedName)
{
    // The connections come before the start because a fetcher with no ids emits finished() from
    // within its first call.
    connect(fetcher, &Fetcher::finished, this, &UsersAndRoomsSyncRoutine::startNextSyncCycle);
    connect(fetcher, &Fetcher::answerLost, this, [this, expectedName] { onAnswerLost(expectedName); });
    fetcher->startAndDeleteWhenFinished();
}

void UsersAndRoomsSyncRoutine::startNextSyncCycle()
{
    // Without a known own user there is no chart to build, so the checksum stays empty. handle()
    // therefore takes the user id from the server's chart and not from the model.
    QByteArray checksum;
    if (!m_needs->model()->myUser().isNull())
        checksum = UsersToRoomsChartBuilder(m_needs->model()->myUserId(), engine()).buildSlaveChart().checksum();
    RequestWatcher *watcher =
        network()->sendSystemTriggeredRequest(UsersToRoomsChartRequest(Request::nextRequestId(), checksum));
    expectResponse(watcher, &UsersAndRoomsSyncRoutine::handle, "UsersToRoomsChartResponse");
}

void UsersAndRoomsSyncRoutine::handle(const UsersToRoomsChartResponse &response)
{
    const UsersToRoomsChart &serverChart = response.chart();
    if (serverChart.isNull()) {
        emit finished();
        return;
    }
    const UsersToRoomsChart localChart
        = UsersToRoomsChartBuilder(serverChart.targetUserId(), engine()).buildSlaveChart();
    const QByteArray passKey = localChart.checksum() + serverChart.checksum();
    // Without this stop, a difference that the local store does not take up would be fetched over
    // and over.
    if (passKey == m_lastPassKey) {
        logNoProgress(QStringLiteral("the local users and rooms did not change in the last pass"));
        emit finished();
        return;
    }
    m_lastPassKey = passKey;

    const UsersToRoomsChartDiff diff(serverChart, localChart);
    qDebug().noquote() << diff.toString();

    // Deleting first also frees the names of removed users before new users are stored.
    if (!diff.m_usersToDelete.isEmpty() || !diff.m_roomsToDelete.isEmpty()) {
        for (qint64 userId : diff.m_usersToDelete)
            engine()->userEngine()->deleteUserByUserId(userId);
        for (qint64 roomId : diff.m_roomsToDelete)
            engine()->roomEngine()->deleteRoomByRoomId(roomId);
        // The zero timer lets handle() return before the next pass starts, and the context object
        // cancels the call if the routine is destroyed in between.
        QTimer::singleShot(0, this, &UsersAndRoomsSyncRoutine::startNextSyncCycle);
        return;
    }

    // Ids to create and to update are fetched together, because createOrUpdateUser() looks up
    // which of the two applies.
    const FlatSet<qint64> users = FlatSet<qint64>(diff.m_usersToCreate).unite(diff.m_usersToUpdate);
    if (!users.isEmpty()) {
        startFetcher(new UserFetcher(users, m_needs, this), "UsersByUserIdsResponse");
        return;
    }

    // Reached only in a pass with no users left to fetch, so the memberships stored along with a
    // new room can refer to users that exist locally.
    const FlatSet<qint64> rooms = FlatSet<qint64>(diff.m_roomsToCreate).unite(diff.m_roomsToUpdate);
    if (!rooms.isEmpty()) {
        startFetcher(new RoomFetcher(rooms, m_needs, this), "RoomsByRoomIdsResponse");
        return;
    }

    UserToRoomRelationEngine *relations = engine()->userToRoomRelationEngine();
    // At this point no user or room of the server's chart is missing locally, so new relations
    // have both ends to refer to.
    for (const UserToRoomRelation &relation : diff.m_userToRoomRelationsToCreate.list())
        relations->createUserToRoomRelation(relation);
    for (const UserToRoomRelation &relation : diff.m_userToRoomRelationsToUpdate.list())
        relations->updateUserToRoomRelation(relation);
    for (const UserToRoomRelation &relation : diff.m_userToRoomRelationsToDelete.list())
        relations->deleteUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId());
    emit finished();
}

UserFetcher::UserFetcher(const FlatSet<qint64> &userIds, ControllerNeeds *needs, QObject *parent)
    : QObject(parent)
    , m_userIds(userIds)
    , m_needs(needs)
{
}

void UserFetcher::startAndDeleteWhenFinished()
{
    doNextRequest();
}

void UserFetcher::doNextRequest()
{
    // The set shrinks with each batch, so empty means that every id has been requested; an id the
    // server left out is not asked for again here. The fetcher deletes itself only on this path.
    // After answerLost() it stays a child of the routine until restartPass() or the routine's own
    // end removes it.
    if (m_userIds.isEmpty()) {
        emit finished();
        deleteLater();
        return;
    }
    const FlatSet<qint64> batch = takeFirst(&m_userIds, AbstractSyncRoutine::PageSize);
    RequestWatcher *watcher =
        m_needs->network()->sendSystemTriggeredRequest(UsersByUserIdsRequest(Request::nextRequestId(), batch));
    RequestWatcher::follow(
        watcher, this, [this](const Response &response) { onResponse(response); },
        [this] { emit answerLost(); });
}

void UserFetcher::onResponse(const Response &response)
{
    // The static_cast below checks nothing, so a wrong type has to stop here. Reporting it as a
    // lost answer tells the routine, which would otherwise wait for finished() in vain.
    if (response.type() != NetworkMessageType::UsersByUserIdsResponse) {
        qCritical().noquote() << "Unexpected response type:" << ('"' + response.toString() + '"');
        emit answerLost();
        return;
    }
    for (const User &user : static_cast<const UsersByUserIdsResponse &>(response).users().list())
        createOrUpdateUser(user);
    callOnNextTick(this, &UserFetcher::doNextRequest);
}

void UserFetcher::createOrUpdateUser(const User &incoming)
{
    // Only my own password hash is kept; other users' hashes are not the client's business.
    const User user = incoming.userId() == m_needs->model()->myUserId()
        ? incoming
        : User(incoming.userId(), incoming.userName(), QString(), incoming.status(), incoming.isAdmin(),
               incoming.properties(), incoming.createdUtcMillis(), incoming.lastModifiedUtcMillis());
    UserEngine *users = m_needs->model()->engine()->userEngine();
    // A name can still be held by another stored user, as when two users swap names. Locally 1 is
    // "ann" and 2 is "bob", on the server the reverse: storing 1 as "bob" first gives 2 a random
    // name, and 2 becomes "ann" when its own record is stored.
    const User nameHolder = users->findUserByUserName(user.userName());
    if (!nameHolder.isNull() && nameHolder.userId() != user.userId())
        setTemporaryRandomUsername(nameHolder.userId());
    if (users->findUserByUserId(user.userId()).isNull())
        users->createUser(user);
    else
        users->updateUser(user);
}

void UserFetcher::setTemporaryRandomUsername(qint64 userId)
{
    UserEngine *users = m_needs->model()->engine()->userEngine();
    const User user = users->findUserByUserId(userId);
    if (user.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userId);
        return;
    }
    // Sixteen random bytes give 32 hex digits, which makes a clash with a name in use very
    // unlikely.
    const QString randomName = QString::fromLatin1(RandomUtil::randomByteArray(16).toHex());
    // The last-modified time is kept, so a user that differed from the server's chart still
    // differs and is fetched again if this run breaks off.
    users->updateUser(User(user.userId(), randomName, user.passwordHash(), user.status(), user.isAdmin(),
                           user.properties(), user.createdUtcMillis(), user.lastModifiedUtcMillis()));
}

RoomFetcher::RoomFetcher(const FlatSet<qint64> &roomIds, ControllerNeeds *needs, QObject *parent)
    : QObject(parent)
    , m_roomIds(roomIds)
    , m_needs(needs)
{
}

void RoomFetcher::startAndDeleteWhenFinished()
{
    doNextRequest();
}

void RoomFetcher::doNextRequest()
{
    if (m_roomIds.isEmpty()) {
        emit finished();
        deleteLater();
        return;
    }
    // One batch is under way at a time: the next is taken only after the previous answer has been
    // stored.
    const FlatSet<qint64> batch = takeFirst(&m_roomIds, AbstractSyncRoutine::PageSize);
    RequestWatcher *watcher =
        m_needs->network()->sendSystemTriggeredRequest(RoomsByRoomIdsRequest(Request::nextRequestId(), batch));
    RequestWatcher::follow(
        watcher, this, [this](const Response &response) { onResponse(response); },
        [this] { emit answerLost(); });
}

void RoomFetcher::onResponse(const Response &response)
{
    if (response.type() != NetworkMessageType::RoomsByRoomIdsResponse) {
        qCritical().noquote() << "Unexpected response type:" << ('"' + response.toString() + '"');
        emit answerLost();
        return;
    }
    const auto &roomsResponse = static_cast<const RoomsByRoomIdsResponse &>(response);
    // The response holds the relations of the whole batch, so each room is given just its own.
    for (const Room &room : roomsResponse.rooms().list())
        createOrUpdateRoom(room, roomsResponse.userToRoomRelations().selectByRoomId(room.roomId()));
    callOnNextTick(this, &RoomFetcher::doNextRequest);
}

// For a room already stored, the relations passed in are not used; a later pass finds their
// differences in the chart.
void RoomFetcher::createOrUpdateRoom(const Room &room, const UserToRoomRelationSet &userToRoomRelations)
{
    RoomEngine *rooms = m_needs->model()->engine()->roomEngine();
    if (rooms->findRoomByRoomId(room.roomId()).isNull())
        rooms->createRoom(room, userToRoomRelations);
    else
        rooms->updateRoom(room);
}

} // namespace controller_impl
