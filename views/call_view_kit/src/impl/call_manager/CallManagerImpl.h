#pragma once

#include "CallManager.h"

namespace call_view_kit_impl {

// The call manager with its handlers and sound players, which run from its creation.
class CallManagerImpl : public CallManager
{
    Q_OBJECT
public:
    explicit CallManagerImpl(ViewContext *viewContext);

    static CallManager *instance(ViewContext *viewContext);

    void acceptIncomingCall(qint64 roomId, qint64 callerUserId) override;
    void declineIncomingCall(qint64 roomId, qint64 callerUserId) override;
    void startOutgoingDialing(qint64 roomId, const FlatSet<qint64> &calleeUserIds) override;
    void cancelOutgoingDialing(qint64 roomId, const FlatSet<qint64> &calleeUserIds) override;
    void endCall(qint64 roomId) override;

private:
    ViewContext *m_viewContext;
};

} // namespace call_view_kit_impl
