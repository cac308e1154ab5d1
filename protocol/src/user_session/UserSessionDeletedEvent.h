/*
 * Tells which session has ended by its id hash alone; as an event it derives from NetworkMessage
 * and takes no request id.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// A session of the user ended.
class UserSessionDeletedEvent : public Message<UserSessionDeletedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(UserSessionDeletedEvent)

public:
    UserSessionDeletedEvent() = default;
    // explicit keeps a plain QByteArray from being converted to an event unnoticed.
    explicit UserSessionDeletedEvent(const QByteArray &userSessionIdHash)
        : Message(false), m_userSessionIdHash(userSessionIdHash)
    {
    }

    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userSessionIdHash, ByteArray))

private:
    QByteArray m_userSessionIdHash;
};

} // namespace client_server_protocol
