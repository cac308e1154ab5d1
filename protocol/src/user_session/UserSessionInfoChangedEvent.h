#pragma once

#include "UserSessionInfo.h"
#include "core/Message.h"
#include "serializers/UserSessionInfoSerializer.h"

namespace client_server_protocol {

// A session of the user in its new state. Empty session bytes read as the null session.
class UserSessionInfoChangedEvent : public Message<UserSessionInfoChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(UserSessionInfoChangedEvent)

public:
    UserSessionInfoChangedEvent() = default;
    explicit UserSessionInfoChangedEvent(const UserSessionInfo &userSessionInfo) : Message(false), m_userSessionInfo(userSessionInfo) {}

    const UserSessionInfo &userSessionInfo() const { return m_userSessionInfo; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userSessionInfo,
                     Serialized<UserSessionInfo, client_server_protocol_impl::UserSessionInfoSerializer>))

private:
    UserSessionInfo m_userSessionInfo;
};

} // namespace client_server_protocol
