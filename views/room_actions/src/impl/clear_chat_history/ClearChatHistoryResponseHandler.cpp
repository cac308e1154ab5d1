/*
 * Waits for the server's answer to a clear request and repeats the deletion locally when there was
 * no error. It is its own owner in practice: creators keep no pointer, and either the answer or
 * the timer ends it.
 */
#include "impl/clear_chat_history/ClearChatHistoryResponseHandler.h"

#include "Engine.h"
#include "Model.h"
#include "RequestWatcher.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "core/Response.h"
#include "time_util/GreenTimer.h"

namespace room_actions_impl {

namespace {

constexpr int LifetimeInMillis = 15000;

} // namespace

ClearChatHistoryResponseHandler::ClearChatHistoryResponseHandler(
    const client_server_protocol::ClearChatHistoryRequest &request, RequestWatcher *requestWatcher,
    ViewContext *viewContext)
    : QObject(viewContext)
    , m_request(request)
    , m_viewContext(viewContext)
{
    auto *timer = new GreenTimer(this);
    timer->setSingleShot(true);
    connect(timer, &GreenTimer::timeout, this, &QObject::deleteLater);
    timer->start(LifetimeInMillis);
    // Without a watcher no answer can arrive, and the object simply waits for its timer.
    if (requestWatcher)
        connect(requestWatcher, &RequestWatcher::response, this, &ClearChatHistoryResponseHandler::onResponse);
}

void ClearChatHistoryResponseHandler::onResponse(const client_server_protocol::Response &response)
{
    if (!response.error().hasError()) {
        // The time range is derived from the request that was sent; a null range clears nothing
        // locally.
        const TimeRange range = m_request.toLocalTimeTopLevelTextMessageCreatedTimeRange();
        if (!range.isNull())
            m_viewContext->model()->engine()->roomEngine()->clearChatHistory(m_request.roomId(), range);
    }
    // Deferred because this runs inside the object's own slot.
    deleteLater();
}

} // namespace room_actions_impl
