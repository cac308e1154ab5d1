/*
 * Carries the verdict on a verification code as one flag under a request id, with a default
 * ResponseError for the base since none is sent.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Whether the code of a CheckEmailAddressVerificationCodeRequest matches its address; no
// error element travels.
class CheckEmailAddressVerificationCodeResponse : public Message<CheckEmailAddressVerificationCodeResponse, Response>
{
    OMBRIX_MESSAGE(CheckEmailAddressVerificationCodeResponse)

public:
    static constexpr bool kErrorOnWire = false;

    CheckEmailAddressVerificationCodeResponse() = default;
    CheckEmailAddressVerificationCodeResponse(int requestId, bool isVerificationCodeValid)
        : Message(requestId, ResponseError()), m_isVerificationCodeValid(isVerificationCodeValid)
    {
    }

    bool isVerificationCodeValid() const { return m_isVerificationCodeValid; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_isVerificationCodeValid, Bool))

private:
    // Starts as false, so a response that was never filled in does not pass for a successful
    // check.
    bool m_isVerificationCodeValid = false;
};

} // namespace client_server_protocol
