/*
 * Converts rooms and sets of rooms to and from ArgList bytes. A room is six elements and a null
 * room is empty bytes; a set holds one byte array per room, made and read by the single-room
 * methods.
 */
#include "serializers/RoomSerializer.h"

#include "impl/EntityListCodec.h"

namespace client_server_protocol_impl {

QByteArray RoomSerializer::toByteArray(const Room &room)
{
    if (room.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt64(room.roomId());
    // The type is stored as an Int8, which is why the lambda below takes a qint8; another width
    // there would ask the reader for a different element type.
    args.appendInt8(static_cast<signed char>(room.roomType().value()));
    args.appendString(room.roomName());
    args.appendByteArray(room.properties().toByteArray());
    args.appendInt64(room.createdUtcMillis());
    args.appendInt64(room.lastModifiedUtcMillis());
    return args.data();
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, Room *room)
{
    return readEntity(bytes, room,
                      [](qint64 roomId, qint8 roomType, const QString &roomName, const QByteArray &properties,
                         qint64 createdUtcMillis, qint64 lastModifiedUtcMillis) {
                          return Room(roomId, RoomType::fromInt(roomType), roomName,
                                      RoomProperties::fromByteArray(properties), createdUtcMillis,
                                      lastModifiedUtcMillis);
                      });
}

QByteArray RoomSerializer::toByteArray(const RoomSet &rooms)
{
    return writeEntityList<RoomSerializer>(rooms);
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, RoomSet *rooms)
{
    // One room that does not decode fails the whole set, and *rooms keeps its old content.
    return readEntityList<RoomSerializer, Room>(bytes, rooms);
}

} // namespace client_server_protocol_impl
