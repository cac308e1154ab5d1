/*
 * Tracks a single call through its states without any system integration. Starting a call replaces
 * the current one, and endCall() of the base class arrives here through endCurrentCall().
 */
#include "impl/DesktopCallService.h"

#include "impl/DesktopCall.h"

namespace native_call_kit_impl {

void DesktopCallService::startIncomingCall(const QByteArray &serverId, qint64 roomId, qint64 callerUserId, qint64)
{
    auto *call = new DesktopCall(serverId, roomId, callerUserId, this);
    setCurrentCall(call);
    call->setState(Call::State::Incoming);
}

void DesktopCallService::startOutgoingCall(const QByteArray &serverId, qint64 roomId, qint64 userId, const QString &)
{
    auto *call = new DesktopCall(serverId, roomId, userId, this);
    setCurrentCall(call);
    call->setState(Call::State::Outgoing);
}

void DesktopCallService::onOutgoingCallAccepted()
{
    if (currentCall())
        currentCall()->setState(Call::State::Connected);
}

void DesktopCallService::endCurrentCall()
{
    if (!currentCall())
        return;
    // Has to come before the clearing, after which currentCall() is null; whoever still holds the
    // call can read Ended until it is deleted.
    currentCall()->setState(Call::State::Ended);
    setCurrentCall(nullptr);
}

} // namespace native_call_kit_impl
