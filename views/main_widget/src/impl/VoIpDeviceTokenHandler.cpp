/*
 * Passes a token from the call service to the server, with the login state choosing the moment. A
 * token that arrives while logged in goes out directly; otherwise it is stored and the login
 * signal sends it. Both paths end in sendSystemTriggeredRequest(), which logs the server's answer
 * and does nothing else with it.
 */
#include "impl/VoIpDeviceTokenHandler.h"

#include "NativeCallService.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "core/Request.h"
#include "core/Response.h"
#include "voip/SetVoIPDeviceTokenRequest.h"

#include <QDebug>

namespace main_widget_impl {

VoIpDeviceTokenHandler::VoIpDeviceTokenHandler(Network *network, QObject *parent)
    : QObject(parent)
    , m_network(network)
{
    connect(NativeCallService::global(), &NativeCallService::voipDeviceTokenReceived, this,
            &VoIpDeviceTokenHandler::onVoIpDeviceTokenReceived);
    connect(network, &Network::loginStatusChanged, this, &VoIpDeviceTokenHandler::onLoginStatusChanged);
}

void VoIpDeviceTokenHandler::onVoIpDeviceTokenReceived(const QString &token)
{
    // The QPointer turns null when the network object is destroyed; the token is then stored like
    // one that arrives while logged out.
    if (m_network && m_network->networkState() == NetworkState::LoggedIn)
        sendSystemTriggeredRequest(client_server_protocol::SetVoIPDeviceTokenRequest(
            client_server_protocol::Request::nextRequestId(), token));
    else
        m_pendingToken = token;
}

void VoIpDeviceTokenHandler::onLoginStatusChanged(bool isLoggedIn)
{
    // The pending token stays: it is sent again at every later login.
    if (isLoggedIn && !m_pendingToken.isEmpty())
        sendSystemTriggeredRequest(client_server_protocol::SetVoIPDeviceTokenRequest(
            client_server_protocol::Request::nextRequestId(), m_pendingToken));
}

void VoIpDeviceTokenHandler::sendSystemTriggeredRequest(const client_server_protocol::Request &request)
{
    if (!m_network)
        return;
    RequestWatcher *watcher = m_network->sendSystemTriggeredRequest(request);
    if (watcher) {
        // With this as context object, the connection ends with the handler.
        connect(watcher, &RequestWatcher::response, this,
                [](const client_server_protocol::Response &response) { qDebug().noquote() << response.toString(); });
    }
}

} // namespace main_widget_impl
