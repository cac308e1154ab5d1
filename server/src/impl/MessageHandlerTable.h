#pragma once

#include "core/NetworkMessage.h"

#include <span>

namespace ombrix_server_impl {

class ClientConnection;
class ServerCore;

// Who may send a message type on a TCP connection.
enum class Access {
    Always,          // also before the handshake
    AfterHandshake,  // connection set-up and login
    // Self-registration: after the handshake on a connection that is not logged in; the
    // connection may then send nothing else and is closed after a short while.
    SelfRegistration,
    LoggedIn,        // everything that acts for a user
};

// The way a message came, and the way its answer goes back.
enum class Channel { Tcp, Udp };

struct HandlerContext
{
    ServerCore &core;
    ClientConnection &connection;
    Channel channel = Channel::Tcp;

    // Answers over the channel the message came by.
    void reply(const client_server_protocol::NetworkMessage &message);
};

// One row per message type and channel the server handles. Over UDP only logged-in
// sessions are heard, so the access of a UDP row is always LoggedIn.
struct MessageHandlerRow
{
    client_server_protocol::NetworkMessageType type;
    Channel channel;
    Access access;
    void (*handle)(HandlerContext &context, const client_server_protocol::NetworkMessage &message);
};

// A row for a handler written against its message class.
template<typename Message, void (*Handler)(HandlerContext &, const Message &)>
constexpr MessageHandlerRow handlerRow(Access access, Channel channel = Channel::Tcp)
{
    return MessageHandlerRow{Message::kType, channel, access,
                             [](HandlerContext &context, const client_server_protocol::NetworkMessage &message) {
                                 Handler(context, static_cast<const Message &>(message));
                             }};
}

// The dispatch table: adding a message family's handler is one row in
// MessageHandlerTable.cpp.
std::span<const MessageHandlerRow> messageHandlerTable();
const MessageHandlerRow *findMessageHandler(client_server_protocol::NetworkMessageType type, Channel channel);

} // namespace ombrix_server_impl
