#include "impl/UserSerializer.h"

#include "impl/EntityListCodec.h"

namespace client_server_protocol_impl {

QByteArray UserSerializer::toByteArray(const User &user)
{
    if (user.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt64(user.userId());
    args.appendString(user.userName());
    args.appendString(user.passwordHash());
    args.appendInt8(static_cast<signed char>(user.status().value()));
    args.appendBool(user.isAdmin());
    args.appendByteArray(user.properties().toByteArray());
    args.appendInt64(user.createdUtcMillis());
    args.appendInt64(user.lastModifiedUtcMillis());
    return args.data();
}

bool UserSerializer::fromByteArray(const QByteArray &bytes, User *user)
{
    if (bytes.isEmpty()) {
        *user = User();
        return true;
    }
    ArgReader it(bytes);
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    const qint64 userId = it.nextInt64();
    const QString userName = it.nextString();
    const QString passwordHash = it.nextString();
    const signed char status = it.nextInt8();
    const bool isAdmin = it.nextBool();
    const QByteArray properties = it.nextByteArray();
    const qint64 createdUtcMillis = it.nextInt64();
    const qint64 lastModifiedUtcMillis = it.nextInt64();
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    *user = User(userId, userName, passwordHash, UserStatus::fromInt(status), isAdmin,
                 UserProperties::fromByteArray(properties), createdUtcMillis, lastModifiedUtcMillis);
    return true;
}

QByteArray UserSerializer::toByteArray(const QList<User> &users)
{
    return writeEntityList(users, [](const User &user) { return toByteArray(user); });
}

bool UserSerializer::fromByteArray(const QByteArray &bytes, QList<User> *users)
{
    return readEntityList<User>(bytes, users, [](const QByteArray &b, User *u) { return fromByteArray(b, u); });
}

} // namespace client_server_protocol_impl
