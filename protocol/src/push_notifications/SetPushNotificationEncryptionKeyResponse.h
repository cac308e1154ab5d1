#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The server's answer to a SetPushNotificationEncryptionKeyRequest: only its ResponseError.
class SetPushNotificationEncryptionKeyResponse : public Message<SetPushNotificationEncryptionKeyResponse, Response>
{
    OMBRIX_MESSAGE(SetPushNotificationEncryptionKeyResponse)

public:
    using Message::Message;
    SetPushNotificationEncryptionKeyResponse() = default;
};

} // namespace client_server_protocol
