#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class CheckEmailAddressVerificationCodeRequest;
class IsUserNameAvailableRequest;
class SendEmailAddressVerificationCodeRequest;
class UserSelfRegistrationRequest;
class UserSelfRegistrationRequirementsRequest;
} // namespace client_server_protocol

namespace ombrix_server_impl {

// Self-registration on a connection that has shaken hands and never logs in: the
// server's requirements, name availability, e-mail verification codes (mailed to the
// outbox) and the registration itself. Every request counts against the per-source
// limit; a source over it has its connection closed.
void handleUserSelfRegistrationRequirements(
    HandlerContext &context, const client_server_protocol::UserSelfRegistrationRequirementsRequest &request);
void handleIsUserNameAvailable(HandlerContext &context,
                               const client_server_protocol::IsUserNameAvailableRequest &request);
void handleSendEmailAddressVerificationCode(
    HandlerContext &context, const client_server_protocol::SendEmailAddressVerificationCodeRequest &request);
void handleCheckEmailAddressVerificationCode(
    HandlerContext &context, const client_server_protocol::CheckEmailAddressVerificationCodeRequest &request);
void handleUserSelfRegistration(HandlerContext &context,
                                const client_server_protocol::UserSelfRegistrationRequest &request);

} // namespace ombrix_server_impl
