/*
 * Sends a whole user self-registration options record to the server and declares the response that
 * goes with it. The request owns its copy of the record, and the response has no members beyond
 * those of its base.
 */
#pragma once

#include "UserSelfRegistrationOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// Replaces the server's user self-registration options.
class SetUserSelfRegistrationOptionsRequest : public Message<SetUserSelfRegistrationOptionsRequest, Request>
{
    OMBRIX_MESSAGE(SetUserSelfRegistrationOptionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetUserSelfRegistrationOptionsRequest() = default;
    SetUserSelfRegistrationOptionsRequest(int requestId, const UserSelfRegistrationOptions &userSelfRegistrationOptions)
        : Message(requestId)
        , m_userSelfRegistrationOptions(userSelfRegistrationOptions)
    {
    }

    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const { return m_userSelfRegistrationOptions; }

    // Unlike the SMTP and push notification records, this one is not marked keptOutOfFailureLog().
    // Reconsider that before adding anything confidential to UserSelfRegistrationOptions.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userSelfRegistrationOptions, ByteForm<UserSelfRegistrationOptions>)
            .withLabel("m_userSelfRegistrationOptions.toString()"))

private:
    UserSelfRegistrationOptions m_userSelfRegistrationOptions;
};

class SetUserSelfRegistrationOptionsResponse : public Message<SetUserSelfRegistrationOptionsResponse, Response>
{
    OMBRIX_MESSAGE(SetUserSelfRegistrationOptionsResponse)

public:
    using Message::Message;
    SetUserSelfRegistrationOptionsResponse() = default;
};

} // namespace client_server_protocol
