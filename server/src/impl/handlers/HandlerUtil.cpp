/*
 * Small helpers shared by the message handlers: who the sender is and what it may do, how a
 * message is refused, and how users are stripped of their password hashes. The checks read the
 * user id from the context's connection, not from the message.
 */
#include "impl/handlers/HandlerUtil.h"

#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"

#include <QDebug>

namespace ombrix_server_impl {

qint64 me(const HandlerContext &context)
{
    return context.connection.userId();
}

bool isActiveAdmin(const User &user)
{
    // A null user fails the first test, so an id without an account counts as no administrator.
    return !user.isNull() && user.isAdmin() && user.status() == UserStatus::Active;
}

bool isSenderActiveAdmin(HandlerContext &context)
{
    return isActiveAdmin(context.core.database().findUser(me(context)));
}

void refuseRequest(HandlerContext &context, const client_server_protocol::NetworkMessage &message,
                   const QString &reason)
{
    context.core.refuse(context.connection, message, reason);
}

void logRefusal(HandlerContext &context, const client_server_protocol::NetworkMessage &message,
                const QString &reason)
{
    // Only writes the log line; a caller that uses this directly must answer the client itself, as
    // refuseWithResponse does.
    qInfo().noquote() << "Connection" << context.connection.name() << "sent" << message.type().name()
                      << "refused:" << reason;
}

bool requireMembership(HandlerContext &context, const client_server_protocol::NetworkMessage &message,
                       qint64 roomId)
{
    if (context.core.isRoomMember(context.connection.userId(), roomId))
        return true;
    refuseRequest(context, message, QStringLiteral("Not a member of room %1.").arg(roomId));
    return false;
}

User withoutPasswordHash(const User &user)
{
    if (user.isNull())
        return user;
    // The fields go in by position, with the empty string in the place of the hash. A field added
    // to User must be passed on here as well, or clients would get it without its value.
    return User(user.userId(), user.userName(), QString(), user.status(), user.isAdmin(), user.properties(),
                user.createdUtcMillis(), user.lastModifiedUtcMillis());
}

UserSet usersWithoutPasswordHashes(const UserSet &users)
{
    QList<User> list;
    for (const User &user : users)
        list.append(withoutPasswordHash(user));
    return UserSet(list);
}

} // namespace ombrix_server_impl
