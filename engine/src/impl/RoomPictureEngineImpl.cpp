/*
 * Stores, deletes and looks up room pictures by room id and emits an event after each write or
 * deletion. Both ways to save a picture first check that the room exists and then meet in
 * doCreateOrUpdateRoomPicture, while the queries pass straight to the DAO.
 */
#include "impl/RoomPictureEngineImpl.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "RoomDao.h"
#include "RoomPictureDao.h"
#include "Storage.h"

#include <QDateTime>
#include <QDebug>

namespace engine_impl {

RoomPictureEngineImpl::RoomPictureEngineImpl(Storage *storage, Engine *engine)
    : RoomPictureEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

// Keeps the creation time of a picture that is already stored, so a replacement moves only the
// second timestamp. A picture first saved at 1000 and replaced at 5000 gets 1000 and 5000; without
// a stored one both would be 5000.
void RoomPictureEngineImpl::createOrUpdateRoomPicture(qint64 roomId, const QByteArray &imageData,
                                                      const RoomPictureProperties &properties)
{
    if (m_storage->roomDao()->findRoomByRoomId(roomId).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }
    const RoomPicture stored = m_storage->roomPictureDao()->findRoomPictureByRoomId(roomId);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    doCreateOrUpdateRoomPicture(
        RoomPicture(roomId, imageData, properties, stored.isNull() ? now : stored.createdUtcMillis(), now));
}

// Saves the picture with the timestamps it brings along, without looking at a stored one.
void RoomPictureEngineImpl::createOrUpdateRoomPicture(const RoomPicture &roomPicture)
{
    if (m_storage->roomDao()->findRoomByRoomId(roomPicture.roomId()).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomPicture.roomId());
        return;
    }
    doCreateOrUpdateRoomPicture(roomPicture);
}

void RoomPictureEngineImpl::doCreateOrUpdateRoomPicture(const RoomPicture &roomPicture)
{
    m_storage->roomPictureDao()->insertOrReplaceRoomPicture(roomPicture);
    emit engineEvent(RoomPictureUpdatedEngineEvent(roomPicture.roomId()));
}

// Neither the room nor the picture is looked up first, so the event goes out even when the room
// had no picture.
void RoomPictureEngineImpl::deleteRoomPictureByRoomId(qint64 roomId)
{
    m_storage->roomPictureDao()->deleteRoomPictureByRoomId(roomId);
    emit engineEvent(RoomPictureDeletedEngineEvent(roomId));
}

RoomPicture RoomPictureEngineImpl::findRoomPictureByRoomId(qint64 roomId) const
{
    return m_storage->roomPictureDao()->findRoomPictureByRoomId(roomId);
}

QByteArray RoomPictureEngineImpl::roomPicturesChecksumByRoomIds(const FlatSet<qint64> &roomIds) const
{
    return m_storage->roomPictureDao()->roomPicturesChecksumByRoomIds(roomIds);
}

qint64 RoomPictureEngineImpl::roomPictureLastModifiedUtcMillisByRoomId(qint64 roomId) const
{
    return m_storage->roomPictureDao()->roomPictureLastModifiedUtcMillisByRoomId(roomId);
}

qint64 RoomPictureEngineImpl::roomPictureCount() const
{
    return m_storage->roomPictureDao()->roomPictureCount();
}

} // namespace engine_impl
