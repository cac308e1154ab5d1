/*
 * Tracks typing in a room, by the local user and by others, as one object per typing that lives
 * while the typing is taken to go on. A typing report finds or creates the state and restarts its
 * time to live; a stop report deletes it, and so does the timer if no report follows in time.
 * Either end runs the state's destructor, whose aboutToBeDestroyed signal makes the container drop
 * its pointers and emit the negative event. Positive events come from the state itself and are
 * passed on by the container.
 */
#include "TypingStates.h"

#include "Model.h"
#include "RoomPool.h"
#include "ModelEvents.h"
#include "time_util/GreenTimer.h"

#include <QTextStream>

namespace {

// Returned without being started: the countdown begins with the first resetTimeToLiveTimer(), and
// a state that never gets that call does not expire. Expiry uses deleteLater because the timer is
// a child of the state and must not be destroyed while it is still emitting.
GreenTimer *createTimeToLiveTimer(QObject *state)
{
    auto *timer = new GreenTimer(state);
    timer->setSingleShot(true);
    QObject::connect(timer, &GreenTimer::timeout, state, &QObject::deleteLater);
    return timer;
}

// The first positive event comes from the event loop, once the container has connected
// the state; the one-off timer goes with it.
template <typename State>
void scheduleFirstPositiveEvent(State *state)
{
    // An event emitted in the constructor would reach nobody, as the container connects
    // afterwards. The timer is a child of the state, so a state deleted before the event loop runs
    // sends no positive event, just the negative one.
    auto *once = new GreenTimer(state);
    once->setInterval(0);
    once->setSingleShot(true);
    QObject::connect(once, &GreenTimer::timeout, state, &State::emitPositiveTypingStateModelEvent);
    QObject::connect(once, &GreenTimer::timeout, once, &QObject::deleteLater);
    once->start();
}

// All three ids must match, so the same user can have separate states for different edited
// messages or parents. Null if there is none.
template <typename State>
State *findIn(const QList<State *> &states, qint64 userId, qint64 editingTextMessageId, qint64 parentTextMessageId)
{
    for (State *state : states) {
        if (state->userId() == userId && state->editingTextMessageId() == editingTextMessageId
            && state->parentTextMessageId() == parentTextMessageId)
            return state;
    }
    return nullptr;
}

} // namespace

LocalTypingState::LocalTypingState(qint64 userId, qint64 roomId, qint64 editingTextMessageId,
                                   qint64 parentTextMessageId)
    : m_userId(userId)
    , m_roomId(roomId)
    , m_editingTextMessageId(editingTextMessageId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_sendTypingActiveStatusTimer(new GreenTimer(this))
{
    // A local state repeats its positive event at this interval for as long as it lives; a remote
    // state emits it once.
    m_sendTypingActiveStatusTimer->setInterval(SendTypingActiveStatusIntervalMs);
    m_sendTypingActiveStatusTimer->setSingleShot(false);
    connect(m_sendTypingActiveStatusTimer, &GreenTimer::timeout, this,
            &LocalTypingState::emitPositiveTypingStateModelEvent);
    m_sendTypingActiveStatusTimer->start();
    m_timeToLiveTimer = createTimeToLiveTimer(this);
    scheduleFirstPositiveEvent(this);
}

// Emitted from this destructor's body, while the ids are still there to be read by the slot.
// QObject::destroyed would come too late for that, after the members are gone.
LocalTypingState::~LocalTypingState()
{
    emit aboutToBeDestroyed(this);
}

// Each call starts the countdown afresh, so the state lasts until this much time has passed
// without another call.
void LocalTypingState::resetTimeToLiveTimer(int milliseconds)
{
    m_timeToLiveTimer->start(milliseconds);
}

void LocalTypingState::emitPositiveTypingStateModelEvent()
{
    emit modelEvent(
        LocalTypingStateModelEvent(m_userId, m_roomId, true, m_editingTextMessageId, m_parentTextMessageId));
}

QString LocalTypingState::toString() const
{
    QString text;
    QTextStream(&text) << "LocalTypingState[m_userId=" << m_userId << ", m_roomId=" << m_roomId
                       << ", m_editingTextMessageId=" << m_editingTextMessageId
                       << ", m_parentTextMessageId=" << m_parentTextMessageId
                       << ", m_sendTypingActiveStatusTimer->remainingTime()="
                       << m_sendTypingActiveStatusTimer->remainingTime()
                       << ", m_timeToLiveTimer->remainingTime()=" << m_timeToLiveTimer->remainingTime() << "]";
    return text;
}

// Has no repeating timer, unlike the local state: it is kept alive from outside, by the broadcasts
// that restart its time to live.
RemoteTypingState::RemoteTypingState(qint64 userId, qint64 roomId, qint64 editingTextMessageId,
                                     qint64 parentTextMessageId)
    : m_userId(userId)
    , m_roomId(roomId)
    , m_editingTextMessageId(editingTextMessageId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_ttlTimer(createTimeToLiveTimer(this))
{
    scheduleFirstPositiveEvent(this);
}

RemoteTypingState::~RemoteTypingState()
{
    emit aboutToBeDestroyed(this);
}

void RemoteTypingState::resetTimeToLiveTimer(int milliseconds)
{
    m_ttlTimer->start(milliseconds);
}

void RemoteTypingState::emitPositiveTypingStateModelEvent()
{
    emit modelEvent(
        RemoteTypingStateModelEvent(m_userId, m_roomId, true, m_editingTextMessageId, m_parentTextMessageId));
}

QString RemoteTypingState::toString() const
{
    QString text;
    QTextStream(&text) << "RemoteTypingState[m_userId=" << m_userId << ", m_roomId=" << m_roomId
                       << ", m_editingTextMessageId=" << m_editingTextMessageId
                       << ", m_parentTextMessageId=" << m_parentTextMessageId
                       << ", m_ttlTimer->remainingTime()=" << m_ttlTimer->remainingTime() << "]";
    return text;
}

LocalTypingStates::LocalTypingStates(CRoom *room)
    : QObject(room)
    , m_room(room)
{
}

LocalTypingStates::~LocalTypingStates()
{
    // Each delete comes back through onTypingStateAboutToBeDestroyed(), which takes the state out
    // of m_typingStates. Looping over a copy keeps that from changing the list under the loop, and
    // the negative events still go out.
    const QList<LocalTypingState *> states = m_typingStates;
    for (LocalTypingState *state : states)
        delete state;
    m_typingStates.clear();
}

// Needs no stop report to end: if reports cease, the state expires after TimeToLiveMs and sends
// the same negative event as an explicit stop.
void LocalTypingStates::onTypingStateChangedInLocalTextMessageEditor(bool isTyping, qint64 editingTextMessageId,
                                                                     qint64 parentTextMessageId)
{
    const qint64 userId = m_room->pool()->model()->myUserId();
    if (isTyping)
        getOrCreateTypingState(userId, editingTextMessageId, parentTextMessageId)->resetTimeToLiveTimer(TimeToLiveMs);
    else
        deleteTypingStateIfAny(userId, editingTextMessageId, parentTextMessageId);
}

LocalTypingState *LocalTypingStates::findTypingState(qint64 userId, qint64 editingTextMessageId,
                                                     qint64 parentTextMessageId) const
{
    return findIn(m_typingStates, userId, editingTextMessageId, parentTextMessageId);
}

// States with other ids are left alone, so the local user can have several at once, for instance a
// reply and an edit. RemoteTypingStates allows one per user.
LocalTypingState *LocalTypingStates::getOrCreateTypingState(qint64 userId, qint64 editingTextMessageId,
                                                            qint64 parentTextMessageId)
{
    if (LocalTypingState *state = findTypingState(userId, editingTextMessageId, parentTextMessageId))
        return state;
    auto *state = new LocalTypingState(userId, m_room->roomId(), editingTextMessageId, parentTextMessageId);
    m_typingStates.append(state);
    // Must be connected before control returns to the event loop, where the first positive event
    // is due.
    connect(state, &LocalTypingState::modelEvent, this, &LocalTypingStates::modelEvent);
    connect(state, &LocalTypingState::aboutToBeDestroyed, this, &LocalTypingStates::onTypingStateAboutToBeDestroyed);
    return state;
}

void LocalTypingStates::deleteTypingStateIfAny(qint64 userId, qint64 editingTextMessageId,
                                               qint64 parentTextMessageId)
{
    // Deleting null does nothing, so a stop for a typing that is not held sends no event.
    delete findTypingState(userId, editingTextMessageId, parentTextMessageId);
}

// Runs for every end of a state, by stop, expiry or replacement of the container. It reads all ids
// from the state and leaves m_room out, which matters if the room is itself being torn down and
// deletes this child.
void LocalTypingStates::onTypingStateAboutToBeDestroyed(LocalTypingState *state)
{
    m_typingStates.removeOne(state);
    emit modelEvent(LocalTypingStateModelEvent(state->userId(), state->roomId(), false, state->editingTextMessageId(),
                                               state->parentTextMessageId()));
}

RemoteTypingStates::RemoteTypingStates(CRoom *room)
    : QObject(room)
    , m_room(room)
{
}

RemoteTypingStates::~RemoteTypingStates()
{
    // A copy for the same reason as in ~LocalTypingStates(): the slot called by each delete edits
    // both the list and the map.
    const QList<RemoteTypingState *> states = m_typingStates;
    for (RemoteTypingState *state : states)
        delete state;
    m_typingStates.clear();
    m_typingStateByUserId.clear();
}

// A sender that falls silent without a stop is dropped after TimeToLiveMs; repeated broadcasts for
// the same ids push that end back and create nothing new.
void RemoteTypingStates::onIncomingTypingStateBroadcast(qint64 userId, bool isTyping, qint64 editingTextMessageId,
                                                        qint64 parentTextMessageId)
{
    if (isTyping)
        getOrCreateTypingState(userId, editingTextMessageId, parentTextMessageId)->resetTimeToLiveTimer(TimeToLiveMs);
    else
        deleteTypingStateIfAny(userId, editingTextMessageId, parentTextMessageId);
}

// Looks at the user's one state and returns it only if both other ids match. If user 7 now types
// under parent 20, a late stop for parent 10 finds null here and leaves the present state in
// place.
RemoteTypingState *RemoteTypingStates::findTypingState(qint64 userId, qint64 editingTextMessageId,
                                                       qint64 parentTextMessageId) const
{
    RemoteTypingState *state = m_typingStateByUserId.value(userId);
    if (state && state->editingTextMessageId() == editingTextMessageId
        && state->parentTextMessageId() == parentTextMessageId)
        return state;
    return nullptr;
}

RemoteTypingState *RemoteTypingStates::getOrCreateTypingState(qint64 userId, qint64 editingTextMessageId,
                                                              qint64 parentTextMessageId)
{
    if (RemoteTypingState *state = findTypingState(userId, editingTextMessageId, parentTextMessageId))
        return state;
    // One state per user: typing elsewhere in the room ends the typing before.
    delete m_typingStateByUserId.value(userId);
    // The delete above has already run onTypingStateAboutToBeDestroyed(), so list and map have let
    // go of the old state and its negative event is out before the new state's positive one.
    auto *state = new RemoteTypingState(userId, m_room->roomId(), editingTextMessageId, parentTextMessageId);
    m_typingStates.append(state);
    m_typingStateByUserId.insert(userId, state);
    connect(state, &RemoteTypingState::modelEvent, this, &RemoteTypingStates::modelEvent);
    connect(state, &RemoteTypingState::aboutToBeDestroyed, this, &RemoteTypingStates::onTypingStateAboutToBeDestroyed);
    return state;
}

void RemoteTypingStates::deleteTypingStateIfAny(qint64 userId, qint64 editingTextMessageId,
                                                qint64 parentTextMessageId)
{
    delete findTypingState(userId, editingTextMessageId, parentTextMessageId);
}

// In the order in which the states were created, one entry per user.
QList<RemoteTypingStates::TypingUserData> RemoteTypingStates::typingUsers() const
{
    QList<TypingUserData> users;
    for (const RemoteTypingState *state : m_typingStates)
        users.append({state->userId(), state->editingTextMessageId(), state->parentTextMessageId()});
    return users;
}

QList<RemoteTypingStates::TypingUserData> RemoteTypingStates::typingUsers(qint64 parentTextMessageId) const
{
    QList<TypingUserData> users;
    for (const RemoteTypingState *state : m_typingStates) {
        // A state whose parent is -1 is listed for any parent asked for: with states under -1, 20
        // and 30, typingUsers(20) returns the first two.
        if (state->parentTextMessageId() == -1 || state->parentTextMessageId() == parentTextMessageId)
            users.append({state->userId(), state->editingTextMessageId(), state->parentTextMessageId()});
    }
    return users;
}

void RemoteTypingStates::onTypingStateAboutToBeDestroyed(RemoteTypingState *state)
{
    // Taken out before the event is emitted, so a slot that calls typingUsers() in response no
    // longer sees this user's ended typing.
    m_typingStates.removeOne(state);
    // The entry goes only if it points to this state; one that belongs to another state of the
    // same user stays.
    if (m_typingStateByUserId.value(state->userId()) == state)
        m_typingStateByUserId.remove(state->userId());
    emit modelEvent(RemoteTypingStateModelEvent(state->userId(), state->roomId(), false,
                                                state->editingTextMessageId(), state->parentTextMessageId()));
}
