/*
 * Polls the server for ping times while logged in and puts each answer into the model. The login
 * signal starts and stops the timer, and answers come back separately through onNetworkMessage.
 */
#include "impl/DiagnosticsInteractionRoutine.h"

#include "ControllerNeeds.h"
#include "Model.h"
#include "Network.h"
#include "diagnostics/ping/PingTimesRequest.h"
#include "time_util/GreenTimer.h"

namespace controller_impl {

using namespace client_server_protocol;

DiagnosticsInteractionRoutine::DiagnosticsInteractionRoutine(ControllerNeeds *needs, QObject *parent)
    : InteractionRoutine(needs, parent)
    , m_timer(new GreenTimer(this))
{
    m_timer->setInterval(PingTimesIntervalMillis);
    m_timer->setSingleShot(false);
    connect(m_timer, &GreenTimer::timeout, this, &DiagnosticsInteractionRoutine::sendPingTimesRequest);
    connect(needs->network(), &Network::loginStatusChanged, this,
            &DiagnosticsInteractionRoutine::onLoginStatusChanged);
}

void DiagnosticsInteractionRoutine::sendPingTimesRequest()
{
    // The slot is public and can be called at any time, so the login is checked here too.
    if (network()->isLoggedIn())
        network()->sendToServer(PingTimesRequest(Request::nextRequestId(), MaxPingTimesCount));
}

void DiagnosticsInteractionRoutine::onLoginStatusChanged(bool isLoggedIn)
{
    if (isLoggedIn) {
        // The timer first fires after a full interval, so the first request is sent by hand:
        // requests go out at 0, 23 and 46 seconds.
        sendPingTimesRequest();
        m_timer->start();
    } else {
        m_timer->stop();
    }
}

void DiagnosticsInteractionRoutine::onNetworkMessage(const NetworkMessage &message)
{
    if (message.type() == NetworkMessageType::PingTimesResponse)
        m_needs->model()->setPingTimes(static_cast<const PingTimesResponse &>(message).pingTimes());
}

} // namespace controller_impl
