/*
 * Waits for the engine event that announces one given room, shows the room once and then deletes
 * itself; a single-shot timer deletes it if the event does not come in time.
 */
#include "impl/CreatedRoomShower.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "ViewContext.h"
#include "time_util/GreenTimer.h"

namespace room_actions_impl {

namespace {

constexpr int LifetimeInMillis = 10000;

} // namespace

CreatedRoomShower::CreatedRoomShower(qint64 createdRoomId, ViewContext *viewContext)
    : QObject(viewContext)
    , m_createdRoomId(createdRoomId)
    , m_viewContext(viewContext)
{
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &CreatedRoomShower::onEngineEvent);
    auto *timer = new GreenTimer(this);
    timer->setSingleShot(true);
    connect(timer, &GreenTimer::timeout, this, &QObject::deleteLater);
    timer->start(LifetimeInMillis);
}

void CreatedRoomShower::onEngineEvent(const EngineEvent &event)
{
    // The type must be tested before the cast. deleteLater() acts only when control returns to the
    // event loop, so m_isDone stops a second matching event from showing the room again.
    if (m_isDone || event.type() != EngineEventType::RoomCreated
        || static_cast<const RoomCreatedEngineEvent &>(event).roomId() != m_createdRoomId)
        return;
    m_isDone = true;
    m_viewContext->showRoom(m_createdRoomId);
    deleteLater();
}

} // namespace room_actions_impl
