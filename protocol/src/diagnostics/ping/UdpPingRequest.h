#pragma once

#include "core/Message.h"

#include <QMetaType>

namespace client_server_protocol {

// Opens and keeps open the path of the encrypted UDP channel.
class UdpPingRequest : public Message<UdpPingRequest, Request>
{
    OMBRIX_MESSAGE(UdpPingRequest)

public:
    UdpPingRequest() = default;
    explicit UdpPingRequest(int requestId) : Message(requestId) {}
};

class UdpPingResponse : public Message<UdpPingResponse, Response>
{
    OMBRIX_MESSAGE(UdpPingResponse)

public:
    using Message::Message;
    UdpPingResponse() = default;
};

} // namespace client_server_protocol

Q_DECLARE_METATYPE(client_server_protocol::UdpPingRequest)
