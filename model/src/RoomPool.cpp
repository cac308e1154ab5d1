/*
 * Builds and drops the per-room runtime objects and passes their changes upward. RoomPool compares
 * its list with the engine's rooms at construction and on each room creation or deletion event. A
 * CRoom creates its parts as its own children and re-emits the modelEvent of those connected in
 * its constructor; the pool re-emits the CRoom's, so such a change reaches whoever listens to the
 * pool. The setters store the value before they emit, so receivers read the new state.
 */
#include "RoomPool.h"

#include "Engine.h"
#include "call/CallPeers.h"
#include "intercom/IntercomState.h"
#include "EngineEvent.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomEngine.h"
#include "RoomRemoteControlSummary.h"
#include "RoomSet.h"
#include "search/TextMessageSearch.h"
#include "typing/TypingStates.h"

// Some parts take the model from pool->model() while this runs, so the pool must have its model
// before it creates a room.
CRoom::CRoom(qint64 roomId, RoomPool *pool)
    : QObject(pool)
    , m_roomId(roomId)
    , m_pool(pool)
    , m_localTypingStates(new LocalTypingStates(this))
    , m_remoteTypingStates(new RemoteTypingStates(this))
    , m_callPeers(new CallPeers(roomId, pool->model(), this))
    , m_roomIntercomSummaryHolder(new RoomIntercomSummaryHolder(this))
    , m_textMessageSearch(new TextMessageSearch(roomId, pool->model(), this))
    , m_roomRemoteControlSummary(new RoomRemoteControlSummary(roomId, this))
{
    connect(m_localTypingStates, &LocalTypingStates::modelEvent, this, &CRoom::modelEvent);
    connect(m_remoteTypingStates, &RemoteTypingStates::modelEvent, this, &CRoom::modelEvent);
    connect(m_textMessageSearch, &TextMessageSearch::modelEvent, this, &CRoom::modelEvent);
    connect(m_roomRemoteControlSummary, &RoomRemoteControlSummary::modelEvent, this, &CRoom::modelEvent);
}

const RoomIntercomSummary &CRoom::roomIntercomSummary() const
{
    return m_roomIntercomSummaryHolder->roomIntercomSummary();
}

void CRoom::setScreenSharingEnabled(bool enabled)
{
    if (enabled == m_screenSharingEnabled)
        return;
    m_screenSharingEnabled = enabled;
    emit modelEvent(ScreenSharingEnabledChangedModelEvent(m_roomId));
}

void CRoom::setMasterIntercomState(const MasterIntercomState &state)
{
    if (state == m_masterIntercomState)
        return;
    m_masterIntercomState = state;
    emit modelEvent(MasterIntercomStateChangedModelEvent(m_roomId));
}

RoomPool::RoomPool(Model *model)
    : QObject(model)
    , m_model(model)
{
    connect(m_model->engine(), &Engine::engineEvent, this, &RoomPool::onEngineEvent);
    syncWithEngine();
}

CRoom *RoomPool::findCRoomByRoomId(qint64 roomId) const
{
    for (CRoom *cRoom : m_cRooms) {
        if (cRoom->roomId() == roomId)
            return cRoom;
    }
    return nullptr;
}

// A room the engine does not know gets an object as well; the next syncWithEngine removes it
// again.
CRoom *RoomPool::getOrCreateCRoom(qint64 roomId)
{
    if (CRoom *cRoom = findCRoomByRoomId(roomId))
        return cRoom;
    auto *cRoom = new CRoom(roomId, this);
    m_cRooms.append(cRoom);
    connect(cRoom, &CRoom::modelEvent, this, &RoomPool::modelEvent);
    return cRoom;
}

void RoomPool::syncWithEngine()
{
    const RoomSet rooms = m_model->engine()->roomEngine()->allRooms();
    for (qsizetype i = 0; i < m_cRooms.size();) {
        if (rooms.containsPrimaryKey(m_cRooms.at(i)->roomId())) {
            ++i;
            continue;
        }
        // The index does not advance here, because takeAt moves the next room into this place. The
        // room leaves the list before it is deleted, so a lookup made during its destruction
        // cannot find it.
        delete m_cRooms.takeAt(i);
    }
    for (const Room &room : rooms)
        getOrCreateCRoom(room.roomId());
}

void RoomPool::setRoomsSearchPhrase(const QString &phrase)
{
    // Copied before the assignment because the event carries both the new and the old phrase.
    const QString old = m_roomsSearchPhrase;
    m_roomsSearchPhrase = phrase;
    emit modelEvent(RoomsSearchCriteriaChangedModelEvent(phrase, old));
}

UserIntercomSummary RoomPool::summarizedMasterIntercomStates() const
{
    // A room is listed once per switch that is on: with only listen and talk on in room 7, 7
    // enters those two sets and neither of the video ones.
    QList<long long> listen, talk, watch, stream;
    for (const CRoom *cRoom : m_cRooms) {
        const MasterIntercomState &state = cRoom->masterIntercomState();
        if (state.isListenEnabled())
            listen.append(cRoom->roomId());
        if (state.isTalkEnabled())
            talk.append(cRoom->roomId());
        if (state.isWatchVideoEnabled())
            watch.append(cRoom->roomId());
        if (state.isVideoStreamEnabled())
            stream.append(cRoom->roomId());
    }
    return UserIntercomSummary(m_model->myUserId(), FlatSet<long long>(listen), FlatSet<long long>(talk),
                               FlatSet<long long>(watch), FlatSet<long long>(stream));
}

void RoomPool::onEngineEvent(const EngineEvent &event)
{
    // Both events lead to the same full comparison, so the room id in the event is not needed.
    if (event.type() == EngineEventType::RoomCreated || event.type() == EngineEventType::RoomDeleted)
        syncWithEngine();
}
