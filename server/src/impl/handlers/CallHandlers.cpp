/*
 * Checks the clients' call requests and passes the admitted ones to the core's CallRelay. Each
 * handler first tests that the session's user is a member of the room; the two dialing handlers
 * test the number of callees before that. A request that fails a test never reaches the relay and
 * is answered by its own response type with the error text. Dialing and cancelling are confirmed
 * before the relay acts, while accepting and ending are confirmed afterwards.
 */
#include "impl/handlers/CallHandlers.h"

#include "call/AcceptIncomingCallRequest.h"
#include "call/CancelOutgoingDialingRequest.h"
#include "call/EndCallRequest.h"
#include "call/StartOutgoingDialingRequest.h"
#include "impl/CallRelay.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// The call requests carry their refusal in their own response, which the protocol builds
// no error reply for.
template<typename Response>
bool requireCallMembership(HandlerContext &context, const csp::Request &request, qint64 roomId)
{
    if (context.core.isRoomMember(context.connection.userId(), roomId))
        return true;
    // Response cannot be deduced from the arguments, so each handler names the response type that
    // belongs to its request.
    refuseWithResponse<Response>(context, request, QStringLiteral("Not a member of room %1.").arg(roomId));
    return false;
}

// The callee set's size and the sender's membership; refuses the request otherwise.
template<typename Response, typename Request>
bool admitCalleeRequest(HandlerContext &context, const Request &request)
{
    // Exactly MaxIdsPerRequest (1000) callees pass and 1001 are refused; an empty set passes too.
    // The size comes first, so an oversized request costs no membership lookup.
    if (request.calleeUserIds().size() > MaxIdsPerRequest) {
        refuseWithResponse<Response>(context, request,
                                     QStringLiteral("At most %1 callees per request.").arg(MaxIdsPerRequest));
        return false;
    }
    return requireCallMembership<Response>(context, request, request.roomId());
}

} // namespace

void handleStartOutgoingDialing(HandlerContext &context, const csp::StartOutgoingDialingRequest &request)
{
    if (!admitCalleeRequest<csp::StartOutgoingDialingResponse>(context, request))
        return;
    // The success reply tells only that the request was admitted: it is handed over before the
    // relay starts dialing, and no result of the dialing is reported here.
    context.reply(csp::StartOutgoingDialingResponse(request.requestId(), csp::ResponseError()));
    context.core.callRelay().startDialing(context.connection, request.roomId(), request.calleeUserIds());
}

void handleCancelOutgoingDialing(HandlerContext &context, const csp::CancelOutgoingDialingRequest &request)
{
    if (!admitCalleeRequest<csp::CancelOutgoingDialingResponse>(context, request))
        return;
    context.reply(csp::CancelOutgoingDialingResponse(request.requestId(), csp::ResponseError()));
    context.core.callRelay().cancelDialing(context.connection, request.roomId(), request.calleeUserIds());
}

void handleAcceptIncomingCall(HandlerContext &context, const csp::AcceptIncomingCallRequest &request)
{
    if (!requireCallMembership<csp::AcceptIncomingCallResponse>(context, request, request.roomId()))
        return;
    // The relay can still refuse, so the reply has to wait for its answer. An empty text means
    // that the call was accepted; any other text becomes the error of the response.
    const QString error = context.core.callRelay().accept(context.connection, request.roomId(), request.callerUserId());
    if (!error.isEmpty()) {
        refuseWithResponse<csp::AcceptIncomingCallResponse>(context, request, error);
        return;
    }
    context.reply(csp::AcceptIncomingCallResponse(request.requestId(), csp::ResponseError()));
}

void handleEndCall(HandlerContext &context, const csp::EndCallRequest &request)
{
    if (!requireCallMembership<csp::EndCallResponse>(context, request, request.roomId()))
        return;
    CallRelay &relay = context.core.callRelay();
    switch (request.callEndReason().value()) {
    case csp::CallEndReason::DialingDeclinedByCallee:
        // Declining names the caller whose dialing is turned down and can fail with a text, as
        // accepting does. Hanging up needs only the connection and the room.
        if (const QString error = relay.decline(context.connection, request.roomId(), request.callerUserId());
            !error.isEmpty()) {
            refuseWithResponse<csp::EndCallResponse>(context, request, error);
            return;
        }
        break;
    case csp::CallEndReason::HungUp:
        // Hanging up a call that is already over is no fault: both ends finish it.
        relay.hangUp(context.connection, request.roomId());
        break;
    // Any other reason a client sends is refused without touching the relay. The return matters,
    // because a break would lead to the success reply below and answer the request twice.
    default:
        refuseWithResponse<csp::EndCallResponse>(
            context, request,
            QStringLiteral("A call is ended with %1 or %2 only.")
                          .arg(csp::CallEndReason(csp::CallEndReason::DialingDeclinedByCallee).name(),
                               csp::CallEndReason(csp::CallEndReason::HungUp).name()));
        return;
    }
    context.reply(csp::EndCallResponse(request.requestId(), csp::ResponseError()));
}

} // namespace ombrix_server_impl
