/*
 * Declares the handlers that lead a connection from handshake to logout, with the pings and the
 * typing state beside them. They depend on each other through the stage kept in the connection:
 * the handshake opens the way to the login, and the login starts the session.
 */
#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class HandshakeRequest;
class InitConnectionRequest;
class LoginRequest;
class LogoutRequest;
class TcpPingRequest;
class TypingStateBroadcast;
class UdpPingRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// The session family: handshake, connection set-up, login, logout, pings and the typing
// broadcast, and the UDP ping.
void handleHandshake(HandlerContext &context, const client_server_protocol::HandshakeRequest &request);
void handleInitConnection(HandlerContext &context, const client_server_protocol::InitConnectionRequest &request);
// May return before the login is decided: the response then follows when the password check has
// finished.
void handleLogin(HandlerContext &context, const client_server_protocol::LoginRequest &request);
void handleLogout(HandlerContext &context, const client_server_protocol::LogoutRequest &request);
void handleTcpPing(HandlerContext &context, const client_server_protocol::TcpPingRequest &request);
void handleTypingState(HandlerContext &context, const client_server_protocol::TypingStateBroadcast &broadcast);
void handleUdpPing(HandlerContext &context, const client_server_protocol::UdpPingRequest &request);

} // namespace ombrix_server_impl
