/*
 * Carries a user self-registration options record as a message without a request id. It uses the
 * same ByteForm element as the set request and the response, so a change to the record's byte form
 * reaches all three.
 */
#pragma once

#include "UserSelfRegistrationOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// The server announces new user self-registration options.
class UserSelfRegistrationOptionsChangedEvent : public Message<UserSelfRegistrationOptionsChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(UserSelfRegistrationOptionsChangedEvent)

public:
    UserSelfRegistrationOptionsChangedEvent() = default;
    // Explicit, so passing a record where an event is expected does not compile without naming the
    // event.
    explicit UserSelfRegistrationOptionsChangedEvent(const UserSelfRegistrationOptions &userSelfRegistrationOptions)
        : Message(false)
        , m_userSelfRegistrationOptions(userSelfRegistrationOptions)
    {
    }

    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const { return m_userSelfRegistrationOptions; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userSelfRegistrationOptions, ByteForm<UserSelfRegistrationOptions>)
            .withLabel("m_userSelfRegistrationOptions.toString()"))

private:
    UserSelfRegistrationOptions m_userSelfRegistrationOptions;
};

} // namespace client_server_protocol
