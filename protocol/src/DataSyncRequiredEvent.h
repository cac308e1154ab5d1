#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Tells the client to run its synchronisation again. Has no elements; any list reads as
// the non-null event.
class DataSyncRequiredEvent : public Message<DataSyncRequiredEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(DataSyncRequiredEvent)

public:
    explicit DataSyncRequiredEvent(bool isNull = true) : Message(isNull) {}

    static DataSyncRequiredEvent fromArgs(const ArgList &) { return DataSyncRequiredEvent(false); }
};

} // namespace client_server_protocol
