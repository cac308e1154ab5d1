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
    LoggedIn,        // everything that acts for a user
};

struct HandlerContext
{
    ServerCore &core;
    ClientConnection &connection;
};

// One row per message type the server handles over TCP.
struct MessageHandlerRow
{
    client_server_protocol::NetworkMessageType type;
    Access access;
    void (*handle)(HandlerContext &context, const client_server_protocol::NetworkMessage &message);
};

// A row for a handler written against its message class.
template<typename Message, void (*Handler)(HandlerContext &, const Message &)>
constexpr MessageHandlerRow handlerRow(Access access)
{
    return MessageHandlerRow{Message::kType, access,
                             [](HandlerContext &context, const client_server_protocol::NetworkMessage &message) {
                                 Handler(context, static_cast<const Message &>(message));
                             }};
}

// The dispatch table: adding a message family's handler is one row in
// MessageHandlerTable.cpp.
std::span<const MessageHandlerRow> messageHandlerTable();
const MessageHandlerRow *findMessageHandler(client_server_protocol::NetworkMessageType type);

} // namespace ombrix_server_impl
