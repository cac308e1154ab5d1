#include "impl/RoomPictureSerializer.h"

#include "serialization/ArgReader.h"

#include <QDebug>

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
    if (bytes.isEmpty()) {
        *roomPicture = RoomPicture();
        return true;
    }
    ArgReader it(bytes);
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    const qint64 roomId = it.nextInt64();
    const QByteArray imageData = it.nextByteArray();
    const QByteArray properties = it.nextByteArray();
    const qint64 createdUtcMillis = it.nextInt64();
    const qint64 lastModifiedUtcMillis = it.nextInt64();
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    *roomPicture = RoomPicture(roomId, imageData, RoomPictureProperties::fromByteArray(properties), createdUtcMillis,
                               lastModifiedUtcMillis);
    return true;
}

} // namespace client_server_protocol_impl
