/*
 * Carries out the call commands as stateless functions on the call peers of a room and the network
 * of the given view context. CallManagerImpl forwards to them, and NativeCallServiceHandler uses
 * accept and decline directly. The peers are changed before the request is sent, so local
 * listeners need not wait for the server. What follows from a changed peer, such as the intercom
 * switches, is left to CallPeersChangeHandler.
 */
#include "impl/call_manager/CallActionHandler.h"

#include "Model.h"
#include "Network.h"
#include "ViewContext.h"
#include "call/AcceptIncomingCallRequest.h"
#include "call/CallPeers.h"
#include "call/CancelOutgoingDialingRequest.h"
#include "call/EndCallRequest.h"
#include "call/StartOutgoingDialingRequest.h"
#include "core/Request.h"
#include "impl/call_manager/Util.h"

#include <QDebug>

namespace call_view_kit_impl {

namespace csp = client_server_protocol;

void CallActionHandler::acceptIncomingCall(qint64 roomId, qint64 callerUserId, ViewContext *viewContext)
{
    CallPeers *callPeers = Util::callPeersOf(roomId, viewContext);
    // A caller who has canceled meanwhile is gone or in another state; the command then ends here,
    // with no peer changed and no request sent.
    if (callPeers->findByUserId(callerUserId).callState() != CallState::IncomingDialingInProgress) {
        qCritical() << "Incoming dialing expected";
        return;
    }
    const qint64 myUserId = viewContext->model()->myUserId();
    // My user's peer goes in together with the caller's: its step onto the line is what makes
    // CallPeersChangeHandler set the intercom switches and show the room.
    callPeers->insert(
        QList<CallPeer>{CallPeer(callerUserId, CallState::OnTheLineInCall), CallPeer(myUserId, CallState::OnTheLineInCall)});
    viewContext->network()->sendUserTriggeredRequest(
        csp::AcceptIncomingCallRequest(csp::Request::nextRequestId(), roomId, callerUserId), viewContext);
}

void CallActionHandler::declineIncomingCall(qint64 roomId, qint64 callerUserId, ViewContext *viewContext)
{
    // Unlike accepting, declining does not check the caller's state first.
    Util::callPeersOf(roomId, viewContext)->removeByUserId(callerUserId);
    viewContext->network()->sendUserTriggeredRequest(
        csp::EndCallRequest(csp::Request::nextRequestId(), roomId, callerUserId,
                            csp::CallEndReason::DialingDeclinedByCallee),
        viewContext);
}

void CallActionHandler::startOutgoingDialing(qint64 roomId, const FlatSet<qint64> &calleeUserIds,
                                             ViewContext *viewContext)
{
    // With nobody to call, neither the peers nor the server are touched.
    if (calleeUserIds.isEmpty())
        return;
    QList<CallPeer> callees;
    for (const qint64 calleeUserId : calleeUserIds)
        callees.append(CallPeer(calleeUserId, CallState::OutgoingDialingInProgress));
    // My user gets no peer while dialing; NetworkMessageHandler adds it once a callee accepts.
    Util::callPeersOf(roomId, viewContext)->insert(callees);
    viewContext->network()->sendUserTriggeredRequest(
        csp::StartOutgoingDialingRequest(csp::Request::nextRequestId(), roomId, calleeUserIds), viewContext);
}

void CallActionHandler::cancelOutgoingDialing(qint64 roomId, const FlatSet<qint64> &calleeUserIds,
                                              ViewContext *viewContext)
{
    // Only the given callees are removed, so dialing to others in the room goes on.
    Util::callPeersOf(roomId, viewContext)->removeByUserIds(calleeUserIds);
    viewContext->network()->sendUserTriggeredRequest(
        csp::CancelOutgoingDialingRequest(csp::Request::nextRequestId(), roomId, calleeUserIds), viewContext);
}

void CallActionHandler::endCall(qint64 roomId, ViewContext *viewContext)
{
    // The removal has an effect on the server only through
    // CallPeersChangeHandler::handleMyCallPeerRemoved(), which does nothing if my user had no peer
    // here or was in the OnTheLineInIntercom state.
    Util::callPeersOf(roomId, viewContext)->removeByUserId(viewContext->model()->myUserId());
}

} // namespace call_view_kit_impl
