#include "impl/RoomSerializer.h"

#include "impl/EntityListCodec.h"

namespace client_server_protocol_impl {

QByteArray RoomSerializer::toByteArray(const Room &room)
{
    if (room.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt64(room.roomId());
    args.appendInt8(static_cast<signed char>(room.roomType().value()));
    args.appendString(room.roomName());
    args.appendByteArray(room.properties().toByteArray());
    args.appendInt64(room.createdUtcMillis());
    args.appendInt64(room.lastModifiedUtcMillis());
    return args.data();
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, Room *room)
{
    if (bytes.isEmpty()) {
        *room = Room();
        return true;
    }
    ArgReader it(bytes);
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    const qint64 roomId = it.nextInt64();
    const signed char roomType = it.nextInt8();
    const QString roomName = it.nextString();
    const QByteArray properties = it.nextByteArray();
    const qint64 createdUtcMillis = it.nextInt64();
    const qint64 lastModifiedUtcMillis = it.nextInt64();
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    *room = Room(roomId, RoomType::fromInt(roomType), roomName, RoomProperties::fromByteArray(properties),
                 createdUtcMillis, lastModifiedUtcMillis);
    return true;
}

QByteArray RoomSerializer::toByteArray(const RoomSet &rooms)
{
    return writeEntityList(rooms, [](const Room &room) { return toByteArray(room); });
}

bool RoomSerializer::fromByteArray(const QByteArray &bytes, RoomSet *rooms)
{
    QList<Room> list;
    if (!readEntityList<Room>(bytes, &list, [](const QByteArray &b, Room *r) { return fromByteArray(b, r); }))
        return false;
    *rooms = RoomSet(list);
    return true;
}

} // namespace client_server_protocol_impl
