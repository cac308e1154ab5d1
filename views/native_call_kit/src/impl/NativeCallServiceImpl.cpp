/*
 * Owns the rule of one current call: a replaced call is deleted later, and ending by identity
 * works only on an exact match.
 */
#include "impl/NativeCallServiceImpl.h"

#include "impl/Call.h"

namespace native_call_kit_impl {

void NativeCallServiceImpl::endCall(const QByteArray &serverId, qint64 roomId, qint64 userId)
{
    if (isCurrentCall(serverId, roomId, userId))
        endCurrentCall();
}

void NativeCallServiceImpl::setCurrentCall(Call *call)
{
    // Setting the same call again must not reach deleteLater(), which would leave m_currentCall
    // pointing to a deleted object.
    if (call == m_currentCall)
        return;
    if (m_currentCall)
        m_currentCall->deleteLater();
    m_currentCall = call;
}

bool NativeCallServiceImpl::isCurrentCall(const QByteArray &serverId, qint64 roomId, qint64 userId) const
{
    return m_currentCall && m_currentCall->serverId() == serverId && m_currentCall->roomId() == roomId
        && m_currentCall->callerUserId() == userId;
}

} // namespace native_call_kit_impl
