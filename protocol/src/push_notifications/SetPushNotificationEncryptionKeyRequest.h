#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Gives the server the key with which it encrypts this client's push notifications.
class SetPushNotificationEncryptionKeyRequest : public Message<SetPushNotificationEncryptionKeyRequest, Request>
{
    OMBRIX_MESSAGE(SetPushNotificationEncryptionKeyRequest)

public:
    SetPushNotificationEncryptionKeyRequest() = default;
    SetPushNotificationEncryptionKeyRequest(int requestId, const QByteArray &encryptionKey)
        : Message(requestId), m_encryptionKey(encryptionKey)
    {
    }

    const QByteArray &encryptionKey() const { return m_encryptionKey; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_encryptionKey, ByteArray).secret().withLabel("m_encryptionKey.size()"))

private:
    QByteArray m_encryptionKey;
};

} // namespace client_server_protocol
