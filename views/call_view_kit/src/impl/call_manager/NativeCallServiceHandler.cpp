/*
 * Applies what the platform's call service reports to the call peers and the intercom of a room.
 * The service is global, so its signals reach the handler of each profile, and every slot first
 * compares the server id with its own. Accepting and declining go on to CallActionHandler, while
 * the end of a call and muting are handled here.
 */
#include "impl/call_manager/NativeCallServiceHandler.h"

#include "Engine.h"
#include "MasterIntercomState.h"
#include "Model.h"
#include "NativeCallService.h"
#include "Network.h"
#include "RoomPool.h"
#include "ServerPropertyEngine.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "call/EndCallRequest.h"
#include "core/Request.h"
#include "impl/call_manager/CallActionHandler.h"
#include "impl/call_manager/Util.h"

namespace call_view_kit_impl {

namespace csp = client_server_protocol;

NativeCallServiceHandler::NativeCallServiceHandler(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    NativeCallService *service = NativeCallService::global();
    connect(service, &NativeCallService::callAccepted, this, &NativeCallServiceHandler::onCallAccepted);
    connect(service, &NativeCallService::callDeclined, this, &NativeCallServiceHandler::onCallDeclined);
    connect(service, &NativeCallService::callEnded, this, &NativeCallServiceHandler::onCallEnded);
    connect(service, &NativeCallService::microphoneMuted, this, &NativeCallServiceHandler::onMicrophoneMuted);
}

bool NativeCallServiceHandler::isMyServer(const QByteArray &serverId) const
{
    return serverId == m_viewContext->model()->engine()->serverPropertyEngine()->serverId();
}

void NativeCallServiceHandler::onCallAccepted(const QByteArray &serverId, qint64 roomId, qint64 userId)
{
    if (!isMyServer(serverId))
        return;
    // acceptIncomingCall() refuses a caller who is not in this state, and the user may accept in
    // the platform's interface before the room has such a peer. Inserting it first lets the check
    // pass.
    Util::callPeersOf(roomId, m_viewContext)->insertSilently(CallPeer(userId, CallState::IncomingDialingInProgress));
    CallActionHandler::acceptIncomingCall(roomId, userId, m_viewContext);
}

void NativeCallServiceHandler::onCallDeclined(const QByteArray &serverId, qint64 roomId, qint64 userId)
{
    if (!isMyServer(serverId))
        return;
    CallActionHandler::declineIncomingCall(roomId, userId, m_viewContext);
}

void NativeCallServiceHandler::onCallEnded(const QByteArray &serverId, qint64 roomId, qint64 userId)
{
    if (!isMyServer(serverId))
        return;
    CallPeers *callPeers = Util::callPeersOf(roomId, m_viewContext);
    // The state must be read before clear() below, after which there is no peer to find. Only a
    // call under way is reported as hung up from here.
    if (callPeers->findByUserId(userId).callState() == CallState::OnTheLineInCall) {
        m_viewContext->network()->sendUserTriggeredRequest(
            csp::EndCallRequest(csp::Request::nextRequestId(), roomId, userId, csp::CallEndReason::HungUp), this);
    }
    // Runs whatever the state was, so a call that was still dialing also disappears from the room.
    callPeers->clear();
}

void NativeCallServiceHandler::onMicrophoneMuted(const QByteArray &serverId, qint64 roomId, bool muted)
{
    if (!isMyServer(serverId))
        return;
    CRoom *cRoom = m_viewContext->model()->roomPool()->getOrCreateCRoom(roomId);
    // The state is read, changed in one switch and written back, so listening, watching and
    // streaming keep their values. A mute report of true becomes talk disabled.
    MasterIntercomState state = cRoom->masterIntercomState();
    state.setTalkEnabled(!muted);
    cRoom->setMasterIntercomState(state);
}

} // namespace call_view_kit_impl
