/*
 * Waits for the answer to one request by comparing the request id of each response the network
 * emits with that of its own clone of the request. A matching response or the timer, whichever
 * comes first, sets m_isDone, which turns the other into a no-op, and schedules the deletion.
 */
#include "RequestWatcher.h"

#include "Network.h"
#include "core/Request.h"
#include "core/Response.h"
#include "time_util/GreenTimer.h"

#include <QDebug>
#include <QTimer>

RequestWatcher::RequestWatcher(const client_server_protocol::Request &request, QObject *context, Network *network)
    : QObject(network)
    , m_request(static_cast<client_server_protocol::Request *>(request.clone()))
    , m_context(context)
    , m_timer(new GreenTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &GreenTimer::timeout, this, &RequestWatcher::onTimeout);
    // Runs from construction, so time spent waiting for a login counts too. It also removes the
    // watcher of a cancelled request, which gets no response.
    m_timer->start(ResponseTimeoutMs);
    connect(network, &Network::networkMessage, this, &RequestWatcher::onNetworkMessage);
}

RequestWatcher::~RequestWatcher() = default;

bool RequestWatcher::isCancelled(const RequestSendStatus &status)
{
    switch (status.value()) {
    case RequestSendStatus::CancelledDueToOffline:
    case RequestSendStatus::CancelledDueToDuplication:
    case RequestSendStatus::CancelledDueToUnsupportedByServer:
        return true;
    default:
        return false;
    }
}

void RequestWatcher::setRequestSendStatus(const RequestSendStatus &requestSendStatus)
{
    m_requestSendStatus = requestSendStatus;
}

void RequestWatcher::setShowResponseErrorToUser(bool isShowResponseErrorToUser)
{
    m_isShowResponseErrorToUser = isShowResponseErrorToUser;
}

void RequestWatcher::onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage)
{
    // The isResponse() test must precede the cast below, which is unchecked.
    if (m_isDone || !networkMessage.isResponse())
        return;
    const auto &response = static_cast<const client_server_protocol::Response &>(networkMessage);
    if (response.requestId() != m_request->requestId())
        return;
    // Set before emitting, so that a message delivered while a listener runs cannot cause a second
    // emission.
    m_isDone = true;
    m_timer->stop();
    m_requestSendStatus = RequestSendStatus::ResponseReceived;
    const client_server_protocol::NetworkMessageType expected = m_request->type().responseType();
    // Unknown means that the request names no response type; then a reply of whatever type is
    // passed on.
    if (expected == client_server_protocol::NetworkMessageType::Unknown || response.type() == expected) {
        emit this->response(response);
    } else {
        // Listeners cast the response to the type that answers their request.
        qCritical() << "Unexpected response type" << response.type().name() << "for" << m_request->type().name();
        const QSharedPointer<client_server_protocol::Response> error = client_server_protocol::NetworkMessage::
            createErrorResponse(*m_request, client_server_protocol::ResponseError(
                                                QStringLiteral("Unexpected response from the server")));
        // When null, nothing is emitted, and follow() learns of the end from the watcher's
        // destruction.
        if (error)
            emit this->response(*error);
    }
    deleteLater();
}

void RequestWatcher::onTimeout()
{
    if (m_isDone)
        return;
    m_isDone = true;
    m_requestSendStatus = RequestSendStatus::ResponseTimeout;
    QTimer::singleShot(0, this, &QObject::deleteLater);
}
