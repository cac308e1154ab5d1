#pragma once

#include "CallPeer.h"
#include "ModelEvent.h"
#include "time_util/GreenTimer.h"

#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

class Model;

class CallPeersChangedModelEvent : public ModelEvent
{
public:
    CallPeersChangedModelEvent(qint64 roomId, const CallPeerMap &newCallPeers, const CallPeerMap &oldCallPeers)
        : ModelEvent(ModelEventType::CallPeersChanged)
        , m_roomId(roomId)
        , m_newCallPeers(newCallPeers)
        , m_oldCallPeers(oldCallPeers)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const CallPeerMap &newCallPeers() const { return m_newCallPeers; }
    const CallPeerMap &oldCallPeers() const { return m_oldCallPeers; }

    FlatSet<qint64> userIdsToCheck() const;
    // The peers (with their new state; Undefined when removed) that left, entered or
    // went between the states.
    QList<CallPeer> transitionsFrom(CallState from) const;
    QList<CallPeer> transitionsTo(CallState to) const;
    QList<CallPeer> transitionsFromTo(CallState from, CallState to) const;

    QString toString() const override;

private:
    template <typename Matches>
    QList<CallPeer> transitions(Matches matches) const;

    qint64 m_roomId;
    CallPeerMap m_newCallPeers;
    CallPeerMap m_oldCallPeers;
};

// The call peers of one room with the time each entered its state; applies the states'
// time-outs once a second while the room has peers, and announces every change on the
// model's signal.
class CallPeers : public QObject
{
public:
    using Clock = std::function<qint64()>;

    CallPeers(qint64 roomId, Model *model, QObject *parent);

    // Milliseconds since the epoch; the system clock unless a test sets another.
    void setClock(const Clock &clock) { m_clock = clock; }

    void insert(const CallPeer &callPeer);
    void insert(const QList<CallPeer> &callPeers);
    // Stores without announcing and without starting the time-outs' timer.
    void insertSilently(const CallPeer &callPeer);
    void removeByUserId(qint64 userId);
    void removeByUserIds(const FlatSet<qint64> &userIds);
    void clear();

    CallPeer findByUserId(qint64 userId) const { return m_callPeers.value(userId); }
    CallPeerList allCallPeers() const { return CallPeerList(m_callPeers.values()); }
    QList<CallPeer> callPeersByCallState(CallState callState) const { return m_callPeers.callPeersByCallState(callState); }
    QList<CallPeer> callPeersByCallStates(const QList<CallState> &callStates) const
    {
        return m_callPeers.callPeersByCallStates(callStates);
    }
    FlatSet<qint64> userIdsByCallState(CallState callState) const;
    bool isMyUserMakingOutgoingDialing() const;
    // The share of the state's time-out still left: 1.0 on entry down to 0.0.
    double remainingCallStateTimeProgress(qint64 userId) const;

    // One tick of the time-outs' timer.
    void onService();
    GreenTimer *serviceTimer() const { return m_serviceTimer; }

private:
    void store(const CallPeer &callPeer);
    void checkForChanges(const CallPeerMap &oldCallPeers);
    void reviseServiceTimer();

    qint64 m_roomId;
    Model *m_model;
    CallPeerMap m_callPeers;
    QMap<qint64, qint64> m_stateStartTimes;
    QPointer<GreenTimer> m_serviceTimer;
    Clock m_clock;
};

// Clears the call peers of every room 30 s after the network left the logged-in state,
// and every 30 s after that while it stays out.
class OfflineTimeoutCallFinalizer : public QObject
{
public:
    static constexpr int TimeoutMs = 30000;

    explicit OfflineTimeoutCallFinalizer(Model *model);

    void reviseTimer();
    void onTimeout();
    GreenTimer *timer() const { return m_timer; }

private:
    Model *m_model;
    QPointer<GreenTimer> m_timer;
};
