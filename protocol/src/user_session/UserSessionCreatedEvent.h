#pragma once

#include "UserSessionInfo.h"
#include "core/Message.h"
#include "serializers/UserSessionInfoSerializer.h"

namespace client_server_protocol {

// A new session of the user. Empty session bytes read as the null session.
class UserSessionCreatedEvent : public Message<UserSessionCreatedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(UserSessionCreatedEvent)

public:
    UserSessionCreatedEvent() = default;
    explicit UserSessionCreatedEvent(const UserSessionInfo &userSessionInfo) : Message(false), m_userSessionInfo(userSessionInfo) {}

    const UserSessionInfo &userSessionInfo() const { return m_userSessionInfo; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userSessionInfo,
                     Serialized<UserSessionInfo, client_server_protocol_impl::UserSessionInfoSerializer>))

private:
    UserSessionInfo m_userSessionInfo;
};

} // namespace client_server_protocol
