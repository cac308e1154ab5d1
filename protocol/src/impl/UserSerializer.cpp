/*
 * Converts users, single or in lists, to bytes and back. The single-user pair defines the layout,
 * and the list overloads pass this class to the shared list codec as the element serializer. A
 * change to the field order therefore has to be made in both single-user methods at once.
 */
#include "serializers/UserSerializer.h"

#include "impl/EntityListCodec.h"

namespace client_server_protocol_impl {

QByteArray UserSerializer::toByteArray(const User &user)
{
    // A null user is written as an empty array, with no fields at all.
    if (user.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt64(user.userId());
    args.appendString(user.userName());
    args.appendString(user.passwordHash());
    // The status is narrowed to 8 bits, so its values must stay within -128 to 127 to survive the
    // round trip.
    args.appendInt8(static_cast<signed char>(user.status().value()));
    args.appendBool(user.isAdmin());
    args.appendByteArray(user.properties().toByteArray());
    args.appendInt64(user.createdUtcMillis());
    args.appendInt64(user.lastModifiedUtcMillis());
    return args.data();
}

bool UserSerializer::fromByteArray(const QByteArray &bytes, User *user)
{
    return readEntity(bytes, user,
                      [](qint64 userId, const QString &userName, const QString &passwordHash, qint8 status,
                         bool isAdmin, const QByteArray &properties, qint64 createdUtcMillis,
                         qint64 lastModifiedUtcMillis) {
                          return User(userId, userName, passwordHash, UserStatus::fromInt(status), isAdmin,
                                      UserProperties::fromByteArray(properties), createdUtcMillis,
                                      lastModifiedUtcMillis);
                      });
}

QByteArray UserSerializer::toByteArray(const QList<User> &users)
{
    return writeEntityList<UserSerializer>(users);
}

bool UserSerializer::fromByteArray(const QByteArray &bytes, QList<User> *users)
{
    return readEntityList<UserSerializer, User>(bytes, users);
}

} // namespace client_server_protocol_impl
