#pragma once

#include "UserSet.h"
#include "serializers/UserSerializer.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol::wire {

// A UserSet as one ByteArray of UserSerializer's list form, in ascending user id; read
// back sorted by user id with one user per id. Users that do not decode fail the read.
struct UserSetBytes
{
    using Type = UserSet;

    static void write(::ArgList &args, const Type &users)
    {
        args.appendByteArray(client_server_protocol_impl::UserSerializer::toByteArray(users.list()));
    }

    static bool read(::ArgReader &reader, Type *users)
    {
        const QByteArray bytes = reader.nextByteArray();
        if (reader.hasError())
            return false;
        QList<User> list;
        if (!client_server_protocol_impl::UserSerializer::fromByteArray(bytes, &list))
            return false;
        *users = UserSet(list);
        return true;
    }
};

} // namespace client_server_protocol::wire
