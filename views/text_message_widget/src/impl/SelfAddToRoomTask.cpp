/*
 * Joins the user to a public room and waits until the room turns up in the local data. The
 * constructor sends the request; an accepting response only starts a timer, and success comes from
 * the engine's event about the new room. A refusal, a lost login, a request without an answer or a
 * timeout leads to the error path. All outcomes meet in end(), where a flag lets just the first
 * one through.
 */
#include "impl/SelfAddToRoomTask.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "core/Response.h"
#include "time_util/GreenTimer.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"

#include <QTimer>

namespace text_message_widget_impl {

SelfAddToRoomTask::SelfAddToRoomTask(ViewContext *viewContext, qint64 roomId, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_roomId(roomId)
{
    Network *network = viewContext->network();
    // Without a login nothing is connected or sent. The error signal is still delivered, because
    // end() defers it until the creator has had a chance to connect.
    if (!network->isLoggedIn()) {
        onError();
        return;
    }
    // Connected before the request goes out, so that a room created early is not missed.
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &SelfAddToRoomTask::onEngineEvent);
    connect(network, &Network::networkStateChanged, this, &SelfAddToRoomTask::onNetworkStateChanged);
    m_requestWatcher = network->sendUserTriggeredRequest(
        client_server_protocol::AddUserToPublicRoomRequest(client_server_protocol::Request::nextRequestId(),
                                                           viewContext->model()->myUserId(), roomId),
        this);
    if (m_requestWatcher)
        m_requestWatcher->setShowResponseErrorToUser(false);
    // A request that ends without any answer (time-out, a duplicate, a type the server
    // does not know) fails the task too; a room that came first has ended it already.
    RequestWatcher::follow(
        m_requestWatcher, this,
        [this](const client_server_protocol::Response &response) { onRequestWatcherResponse(response); },
        [this] { onError(); });
}

void SelfAddToRoomTask::onEngineEvent(const EngineEvent &event)
{
    // The type is tested before the cast, as the cast is valid only for this kind of event.
    if (event.type() != EngineEventType::RoomCreated
        || static_cast<const RoomCreatedEngineEvent &>(event).roomId() != m_roomId)
        return;
    m_viewContext->showRoom(m_roomId);
    onDone();
}

// Also applies after the server has accepted: a login lost while waiting for the room fails the
// task.
void SelfAddToRoomTask::onNetworkStateChanged()
{
    if (!m_viewContext->network()->isLoggedIn())
        onError();
}

void SelfAddToRoomTask::onRequestWatcherResponse(const client_server_protocol::Response &response)
{
    if (response.error().hasError()) {
        onError();
        return;
    }
    // The room's event can come before the response, in which case no timer may be started. A
    // second accepting response doesn't extend the wait either: accepted at 0 s, the task fails at
    // 30 s unless the room has come.
    if (m_isEnded || m_arrivalTimer)
        return;
    m_arrivalTimer = new GreenTimer(this);
    m_arrivalTimer->setSingleShot(true);
    connect(m_arrivalTimer, &GreenTimer::timeout, this, &SelfAddToRoomTask::onError);
    m_arrivalTimer->start(RoomArrivalTimeoutMs);
}

void SelfAddToRoomTask::onDone()
{
    end(&SelfAddToRoomTask::done);
}

void SelfAddToRoomTask::onError()
{
    end(&SelfAddToRoomTask::error);
}

void SelfAddToRoomTask::end(void (SelfAddToRoomTask::*signal)())
{
    if (m_isEnded)
        return;
    m_isEnded = true;
    // After this no engine or network event reaches the task. Late calls from the request or the
    // timer can still come in and are stopped by the flag above.
    disconnect(m_viewContext->model()->engine(), nullptr, this, nullptr);
    disconnect(m_viewContext->network(), nullptr, this, nullptr);
    if (m_arrivalTimer)
        m_arrivalTimer->stop();
    // Never inside the constructor: the creator connects after construction.
    QTimer::singleShot(0, this, [this, signal] { emit(this->*signal)(); });
    // Queued after the signal's timer, so the receivers are called before the deletion is
    // scheduled. Both timers have the task as context and are dropped if it is destroyed earlier.
    QTimer::singleShot(0, this, [this] { deleteLater(); });
}

} // namespace text_message_widget_impl
