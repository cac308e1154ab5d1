/*
 * Returns the user self-registration options with the request id and a ResponseError, the record
 * being one ByteForm element.
 */
#pragma once

#include "UserSelfRegistrationOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// The server's user self-registration options; a record that does not decode gives the null record.
class UserSelfRegistrationOptionsResponse : public Message<UserSelfRegistrationOptionsResponse, Response>
{
    OMBRIX_MESSAGE(UserSelfRegistrationOptionsResponse)

public:
    UserSelfRegistrationOptionsResponse() = default;
    UserSelfRegistrationOptionsResponse(int requestId, const ResponseError &error,
                                        const UserSelfRegistrationOptions &userSelfRegistrationOptions)
        : Message(requestId, error), m_userSelfRegistrationOptions(userSelfRegistrationOptions)
    {
    }

    // A null record can come from bytes that failed to decode, so the absence of an error does not
    // prove that the options are usable. The reference is valid while the response lives.
    const UserSelfRegistrationOptions &userSelfRegistrationOptions() const { return m_userSelfRegistrationOptions; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userSelfRegistrationOptions, ByteForm<UserSelfRegistrationOptions>)
            .withLabel("m_userSelfRegistrationOptions.toString()"))

private:
    UserSelfRegistrationOptions m_userSelfRegistrationOptions;
};

} // namespace client_server_protocol
