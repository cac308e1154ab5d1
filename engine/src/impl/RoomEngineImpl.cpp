/*
 * Creates, changes, deletes and queries chat rooms through the storage's DAOs and reports
 * completed changes with engineEvent. The changing methods return nothing: they check their
 * arguments against storage, and on a failed check they log a critical message and leave without a
 * signal, so the event is the only sign of success. Deleting a room or clearing its history also
 * removes dependent data, partly through other engines, and gathers the affected attachment ids
 * and users for the event. Nothing is cached here, so each query reads storage again.
 */
#include "impl/RoomEngineImpl.h"

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "RoomDao.h"
#include "RoomPictureEngine.h"
#include "Storage.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"

#include <QDateTime>
#include <QDebug>

namespace engine_impl {

RoomEngineImpl::RoomEngineImpl(Storage *storage, Engine *engine)
    : RoomEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

qint64 RoomEngineImpl::nextRoomId()
{
    return m_storage->roomDao()->nextRoomId();
}

// Checks the room and the whole relation set before the first write, so a refused call leaves
// storage as it was. The set must not be empty, the room id must be unused, and each relation must
// name an existing user and this very room.
void RoomEngineImpl::createRoom(const Room &room, const UserToRoomRelationSet &userToRoomRelations)
{
    if (room.isNull()) {
        qCritical().noquote() << "Wrong room argument:" << room.toString();
        return;
    }
    if (userToRoomRelations.isEmpty()) {
        qCritical().noquote() << "Wrong userToRoomRelations argument: is empty";
        return;
    }
    if (!m_storage->roomDao()->findRoomByRoomId(room.roomId()).isNull()) {
        qCritical().noquote() << "Room already exists with roomId=" + QString::number(room.roomId());
        return;
    }
    // One bad relation refuses the whole call. For room 7, a set with (user 1, room 7) and (user
    // 2, room 8) stores nothing, because the second relation belongs to another room.
    for (const UserToRoomRelation &relation : userToRoomRelations) {
        if (m_storage->userDao()->findUserByUserId(relation.userId()).isNull()) {
            qCritical().noquote() << "Wrong UserToRoomRelation: user not found by userId:" << relation.userId();
            return;
        }
        if (relation.roomId() != room.roomId()) {
            qCritical().noquote() << "Wrong UserToRoomRelation: userToRoomRelation.roomId() != room.roomId()";
            return;
        }
    }
    // The room is written before its relations and the event comes last, so a listener that looks
    // the room up by id also finds its members.
    m_storage->roomDao()->insertOrReplaceRoom(room);
    for (const UserToRoomRelation &relation : userToRoomRelations)
        m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(relation);
    emit engineEvent(RoomCreatedEngineEvent(room.roomId()));
}

// Builds a private room with one relation per user and passes it to createRoom, which does the
// remaining checks, among them whether firstUserId exists, and emits the created event.
void RoomEngineImpl::createPrivateRoom(qint64 firstUserId, qint64 secondUserId)
{
    if (m_storage->userDao()->findUserByUserId(secondUserId).isNull()) {
        qCritical().noquote() << "User not found by user-id=" + QString::number(secondUserId);
        return;
    }
    // The lookup compares the rooms of both users, so the order of the ids does not matter: a
    // private room made for users 3 and 9 also blocks a call with 9 and 3.
    if (!findPrivateRoomByUserIds(firstUserId, secondUserId).isNull()) {
        qCritical().noquote() << "Private room already exists";
        return;
    }
    // A single clock reading fills both timestamps, so they are equal in a new room.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const Room room(nextRoomId(), RoomType::Private, QString(), RoomProperties(), now, now);
    const UserToRoomRelationSet relations(
        QList<UserToRoomRelation>{UserToRoomRelation(firstUserId, room.roomId(), UserToRoomRelationProperties()),
                                  UserToRoomRelation(secondUserId, room.roomId(), UserToRoomRelationProperties())});
    createRoom(room, relations);
}

// Intersects the rooms of both users and returns the first shared one of type Private, or a null
// Room if there is none. If user 3 is in rooms 1, 4 and 6, user 9 is in 4 and 6, and only 6 is
// private, the result is room 6.
Room RoomEngineImpl::findPrivateRoomByUserIds(qint64 firstUserId, qint64 secondUserId) const
{
    // A user shares every room with himself, so without this return equal ids would match any
    // private room of that user.
    if (firstUserId == secondUserId)
        return Room();
    UserToRoomRelationDao *relationDao = m_storage->userToRoomRelationDao();
    const UserToRoomRelationSet firstRelations = relationDao->selectUserToRoomRelationsByUserId(firstUserId);
    const UserToRoomRelationSet secondRelations = relationDao->selectUserToRoomRelationsByUserId(secondUserId);
    for (const UserToRoomRelation &first : firstRelations) {
        for (const UserToRoomRelation &second : secondRelations) {
            if (first.roomId() != second.roomId())
                continue;
            const Room room = m_storage->roomDao()->findRoomByRoomId(first.roomId());
            // A relation whose room is not stored ends the search with a null Room instead of
            // moving on to the next pair.
            if (room.isNull()) {
                qCritical().noquote() << "Foreign key violation. Must never happen.";
                return Room();
            }
            if (room.roomType() == RoomType::Private)
                return room;
        }
    }
    return Room();
}

// Replaces the stored room as a whole, so the caller must pass a complete Room and not just the
// changed fields. The existence check matters because insertOrReplaceRoom would otherwise add an
// unknown room, without members and under an updated event.
void RoomEngineImpl::updateRoom(const Room &room)
{
    if (m_storage->roomDao()->findRoomByRoomId(room.roomId()).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(room.roomId());
        return;
    }
    m_storage->roomDao()->insertOrReplaceRoom(room);
    emit engineEvent(RoomUpdatedEngineEvent(room.roomId()));
}

// Removes everything that hangs on the room first and the room itself last. Messages are deleted
// through the DAO and not through the text message engine, so no event per message is sent; the
// single room event carries the attachment ids and the users instead.
void RoomEngineImpl::deleteRoomByRoomId(qint64 roomId)
{
    const Room room = m_storage->roomDao()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }
    qDebug().noquote() << "Start deleting the room:" << room.toString();

    // Both sets must be read before the deletions below. Once the relations and attachments are
    // gone, storage can no longer tell whom to notify or which attachments were affected.
    const FlatSet<qint64> usersToNotify
        = m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
    const FlatSet<qint64> attachmentIds = m_storage->attachmentDao()->attachmentIdToLastModifiedMap(roomId).entityIds();
    m_engine->roomPictureEngine()->deleteRoomPictureByRoomId(roomId);
    // Transfer tasks go before the attachments, so that no task is left pointing to a deleted
    // attachment.
    m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTasksByAttachmentIds(attachmentIds);
    m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTasksByAttachmentIds(attachmentIds);
    m_storage->attachmentDao()->deleteAttachmentsByRoomId(roomId);
    m_storage->textMessageDao()->deleteTextMessagesByRoomId(roomId);
    m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationsByRoomId(roomId);
    m_storage->roomDao()->deleteRoomByRoomId(roomId);

    // Success is confirmed by reading the room back, and the deleted event goes out only when it
    // is really gone.
    if (!m_storage->roomDao()->findRoomByRoomId(roomId).isNull()) {
        qCritical().noquote() << "Cannot delete room:" << room.toString();
        return;
    }
    qDebug().noquote() << "Room deleted successfully:" << room.toString();
    emit engineEvent(RoomDeletedEngineEvent(roomId, attachmentIds, usersToNotify));
}

// Deletes the top-level messages created in the time range, together with their comments and
// attachments, while the room and its members stay. Comments follow their parent whatever their
// own age: if the range covers ids 10 to 20, comment 35 under message 15 goes, but comment 18
// under message 5 stays.
void RoomEngineImpl::clearChatHistory(qint64 roomId, const TimeRange &timeRange)
{
    const Room room = m_storage->roomDao()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }
    qDebug().noquote() << "Start clearing chat history in:" << room.toString();

    TextMessageDao *textMessageDao = m_storage->textMessageDao();
    const EntityIdRange idRange = textMessageDao->topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(roomId,
                                                                                                         timeRange);
    const DiscussionChart chart = m_engine->textMessageEngine()->discussionChartByRoomId(roomId);
    QList<qint64> textMessageIds;
    // A null range selects no message; the list then stays empty and the method returns below
    // without an event.
    if (!idRange.isNull()) {
        for (const qint64 topLevelId : chart.topLevelTextMessageIds()) {
            if (topLevelId < idRange.minEntityId() || topLevelId > idRange.maxEntityId())
                continue;
            // Comments are listed ahead of their parent, and the deletion loop keeps that order,
            // so a comment never outlives the message it belongs to.
            for (const qint64 childId : chart.childrenTextMessageIds(topLevelId))
                textMessageIds.append(childId);
            textMessageIds.append(topLevelId);
        }
    }
    if (textMessageIds.isEmpty())
        return;

    // The attachment ids are collected before anything is deleted, since the task engines and the
    // event need them.
    AttachmentDao *attachmentDao = m_storage->attachmentDao();
    QList<qint64> attachmentIdList;
    for (const qint64 textMessageId : textMessageIds) {
        for (const qint64 attachmentId : attachmentDao->selectAttachmentsByTextMessageId(textMessageId).attachmentIds())
            attachmentIdList.append(attachmentId);
    }
    const FlatSet<qint64> attachmentIds(attachmentIdList);
    m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTasksByAttachmentIds(attachmentIds);
    m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTasksByAttachmentIds(attachmentIds);
    for (const qint64 textMessageId : textMessageIds) {
        attachmentDao->deleteAttachmentsByTextMessageId(textMessageId);
        textMessageDao->deleteTextMessageByTextMessageId(textMessageId);
    }
    // Clearing does not touch the relations, so here the members can still be read after the
    // deletions, unlike in deleteRoomByRoomId.
    const FlatSet<qint64> usersToNotify
        = m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
    emit engineEvent(ChatHistoryClearedEngineEvent(roomId, attachmentIds, usersToNotify));
}

Room RoomEngineImpl::findRoomByRoomId(qint64 roomId) const
{
    return m_storage->roomDao()->findRoomByRoomId(roomId);
}

// Loads all rooms and filters them in memory, so the cost follows the number of stored rooms and
// not the size of roomIds.
RoomSet RoomEngineImpl::roomsByRoomIds(const FlatSet<qint64> &roomIds) const
{
    return m_storage->roomDao()->selectAllRooms().roomsByRoomIds(roomIds);
}

// Finds the room ids through the user's relations and then picks these rooms out of all stored
// ones. The type filter and the membership test below build on this method.
RoomSet RoomEngineImpl::roomsByUserId(qint64 userId) const
{
    const FlatSet<qint64> roomIds
        = m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId).roomIds();
    return m_storage->roomDao()->selectAllRooms().roomsByRoomIds(roomIds);
}

RoomSet RoomEngineImpl::roomsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) const
{
    return roomsByUserId(userId).roomsByRoomType(roomType);
}

FlatSet<qint64> RoomEngineImpl::roomIdsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) const
{
    return roomsByUserIdAndRoomType(userId, roomType).roomIds();
}

RoomSet RoomEngineImpl::allRooms() const
{
    return m_storage->roomDao()->selectAllRooms();
}

// True only if the user has a relation to the room and the room itself is stored. Each call runs
// the full roomsByUserId query, which counts when it is used in a loop.
bool RoomEngineImpl::isUserInRoom(qint64 userId, qint64 roomId) const
{
    return !roomsByUserId(userId).findByRoomId(roomId).isNull();
}

} // namespace engine_impl
