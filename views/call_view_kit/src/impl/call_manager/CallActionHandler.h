#pragma once

#include "prime/FlatSet.h"

class CallPeers;
class ViewContext;

namespace call_view_kit_impl {

// The user's call commands: each changes the room's call peers, then tells the server
// (user-triggered, answers not examined).
class CallActionHandler
{
public:
    static void acceptIncomingCall(qint64 roomId, qint64 callerUserId, ViewContext *viewContext);
    static void declineIncomingCall(qint64 roomId, qint64 callerUserId, ViewContext *viewContext);
    static void startOutgoingDialing(qint64 roomId, const FlatSet<qint64> &calleeUserIds, ViewContext *viewContext);
    static void cancelOutgoingDialing(qint64 roomId, const FlatSet<qint64> &calleeUserIds, ViewContext *viewContext);
    // Only removes my user's peer; the change handler tells the server.
    static void endCall(qint64 roomId, ViewContext *viewContext);
};

} // namespace call_view_kit_impl
