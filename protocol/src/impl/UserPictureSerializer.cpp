/*
 * Packs a user picture into one byte array and rebuilds it from there, with both directions tied
 * to the same field order.
 */
#include "serializers/UserPictureSerializer.h"

#include "impl/EntityCodec.h"

namespace client_server_protocol_impl {

QByteArray UserPictureSerializer::toByteArray(const UserPicture &userPicture)
{
    if (userPicture.isNull())
        return QByteArray();
    ArgList args;
    // These appends match the lambda parameters in fromByteArray in order and type, so adding or
    // moving a field means changing both.
    args.appendInt64(userPicture.userId());
    args.appendByteArray(userPicture.imageData());
    args.appendByteArray(userPicture.properties().toByteArray());
    args.appendInt64(userPicture.createdUtcMillis());
    args.appendInt64(userPicture.lastModifiedUtcMillis());
    return args.data();
}

bool UserPictureSerializer::fromByteArray(const QByteArray &bytes, UserPicture *userPicture)
{
    return readEntity(bytes, userPicture,
                      [](qint64 userId, const QByteArray &imageData, const QByteArray &properties,
                         qint64 createdUtcMillis, qint64 lastModifiedUtcMillis) {
                          // The properties arrive as a nested byte array and are decoded here by
                          // their own class.
                          return UserPicture(userId, imageData, UserPictureProperties::fromByteArray(properties),
                                             createdUtcMillis, lastModifiedUtcMillis);
                      });
}

} // namespace client_server_protocol_impl
