#pragma once

#include "core/Message.h"

// Declares a response that carries nothing but its ResponseError, in the file of its
// request. Its (request id, error) constructor also makes the protocol core's error
// replies. Use inside namespace client_server_protocol.
#define OMBRIX_OUTCOME_RESPONSE(Class)                 \
    class Class : public Message<Class, Response>      \
    {                                                  \
        OMBRIX_MESSAGE(Class)                          \
                                                       \
    public:                                            \
        using Message::Message;                        \
        Class() = default;                             \
    };
