#pragma once

#include "NativeCallService.h"

namespace native_call_kit_impl {

class Call;

// What every implementation shares: the needs and at most one current call.
class NativeCallServiceImpl : public NativeCallService
{
    Q_OBJECT
public:
    using NativeCallService::NativeCallService;

    void setNeeds(NativeCallServiceNeeds *needs) override { m_needs = needs; }
    // Ends the current call when it is this one.
    void endCall(const QByteArray &serverId, qint64 roomId, qint64 userId) override;

    NativeCallServiceNeeds *needs() const { return m_needs; }
    Call *currentCall() const { return m_currentCall; }
    // The call replaced is released later; null is allowed.
    void setCurrentCall(Call *call);
    bool isCurrentCall(const QByteArray &serverId, qint64 roomId, qint64 userId) const;

private:
    NativeCallServiceNeeds *m_needs = nullptr;
    Call *m_currentCall = nullptr;
};

} // namespace native_call_kit_impl
