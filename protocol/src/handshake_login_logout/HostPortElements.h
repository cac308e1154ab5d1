#pragma once

#include "core/MessageField.h"
#include "misc/HostPort.h"

namespace client_server_protocol {

// A server address as two elements, String host and UInt16 port; the null flag does not
// travel. Read as a non-null pair whatever host and port hold.
struct HostPortElements
{
    using Type = HostPort;
    static void write(::ArgList &args, const Type &value)
    {
        args.appendString(value.host());
        args.appendUInt16(value.port());
    }
    static bool read(::ArgReader &reader, Type *value)
    {
        const QString host = reader.nextString();
        const quint16 port = reader.nextUInt16();
        if (reader.hasError())
            return false;
        *value = HostPort(host, port);
        return true;
    }
};

// As HostPortElements, but a pair that is not valid (blank host or port 0) reads as the
// null HostPort: no address.
struct OptionalHostPortElements
{
    using Type = HostPort;
    static void write(::ArgList &args, const Type &value) { HostPortElements::write(args, value); }
    static bool read(::ArgReader &reader, Type *value)
    {
        HostPort read;
        if (!HostPortElements::read(reader, &read))
            return false;
        *value = read.isValid() ? read : HostPort();
        return true;
    }
};

} // namespace client_server_protocol
