#include "impl/UserPictureSerializer.h"

#include "serialization/ArgReader.h"

#include <QDebug>

namespace client_server_protocol_impl {

QByteArray UserPictureSerializer::toByteArray(const UserPicture &userPicture)
{
    if (userPicture.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt64(userPicture.userId());
    args.appendByteArray(userPicture.imageData());
    args.appendByteArray(userPicture.properties().toByteArray());
    args.appendInt64(userPicture.createdUtcMillis());
    args.appendInt64(userPicture.lastModifiedUtcMillis());
    return args.data();
}

bool UserPictureSerializer::fromByteArray(const QByteArray &bytes, UserPicture *userPicture)
{
    if (bytes.isEmpty()) {
        *userPicture = UserPicture();
        return true;
    }
    ArgReader it(bytes);
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    const qint64 userId = it.nextInt64();
    const QByteArray imageData = it.nextByteArray();
    const QByteArray properties = it.nextByteArray();
    const qint64 createdUtcMillis = it.nextInt64();
    const qint64 lastModifiedUtcMillis = it.nextInt64();
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    *userPicture = UserPicture(userId, imageData, UserPictureProperties::fromByteArray(properties), createdUtcMillis,
                               lastModifiedUtcMillis);
    return true;
}

} // namespace client_server_protocol_impl
