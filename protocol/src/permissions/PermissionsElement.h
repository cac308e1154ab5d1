#pragma once

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QByteArray>

namespace client_server_protocol {

// A permission layer (GlobalPermissions or RoomPermissions) as one ByteArray element of
// its own byte form. Keys the bytes lack read as Inherited; bytes the layer rejects fail
// the message (the layer logs why).
template <typename Permissions>
struct PermissionsElement
{
    using Type = Permissions;
    static void write(ArgList &args, const Permissions &permissions)
    {
        args.appendByteArray(permissions.toByteArray());
    }
    static bool read(ArgReader &reader, Permissions *permissions)
    {
        const QByteArray bytes = reader.nextByteArray();
        if (reader.hasError())
            return false;
        Permissions layer;
        if (!Permissions::fromByteArray(bytes, &layer))
            return false;
        *permissions = layer;
        return true;
    }
};

} // namespace client_server_protocol
