/*
 * Converts a room picture to and from an ArgList of five elements, with empty bytes for the null
 * picture. Writer and reader share no description of the layout, so the append order and the
 * lambda's parameters must be changed together.
 */
#include "serializers/RoomPictureSerializer.h"

#include "impl/EntityCodec.h"

namespace client_server_protocol_impl {

QByteArray RoomPictureSerializer::toByteArray(const RoomPicture &roomPicture)
{
    if (roomPicture.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt64(roomPicture.roomId());
    args.appendByteArray(roomPicture.imageData());
    args.appendByteArray(roomPicture.properties().toByteArray());
    args.appendInt64(roomPicture.createdUtcMillis());
    args.appendInt64(roomPicture.lastModifiedUtcMillis());
    return args.data();
}

bool RoomPictureSerializer::fromByteArray(const QByteArray &bytes, RoomPicture *roomPicture)
{
    // readEntity calls the lambda only after all five elements have been read, so a truncated
    // picture is logged and *roomPicture keeps its value.
    return readEntity(bytes, roomPicture,
                      [](qint64 roomId, const QByteArray &imageData, const QByteArray &properties,
                         qint64 createdUtcMillis, qint64 lastModifiedUtcMillis) {
                          return RoomPicture(roomId, imageData, RoomPictureProperties::fromByteArray(properties),
                                             createdUtcMillis, lastModifiedUtcMillis);
                      });
}

} // namespace client_server_protocol_impl
