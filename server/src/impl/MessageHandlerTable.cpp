#include "impl/MessageHandlerTable.h"

#include "TypingStateBroadcast.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LogoutRequest.h"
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
};

} // namespace

std::span<const MessageHandlerRow> messageHandlerTable()
{
    return Table;
}

const MessageHandlerRow *findMessageHandler(csp::NetworkMessageType type)
{
    const auto it = std::find_if(std::begin(Table), std::end(Table),
                                 [type](const MessageHandlerRow &row) { return row.type == type; });
    return it == std::end(Table) ? nullptr : &*it;
}

} // namespace ombrix_server_impl
