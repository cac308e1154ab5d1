/*
 * Hands over a replacement UDP encryption key as one byte-array field, set on construction and
 * read through one accessor.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// The new key of the UDP channel's encryption.
class UdpCryptKeyChangedEvent : public Message<UdpCryptKeyChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(UdpCryptKeyChangedEvent)

public:
    UdpCryptKeyChangedEvent() = default;
    explicit UdpCryptKeyChangedEvent(const QByteArray &udpCryptKey) : Message(false), m_udpCryptKey(udpCryptKey) {}

    const QByteArray &udpCryptKey() const { return m_udpCryptKey; }

    // The key bytes are marked secret and the label names only their size; keep both when changing
    // this field.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_udpCryptKey, ByteArray).secret().withLabel("m_udpCryptKey.size()"))

private:
    QByteArray m_udpCryptKey;
};

} // namespace client_server_protocol
