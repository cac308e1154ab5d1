#pragma once

#include "User.h"
#include "UserSet.h"
#include "core/Request.h"
#include "core/ResponseError.h"
#include "impl/MessageHandlerTable.h"

#include <QString>

namespace ombrix_server_impl {

// Ids a client may ask for in one request; the client's own batches hold 100.
constexpr int MaxIdsPerRequest = 1000;
// Bounds of the page size of a checksum or page request.
constexpr int MinEntitiesPerPage = 1;
constexpr int MaxEntitiesPerPage = 10000;

// The id of the session's user.
qint64 me(const HandlerContext &context);
// Whether the user exists, is an administrator and is active.
bool isActiveAdmin(const User &user);
// Whether the session's user is an active administrator now (read from the database).
bool isSenderActiveAdmin(HandlerContext &context);

// Refuses the message with the reason (logged, and sent back to the client).
void refuseRequest(HandlerContext &context, const client_server_protocol::NetworkMessage &message,
                   const QString &reason);
void logRefusal(HandlerContext &context, const client_server_protocol::NetworkMessage &message,
                const QString &reason);

// Refuses with the error in the request's own response, for request types the protocol
// builds no error reply for although their response carries an error.
template<typename Response>
void refuseWithResponse(HandlerContext &context, const client_server_protocol::Request &request,
                        const QString &reason)
{
    logRefusal(context, request, reason);
    context.reply(Response(request.requestId(), client_server_protocol::ResponseError(reason)));
}

// True when the session's user is a member of the room; otherwise refuses the message.
bool requireMembership(HandlerContext &context, const client_server_protocol::NetworkMessage &message,
                       qint64 roomId);

// The user as a client may see it: without its password hash, which no client gets,
// not even for its own user.
User withoutPasswordHash(const User &user);
UserSet usersWithoutPasswordHashes(const UserSet &users);

} // namespace ombrix_server_impl
