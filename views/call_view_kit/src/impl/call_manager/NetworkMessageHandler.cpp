/*
 * Brings the room's call peers in line with the call events that the server sends. Each event is
 * cast by its type, its room's peers are looked up, and the peers are inserted, removed or
 * cleared. Sounds, badges and intercom switches are not touched here; they follow from the change
 * of the peers through the model's events.
 */
#include "impl/call_manager/NetworkMessageHandler.h"

#include "Model.h"
#include "NativeCallService.h"
#include "Network.h"
#include "ViewContext.h"
#include "call/CallAcceptedEvent.h"
#include "call/CallEndedEvent.h"
#include "call/CallPeers.h"
#include "call/IncomingDialingStartedEvent.h"
#include "impl/call_manager/Util.h"

namespace call_view_kit_impl {

namespace csp = client_server_protocol;

namespace {

// The closing state the ender's peer shows for a reason; Undefined removes the peer.
CallState closingStateFor(csp::CallEndReason reason)
{
    // The states are seen from my side, with the other user as the ender: a caller's cancel closes
    // an incoming dialing, a callee's refusal an outgoing one. Other reasons, such as HungUp, need
    // no closing state.
    switch (reason.value()) {
    case csp::CallEndReason::DialingCanceledByCaller:
        return CallState::IncomingDialingCanceledByCaller;
    case csp::CallEndReason::DialingDeclinedByCallee:
        return CallState::OutgoingDialingDeclinedByCallee;
    case csp::CallEndReason::CalleeIsBusy:
        return CallState::CalleeIsBusy;
    default:
        return CallState::Undefined;
    }
}

} // namespace

NetworkMessageHandler::NetworkMessageHandler(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->network(), &Network::networkMessage, this, &NetworkMessageHandler::onNetworkMessage);
}

void NetworkMessageHandler::onNetworkMessage(const csp::NetworkMessage &message)
{
    const qint64 myUserId = m_viewContext->model()->myUserId();
    // The type decides the static_cast in each case, so a case must cast to the class that belongs
    // to its type.
    switch (message.type().value()) {
    case csp::NetworkMessageType::IncomingDialingStartedEvent: {
        const auto &event = static_cast<const csp::IncomingDialingStartedEvent &>(message);
        Util::callPeersOf(event.roomId(), m_viewContext)
            ->insert(CallPeer(event.callerUserId(), CallState::IncomingDialingInProgress));
        break;
    }
    case csp::NetworkMessageType::CallAcceptedEvent: {
        const auto &event = static_cast<const csp::CallAcceptedEvent &>(message);
        CallPeers *callPeers = Util::callPeersOf(event.roomId(), m_viewContext);
        // Clearing the peers takes away the incoming dialing that keeps the ringtone going. While
        // my user has no peer of its own in the room, CallPeersChangeHandler sends no end of call
        // for it.
        if (event.calleeUserId() == myUserId) {
            // Taken on another device of my user.
            callPeers->clear();
            NativeCallService::global()->endCurrentCall();
        } else if (callPeers->findByUserId(event.calleeUserId()).callState() == CallState::OutgoingDialingInProgress) {
            callPeers->insert(QList<CallPeer>{CallPeer(event.calleeUserId(), CallState::OnTheLineInCall),
                                              CallPeer(myUserId, CallState::OnTheLineInCall)});
        }
        break;
    }
    case csp::NetworkMessageType::CallEndedEvent: {
        const auto &event = static_cast<const csp::CallEndedEvent &>(message);
        CallPeers *callPeers = Util::callPeersOf(event.roomId(), m_viewContext);
        // My user's end of the call closes the room's call as a whole, whatever the reason given.
        if (event.callEnderUserId() == myUserId) {
            callPeers->clear();
            break;
        }
        const CallState closing = closingStateFor(event.callEndReason());
        // A hang-up by user 7 removes peer 7, and CallPeersChangeHandler ends the call if one
        // in-call peer is left. A cancel by user 7 instead keeps peer 7 with the state
        // IncomingDialingCanceledByCaller.
        if (closing == CallState::Undefined)
            callPeers->removeByUserId(event.callEnderUserId());
        else
            callPeers->insert(CallPeer(event.callEnderUserId(), closing));
        break;
    }
    default:
        break;
    }
}

} // namespace call_view_kit_impl
