#pragma once

#include "core/Message.h"
#include "user/UserSetBytes.h"

namespace client_server_protocol {

// The users of a UsersByUserIdsRequest; no error element travels.
class UsersByUserIdsResponse : public Message<UsersByUserIdsResponse, Response>
{
    OMBRIX_MESSAGE(UsersByUserIdsResponse)

public:
    static constexpr bool kErrorOnWire = false;

    UsersByUserIdsResponse() = default;
    UsersByUserIdsResponse(int requestId, const UserSet &users) : Message(requestId, ResponseError()), m_users(users) {}

    const UserSet &users() const { return m_users; }

    // The user records hold password hashes: a failed read logs no element values.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_users, UserSetBytes).withLabel("m_users.toString()").keptOutOfFailureLog())

private:
    UserSet m_users;
};

} // namespace client_server_protocol
