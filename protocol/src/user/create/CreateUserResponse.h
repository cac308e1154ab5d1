#pragma once

#include "User.h"
#include "core/Message.h"
#include "serializers/UserSerializer.h"

namespace client_server_protocol {

// The account that the server created for a CreateUserRequest; a null user in an error
// reply.
class CreateUserResponse : public Message<CreateUserResponse, Response>
{
    OMBRIX_MESSAGE(CreateUserResponse)

public:
    CreateUserResponse() = default;
    CreateUserResponse(int requestId, const ResponseError &error, const User &createdUser)
        : Message(requestId, error), m_createdUser(createdUser)
    {
    }

    const User &createdUser() const { return m_createdUser; }

    // The record holds the password hash: a failed read logs no element values.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_createdUser, CreatedUser).withLabel("m_createdUser.toString()").keptOutOfFailureLog())

private:
    using CreatedUser = wire::Serialized<User, client_server_protocol_impl::UserSerializer>;

    User m_createdUser;
};

} // namespace client_server_protocol
