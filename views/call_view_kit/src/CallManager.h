#pragma once

#include "prime/FlatSet.h"

#include <QObject>

class ViewContext;

// The per-profile controller of calls between the users of a room: turns the user's call
// commands into the room's call peers and requests to the server, and keeps the call
// peers in step with the server's call events.
class CallManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The profile's call manager, a child of the context, created on first use.
    static CallManager *instance(ViewContext *viewContext);

public slots:
    virtual void acceptIncomingCall(qint64 roomId, qint64 callerUserId) = 0;
    virtual void declineIncomingCall(qint64 roomId, qint64 callerUserId) = 0;
    virtual void startOutgoingDialing(qint64 roomId, const FlatSet<qint64> &calleeUserIds) = 0;
    virtual void cancelOutgoingDialing(qint64 roomId, const FlatSet<qint64> &calleeUserIds) = 0;
    virtual void endCall(qint64 roomId) = 0;
};
