#pragma once

#include "UserList.h"
#include "core/Message.h"
#include "serializers/UserSerializer.h"

namespace client_server_protocol {

// The users found for a SearchUserRequest, in the server's order; no error element
// travels.
class SearchUserResponse : public Message<SearchUserResponse, Response>
{
    OMBRIX_MESSAGE(SearchUserResponse)

public:
    static constexpr bool kErrorOnWire = false;

    SearchUserResponse() = default;
    SearchUserResponse(int requestId, const UserList &foundUsers)
        : Message(requestId, ResponseError()), m_foundUsers(foundUsers)
    {
    }

    const UserList &foundUsers() const { return m_foundUsers; }

    ArgList toArgs() const override
    {
        ArgList args;
        args.appendInt32(m_requestId);
        FoundUsers::write(args, m_foundUsers);
        return args;
    }

    // The records hold password hashes: a failed read logs no element values.
    static SearchUserResponse fromArgs(const ArgList &args)
    {
        ArgReader reader(args);
        const int requestId = reader.nextInt32();
        UserList foundUsers;
        if (reader.hasError() || !FoundUsers::read(reader, &foundUsers)) {
            logReadFailureWithoutValues(args);
            return SearchUserResponse();
        }
        return SearchUserResponse(requestId, foundUsers);
    }

    // The found users by their number only.
    QString toString() const override
    {
        ToStringHelper helper(NetworkMessageType(kType).name(), Response::toString());
        helper.append("m_foundUsers.size()", QString::number(m_foundUsers.size()));
        return helper.toString();
    }

private:
    using FoundUsers = wire::Serialized<UserList, client_server_protocol_impl::UserSerializer>;

    UserList m_foundUsers;
};

} // namespace client_server_protocol
