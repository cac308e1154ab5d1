#include "impl/MessageHandlerTable.h"

#include "TypingStateBroadcast.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/SessionHandlers.h"

#include <algorithm>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

constexpr MessageHandlerRow Table[] = {
    handlerRow<csp::HandshakeRequest, handleHandshake>(Access::Always),
    handlerRow<csp::TcpPingRequest, handleTcpPing>(Access::Always),
    handlerRow<csp::InitConnectionRequest, handleInitConnection>(Access::AfterHandshake),
    handlerRow<csp::LoginRequest, handleLogin>(Access::AfterHandshake),
    handlerRow<csp::LogoutRequest, handleLogout>(Access::AfterHandshake),
    handlerRow<csp::TypingStateBroadcast, handleTypingState>(Access::LoggedIn),
    handlerRow<csp::UdpPingRequest, handleUdpPing>(Access::LoggedIn, Channel::Udp),
};

} // namespace

std::span<const MessageHandlerRow> messageHandlerTable()
{
    return Table;
}

const MessageHandlerRow *findMessageHandler(csp::NetworkMessageType type, Channel channel)
{
    const auto it = std::find_if(std::begin(Table), std::end(Table), [type, channel](const MessageHandlerRow &row) {
        return row.type == type && row.channel == channel;
    });
    return it == std::end(Table) ? nullptr : &*it;
}

void HandlerContext::reply(const csp::NetworkMessage &message)
{
    if (channel == Channel::Udp)
        core.sendDatagram(connection, message);
    else
        connection.send(message);
}

} // namespace ombrix_server_impl
