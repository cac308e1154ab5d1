/*
 * Turns a change of a room's call peers into its consequences, by comparing the old and new peers
 * that the event carries. Three steps run in a fixed order: the intercom switches, the end of my
 * part in the call, and the end of a call with one participant left. The last two clear the room's
 * peers, which is itself a change that can come back through onModelEvent(), so their conditions
 * must stop holding once the peers are gone.
 */
#include "impl/call_manager/CallPeersChangeHandler.h"

#include "MasterIntercomState.h"
#include "Model.h"
#include "Network.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "call/CallEndReason.h"
#include "call/CallPeers.h"
#include "call/EndCallRequest.h"
#include "core/Request.h"
#include "impl/call_manager/Util.h"

namespace call_view_kit_impl {

namespace csp = client_server_protocol;

CallPeersChangeHandler::CallPeersChangeHandler(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->model(), &Model::modelEvent, this, &CallPeersChangeHandler::onModelEvent);
}

void CallPeersChangeHandler::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::CallPeersChanged)
        return;
    const auto &change = static_cast<const CallPeersChangedModelEvent &>(event);
    handleMyUserOnOffTheLine(change);
    handleMyCallPeerRemoved(change);
    handleCallAutoFinalize(change);
}

void CallPeersChangeHandler::handleMyUserOnOffTheLine(const CallPeersChangedModelEvent &event)
{
    const qint64 myUserId = m_viewContext->model()->myUserId();
    // A user missing from a map is read as a null peer, so joining and leaving need no separate
    // lookup.
    const CallState oldState = event.oldCallPeers().value(myUserId).callState();
    const CallState newState = event.newCallPeers().value(myUserId).callState();
    CRoom *cRoom = m_viewContext->model()->roomPool()->getOrCreateCRoom(event.roomId());
    // Only crossing between off and on the line counts; a change from one on-the-line state to
    // another leaves the switches alone and does not show the room.
    if (!oldState.isOnTheLine() && newState.isOnTheLine()) {
        const bool isCall = newState == CallState::OnTheLineInCall;
        MasterIntercomState state;
        // Listen and watch go on in both cases and stream stays off; talk goes on only in a call,
        // so plain intercom starts with talk off.
        state.setListenTalkWatchStreamEnabled(true, isCall, true, false);
        cRoom->setMasterIntercomState(state);
        if (isCall)
            m_viewContext->showRoom(event.roomId());
    } else if (oldState.isOnTheLine() && !newState.isOnTheLine()) {
        cRoom->setMasterIntercomState(MasterIntercomState());
    }
}

void CallPeersChangeHandler::handleMyCallPeerRemoved(const CallPeersChangedModelEvent &event)
{
    const qint64 myUserId = m_viewContext->model()->myUserId();
    const CallPeer oldPeer = event.oldCallPeers().value(myUserId);
    // Goes on only if my user had a peer and has none now. Leaving the OnTheLineInIntercom state
    // ends no call, so it sends nothing.
    if (oldPeer.isNull() || !event.newCallPeers().value(myUserId).isNull()
        || oldPeer.callState() == CallState::OnTheLineInIntercom)
        return;
    // The others' peers go too. The change this causes no longer has my user among its old peers,
    // so it returns above and no second request is sent.
    Util::callPeersOf(event.roomId(), m_viewContext)->clear();
    const csp::CallEndReason reason = csp::CallEndReason::HungUp;
    const csp::EndCallRequest request(csp::Request::nextRequestId(), event.roomId(), myUserId, reason);
    if (reason.isUserTriggered())
        m_viewContext->network()->sendUserTriggeredRequest(request, this);
    else
        m_viewContext->network()->sendSystemTriggeredRequest(request);
}

void CallPeersChangeHandler::handleCallAutoFinalize(const CallPeersChangedModelEvent &event)
{
    // Without somebody leaving the in-call state, a lone in-call peer does not end the call.
    if (event.transitionsFrom(CallState::OnTheLineInCall).isEmpty())
        return;
    const CallPeerMap &peers = event.newCallPeers();
    // While someone is still being dialed or dialing, the call may yet gain a participant, so it
    // is kept.
    if (!peers.callPeersByCallStates({CallState::IncomingDialingInProgress, CallState::OutgoingDialingInProgress})
             .isEmpty())
        return;
    // If one of two in-call peers leaves, 1 remains and the call ends; if one of three leaves, 2
    // remain and it goes on.
    if (peers.callPeersByCallState(CallState::OnTheLineInCall).size() != 1)
        return;
    // If the one left is my user, this removes my peer, and handleMyCallPeerRemoved() then tells
    // the server about the end.
    Util::callPeersOf(event.roomId(), m_viewContext)->clear();
}

} // namespace call_view_kit_impl
