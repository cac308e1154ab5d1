#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Makes the server drop the storage cache it keeps in memory.
class ClearStorageCacheRequest : public Message<ClearStorageCacheRequest, Request>
{
    OMBRIX_MESSAGE(ClearStorageCacheRequest)

public:
    ClearStorageCacheRequest() = default;
    explicit ClearStorageCacheRequest(int requestId) : Message(requestId) {}

    // Never fails and never logs: a request id that cannot be read is 0.
    static ClearStorageCacheRequest fromArgs(const ArgList &args)
    {
        ArgReader reader(args);
        return ClearStorageCacheRequest(reader.nextInt32());
    }
};

} // namespace client_server_protocol
