/*
 * Holds a room's call peers, moves them on when their states time out, and announces the
 * differences. The announcing mutators follow one pattern: copy the old map, change the peers and
 * their start times together, then call checkForChanges, which compares the maps, revises the
 * service timer and queues an event with both. The timer drives onService, which uses the same
 * pattern. A separate object empties the rooms' peers while the network stays logged out.
 */
#include "CallPeers.h"

#include "Model.h"
#include "Network.h"
#include "RoomPool.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "time_util/GreenTimer.h"

#include <QDateTime>
#include <QList>

#include <utility>

// Needs the users of both maps: one just added is missing from the old map, and one just removed
// is missing from the new one.
FlatSet<qint64> CallPeersChangedModelEvent::userIdsToCheck() const
{
    QList<qint64> ids = m_newCallPeers.keys();
    ids.append(m_oldCallPeers.keys());
    return FlatSet<qint64>(ids);
}

template <typename Matches>
QList<CallPeer> CallPeersChangedModelEvent::transitions(Matches matches) const
{
    QList<CallPeer> peers;
    for (const qint64 userId : userIdsToCheck()) {
        // A user missing from a map reads as a default peer, whose state is Undefined. If user 3
        // was in CalleeIsBusy and is gone from the new map, transitionsFrom(CalleeIsBusy)
        // therefore returns user 3 with the state Undefined.
        const CallState oldState = m_oldCallPeers.value(userId).callState();
        const CallState newState = m_newCallPeers.value(userId).callState();
        if (matches(oldState.value(), newState.value()))
            peers.append(CallPeer(userId, newState));
    }
    return peers;
}

QList<CallPeer> CallPeersChangedModelEvent::transitionsFrom(CallState from) const
{
    return transitions([from](CallState::Value o, CallState::Value n) { return o == from && n != from; });
}

QList<CallPeer> CallPeersChangedModelEvent::transitionsTo(CallState to) const
{
    return transitions([to](CallState::Value o, CallState::Value n) { return o != to && n == to; });
}

QList<CallPeer> CallPeersChangedModelEvent::transitionsFromTo(CallState from, CallState to) const
{
    // Does not itself require a change: with from equal to to, it selects the peers that stayed in
    // that state.
    return transitions([from, to](CallState::Value o, CallState::Value n) { return o == from && n == to; });
}

QString CallPeersChangedModelEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(
                              QStringLiteral("virtual QString CallPeersChangedModelEvent::toString() const")),
                          QString());
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    helper.append(QStringLiteral("m_newCallPeers"), m_newCallPeers.toString());
    helper.append(QStringLiteral("m_oldCallPeers"), m_oldCallPeers.toString());
    return helper.toString();
}

CallPeers::CallPeers(qint64 roomId, Model *model, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
    , m_model(model)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

// Sets the start time even when the state is the same, so inserting an equal peer again restarts
// its time-out, although checkForChanges then finds equal maps and announces nothing.
void CallPeers::store(const CallPeer &callPeer)
{
    m_callPeers.insert(callPeer.userId(), callPeer);
    m_stateStartTimes.insert(callPeer.userId(), m_clock());
}

void CallPeers::insert(const CallPeer &callPeer)
{
    const CallPeerMap old = m_callPeers;
    store(callPeer);
    checkForChanges(old);
}

void CallPeers::insert(const QList<CallPeer> &callPeers)
{
    const CallPeerMap old = m_callPeers;
    // The whole batch leads to at most one event. For a user listed twice, the last entry stays.
    for (const CallPeer &callPeer : callPeers)
        store(callPeer);
    checkForChanges(old);
}

void CallPeers::insertSilently(const CallPeer &callPeer)
{
    store(callPeer);
}

void CallPeers::removeByUserId(qint64 userId)
{
    removeByUserIds(FlatSet<qint64>{userId});
}

void CallPeers::removeByUserIds(const FlatSet<qint64> &userIds)
{
    const CallPeerMap old = m_callPeers;
    for (const qint64 userId : userIds) {
        m_callPeers.remove(userId);
        m_stateStartTimes.remove(userId);
    }
    checkForChanges(old);
}

void CallPeers::clear()
{
    const CallPeerMap old = m_callPeers;
    m_callPeers.clear();
    m_stateStartTimes.clear();
    delete m_serviceTimer;
    checkForChanges(old);
}

FlatSet<qint64> CallPeers::userIdsByCallState(CallState callState) const
{
    QList<qint64> ids;
    for (const CallPeer &peer : m_callPeers.callPeersByCallState(callState))
        ids.append(peer.userId());
    return FlatSet<qint64>(ids);
}

// The outgoing state is looked for on the other users: a peer in it who is not my user is someone
// being dialed, while my user's own entry does not count.
bool CallPeers::isMyUserMakingOutgoingDialing() const
{
    const qint64 myUserId = m_model->myUserId();
    for (const CallPeer &peer : m_callPeers.callPeersByCallState(CallState::OutgoingDialingInProgress)) {
        if (peer.userId() != myUserId)
            return true;
    }
    return false;
}

double CallPeers::remainingCallStateTimeProgress(qint64 userId) const
{
    const qint64 timeout = m_callPeers.value(userId).callState().timeoutInMillis();
    if (timeout <= 0)
        return 0.0;
    // With a time-out of 30000 ms, a start at 1000 and a clock at 16000, 15000 ms remain and the
    // result is 0.5. The cap at 1.0 below matters when the clock has been set back since the
    // start.
    const qint64 remaining = m_stateStartTimes.value(userId, 0) + timeout - m_clock();
    if (remaining <= 0)
        return 0.0;
    return qMin(1.0, double(remaining) / double(timeout));
}

void CallPeers::onService()
{
    const qint64 now = m_clock();
    const CallPeerMap old = m_callPeers;
    // Iterates over the copy, because store and remove change m_callPeers during the loop.
    for (const CallPeer &peer : old) {
        const qint64 timeout = peer.callState().timeoutInMillis();
        // A negative time-out marks a state that does not expire.
        if (timeout < 0)
            continue;
        // The last millisecond still belongs to the state: started at 1000 with a time-out of
        // 5000, it is kept at 6000 and expires at 6001.
        if (m_stateStartTimes.value(peer.userId(), 0) + timeout >= now)
            continue;
        const CallState next = peer.callState().nextOnTimeout();
        if (next != CallState::Undefined) {
            // The next state starts at the present clock time, not at the moment the old one ran
            // out, and a peer advances at most one state per tick.
            store(CallPeer(peer.userId(), next));
        } else {
            m_callPeers.remove(peer.userId());
            m_stateStartTimes.remove(peer.userId());
        }
    }
    checkForChanges(old);
}

namespace {

// The changes of call peers not yet announced on this thread. A listener that changes
// call peers while a change is announced has its change announced after that one, so
// every listener sees the changes in the order they were made.
struct PendingCallPeersChanges
{
    // True while the outermost checkForChanges on this thread is emitting; calls nested in it only
    // add to the queue.
    bool isAnnouncing = false;
    // The model is held weakly, since it may be destroyed while its event waits; such an event is
    // dropped.
    QList<std::pair<QPointer<Model>, CallPeersChangedModelEvent>> events;
};

// The queue belongs to the thread, not to one CallPeers, so changes in different rooms also keep
// their order.
PendingCallPeersChanges &pendingCallPeersChanges()
{
    thread_local PendingCallPeersChanges pending;
    return pending;
}

} // namespace

void CallPeers::checkForChanges(const CallPeerMap &oldCallPeers)
{
    if (static_cast<const QMap<qint64, CallPeer> &>(m_callPeers) == static_cast<const QMap<qint64, CallPeer> &>(oldCallPeers))
        return;
    reviseServiceTimer();
    PendingCallPeersChanges &pending = pendingCallPeersChanges();
    // The event holds copies of both maps, so later changes to the room do not alter what its
    // listeners see.
    pending.events.append({QPointer<Model>(m_model), CallPeersChangedModelEvent(m_roomId, m_callPeers, oldCallPeers)});
    // A listener that calls insert gets here: insert returns before its own event is emitted, and
    // the loop below, still running further up the stack, emits it afterwards.
    if (pending.isAnnouncing)
        return;
    pending.isAnnouncing = true;
    while (!pending.events.isEmpty()) {
        // Taken off the queue before it is emitted, since listeners may append to the queue
        // meanwhile. The loop uses no member of this object.
        const auto [model, event] = pending.events.takeFirst();
        if (model)
            emit model->modelEvent(event);
    }
    pending.isAnnouncing = false;
}

void CallPeers::reviseServiceTimer()
{
    // The timer exists only while there are peers to watch. Being a QPointer, m_serviceTimer turns
    // null when the timer is deleted, so the next announced insert creates a new one.
    if (!m_callPeers.isEmpty() && !m_serviceTimer) {
        m_serviceTimer = new GreenTimer(this);
        m_serviceTimer->setInterval(1000);
        connect(m_serviceTimer, &GreenTimer::timeout, this, &CallPeers::onService);
        m_serviceTimer->start();
    } else if (m_callPeers.isEmpty() && m_serviceTimer) {
        delete m_serviceTimer;
    }
}

OfflineTimeoutCallFinalizer::OfflineTimeoutCallFinalizer(Model *model)
    : QObject(model)
    , m_model(model)
{
    connect(m_model->network(), &Network::networkStateChanged, this, &OfflineTimeoutCallFinalizer::reviseTimer);
    // Called once directly, so that the countdown also starts when the network is already logged
    // out and no state change follows.
    reviseTimer();
}

void OfflineTimeoutCallFinalizer::reviseTimer()
{
    if (m_model->network()->isLoggedIn()) {
        delete m_timer;
        return;
    }
    // A running countdown is kept: moving between states that are not logged in must not put off
    // the time-out. Only a login ends it, and the next loss of login starts a full interval again.
    if (m_timer)
        return;
    m_timer = new GreenTimer(this);
    connect(m_timer, &GreenTimer::timeout, this, &OfflineTimeoutCallFinalizer::onTimeout);
    m_timer->setInterval(TimeoutMs);
    m_timer->start();
}

void OfflineTimeoutCallFinalizer::onTimeout()
{
    // A room without peers emits nothing here, because clear then compares two empty maps.
    for (CRoom *cRoom : m_model->roomPool()->cRooms())
        cRoom->callPeers()->clear();
}
