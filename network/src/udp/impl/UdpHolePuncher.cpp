/*
 * Sends pings over its connection on a timer; one that falls due before the connection can seal is
 * only marked, and pingIfPending sends it later.
 */
#include "udp/impl/UdpHolePuncher.h"

#include "core/Request.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "udp/impl/UdpConnection.h"

#include <QTimer>

namespace network_impl {

UdpHolePuncher::UdpHolePuncher(UdpConnection *connection)
    : QObject(connection)
    , m_connection(connection)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &UdpHolePuncher::ping);
    m_timer->start(PingIntervalMillis);
    // Waits for the event loop, so the connection has stored its pointer to this object before the
    // first ping.
    QTimer::singleShot(0, this, &UdpHolePuncher::ping);
}

void UdpHolePuncher::ping()
{
    using client_server_protocol::Request;
    m_isPingPending = !m_connection->canSeal();
    if (!m_isPingPending)
        m_connection->sendPingRequest(client_server_protocol::UdpPingRequest(Request::nextRequestId()));
}

void UdpHolePuncher::pingIfPending()
{
    if (m_isPingPending)
        ping();
}

} // namespace network_impl
