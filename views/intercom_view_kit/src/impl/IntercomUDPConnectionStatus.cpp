/*
 * Turns the login state, the server's support for UDP pings and the liveness of the UDP channel
 * into the colour, icon and texts of one status value. A single test decides whether there is
 * anything to tell; if not, the caller gets a default status, whose colour is invalid. Otherwise
 * the cause is chosen in order, a missing login first.
 */
#include "impl/IntercomUDPConnectionStatus.h"

#include "impl/Msg.h"

#include "Network.h"
#include "ServerInfo.h"
#include "core/NetworkMessageType.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"

namespace intercom_view_kit_impl {

namespace {

bool isUdpPingSupported(const Network *network)
{
    return network->serverInfo().isNetworkMessageTypeSupportedByServer(
        client_server_protocol::NetworkMessageType::UdpPingRequest);
}

} // namespace

bool IntercomUDPConnectionStatus::needsAttention(const Network *network)
{
    return !network->isLoggedIn() || !isUdpPingSupported(network) || !network->isUdpConnectionAlive();
}

IntercomUDPConnectionStatus IntercomUDPConnectionStatus::current(const Network *network, const MPalette *palette)
{
    IntercomUDPConnectionStatus status;
    if (!needsAttention(network))
        return status;
    status.color = palette->neutral2();
    status.icon = Glyphs::questionCircle();
    status.title = Msg::no_data();
    if (!network->isLoggedIn()) {
        status.description = Msg::udp_no_server_connection();
    } else if (isUdpPingSupported(network)) {
        // Logged in and with pings supported, only a dead UDP connection can have led here, so
        // this case alone turns red.
        status.color = palette->red();
        status.icon = Glyphs::circleExclamation();
        status.title = Msg::connection_problem();
        status.description = Msg::udp_not_confirmed();
    } else {
        status.description = Msg::udp_not_supported();
    }
    return status;
}

QString IntercomUDPConnectionStatus::connectionTitle()
{
    return Msg::udp_connection();
}

} // namespace intercom_view_kit_impl
