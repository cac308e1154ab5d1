/*
 * Declares the room picture engine, which offers two ways to save a picture, either from raw image
 * data with timestamps set by the engine or as a finished object.
 */
#pragma once

#include "RoomPictureEngine.h"

class Engine;
class EngineEvent;
class Storage;

namespace engine_impl {

class RoomPictureEngineImpl : public RoomPictureEngine
{
    Q_OBJECT

public:
    RoomPictureEngineImpl(Storage *storage, Engine *engine);

    void createOrUpdateRoomPicture(qint64 roomId, const QByteArray &imageData,
                                   const RoomPictureProperties &properties) override;
    void createOrUpdateRoomPicture(const RoomPicture &roomPicture) override;
    void deleteRoomPictureByRoomId(qint64 roomId) override;
    RoomPicture findRoomPictureByRoomId(qint64 roomId) const override;
    QByteArray roomPicturesChecksumByRoomIds(const FlatSet<qint64> &roomIds) const override;
    qint64 roomPictureLastModifiedUtcMillisByRoomId(qint64 roomId) const override;
    qint64 roomPictureCount() const override;

    // Writes and announces without checking that the room exists; that check is up to the caller.
    void doCreateOrUpdateRoomPicture(const RoomPicture &roomPicture);

signals:
    void engineEvent(const EngineEvent &event);

private:
    Storage *m_storage;
    Engine *m_engine;
};

} // namespace engine_impl
