/*
 * Looks for an existing private room first, then checks the permission, then asks the server to
 * create one. The request's outcome is not read here: the routine waits for the engine to report a
 * created room and searches again. Every ending after the start goes through finish() or, on early
 * destruction, the destructor.
 */
#include "GoToPrivateChatRoutine.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "permission_watchers/RoomPermissionWatchers.h"
#include "room/CreatePrivateRoomRequest.h"
#include "time_util/GreenTimer.h"

#include <QDebug>

GoToPrivateChatRoutine::GoToPrivateChatRoutine(qint64 otherUserId, ViewContext *viewContext)
    : QObject(viewContext)
    , m_otherUserId(otherUserId)
    , m_viewContext(viewContext)
{
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &GoToPrivateChatRoutine::onEngineEvent);
}

GoToPrivateChatRoutine::~GoToPrivateChatRoutine()
{
    // Gone with the profile before the end: the caller still hears of it.
    if (m_isStarted && !m_isFinished) {
        // Connections to done() still work here, because the QObject base is destroyed only after
        // this body.
        m_isFinished = true;
        emit done(-1);
    }
}

Room GoToPrivateChatRoutine::findPrivateRoom() const
{
    const Model *model = m_viewContext->model();
    return model->engine()->roomEngine()->findPrivateRoomByUserIds(model->myUserId(), m_otherUserId);
}

// May finish before it returns, when the room exists or may not be created, so connect to done()
// first.
void GoToPrivateChatRoutine::startAndDeleteLater()
{
    if (m_isStarted) {
        qCritical() << "Only one-time call is expected";
        // A second call while the first is still waiting ends the routine as given up.
        if (!m_isFinished)
            finish(-1);
        return;
    }
    m_isStarted = true;
    auto *timer = new GreenTimer(this);
    timer->setSingleShot(true);
    connect(timer, &GreenTimer::timeout, this, &GoToPrivateChatRoutine::onTimeout);
    timer->start(TimeoutInMillis);

    const Room room = findPrivateRoom();
    if (!room.isNull()) {
        finish(room.roomId());
        return;
    }
    const CreatePrivateRoomPermissionWatcher permission(m_otherUserId, m_viewContext->model()->myUserId(),
                                                        m_viewContext->model()->engine(), nullptr);
    if (!permission.permission().isGranted()) {
        finish(-1);
        return;
    }
    m_viewContext->network()->sendUserTriggeredRequest(
        client_server_protocol::CreatePrivateRoomRequest(client_server_protocol::Request::nextRequestId(),
                                                         m_otherUserId),
        this);
}

void GoToPrivateChatRoutine::onEngineEvent(const EngineEvent &event)
{
    // Deletion is deferred, so events can still arrive after the end and must be ignored.
    if (!m_isStarted || m_isFinished || event.type() != EngineEventType::RoomCreated)
        return;
    // The event may concern some other room, so the search decides.
    const Room room = findPrivateRoom();
    if (!room.isNull())
        finish(room.roomId());
}

void GoToPrivateChatRoutine::onTimeout()
{
    if (!m_isFinished)
        finish(-1);
}

void GoToPrivateChatRoutine::finish(qint64 roomId)
{
    // Set first, so that nothing triggered by showing the room or by done() can finish a second
    // time.
    m_isFinished = true;
    if (roomId >= 0)
        m_viewContext->showRoom(roomId);
    emit done(roomId);
    deleteLater();
}
