#pragma once

#include "impl/NativeCallServiceImpl.h"

namespace native_call_kit_impl {

// The desktop has no call integration: the service keeps its current call and shows and
// signals nothing.
class DesktopCallService : public NativeCallServiceImpl
{
    Q_OBJECT
public:
    using NativeCallServiceImpl::NativeCallServiceImpl;

    void startIncomingCall(const QByteArray &serverId, qint64 roomId, qint64 callerUserId, qint64 extra) override;
    void startOutgoingCall(const QByteArray &serverId, qint64 roomId, qint64 userId, const QString &text) override;
    void onOutgoingCallAccepted() override;
    void endCurrentCall() override;
};

} // namespace native_call_kit_impl
