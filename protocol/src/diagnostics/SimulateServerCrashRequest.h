#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Makes the server crash on purpose, in its main thread or in a worker thread.
class SimulateServerCrashRequest : public Message<SimulateServerCrashRequest, Request>
{
    OMBRIX_MESSAGE(SimulateServerCrashRequest)

public:
    enum CrashThreadType : qint8 {
        MainThread = 0,
        WorkerThread = 1,
    };

    SimulateServerCrashRequest() = default;
    SimulateServerCrashRequest(int requestId, CrashThreadType crashThreadType)
        : Message(requestId), m_crashThreadType(static_cast<signed char>(crashThreadType))
    {
    }

    // Other numbers than the enumerators travel unchanged.
    CrashThreadType crashThreadType() const { return static_cast<CrashThreadType>(m_crashThreadType); }

    // Never fails and never logs: what cannot be read is 0.
    static SimulateServerCrashRequest fromArgs(const ArgList &args)
    {
        ArgReader reader(args);
        const int requestId = reader.nextInt32();
        signed char crashThreadType = 0;
        if (reader.hasNext())
            crashThreadType = reader.nextInt8();
        SimulateServerCrashRequest message(requestId, MainThread);
        message.m_crashThreadType = crashThreadType;
        return message;
    }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_crashThreadType, Int8))

private:
    signed char m_crashThreadType = 0;
};

class SimulateServerCrashResponse : public Message<SimulateServerCrashResponse, Response>
{
    OMBRIX_MESSAGE(SimulateServerCrashResponse)

public:
    using Message::Message;
    SimulateServerCrashResponse() = default;
};

} // namespace client_server_protocol
