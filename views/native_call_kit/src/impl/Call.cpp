/*
 * Copies a call's identity into its members; the state starts as Created through its initialiser.
 */
#include "impl/Call.h"

namespace native_call_kit_impl {

Call::Call(const QByteArray &serverId, qint64 roomId, qint64 callerUserId, QObject *parent)
    : QObject(parent)
    , m_serverId(serverId)
    , m_roomId(roomId)
    , m_callerUserId(callerUserId)
{
}

} // namespace native_call_kit_impl
