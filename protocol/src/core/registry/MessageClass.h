#pragma once

#include "core/NetworkMessage.h"
#include "core/Request.h"
#include "core/Response.h"

#include <type_traits>
#include <utility>

namespace client_server_protocol::registry {

// What the factory, cloning and error responses need of one message class.
struct MessageClass
{
    const char *name;
    // The heap copy of what the class's fromArgs returns; null when that is null.
    NetworkMessage *(*createFromArgs)(const ArgList &args);
    NetworkMessage *(*clone)(const NetworkMessage &message);
    // Responses with a (request id, error) constructor; null for every other class.
    Response *(*createErrorResponse)(int requestId, const ResponseError &error);
};

template <typename X>
NetworkMessage *createFromArgs(const ArgList &args)
{
    X message = X::fromArgs(args);
    if (message.isNull())
        return nullptr;
    return new X(std::move(message));
}

template <typename X>
NetworkMessage *cloneMessage(const NetworkMessage &message)
{
    return new X(static_cast<const X &>(message));
}

template <typename X>
Response *createErrorResponse(int requestId, const ResponseError &error)
{
    return new X(requestId, error);
}

template <typename X>
constexpr MessageClass messageClass(const char *name)
{
    if constexpr (std::is_base_of_v<Response, X> && std::is_constructible_v<X, int, const ResponseError &>)
        return {name, &createFromArgs<X>, &cloneMessage<X>, &createErrorResponse<X>};
    else
        return {name, &createFromArgs<X>, &cloneMessage<X>, nullptr};
}

// Compile-time checks of one registered class against the type table.
template <typename X>
constexpr bool checkMessageClass(NetworkMessageType::Value tableType, NetworkMessageType::Family family)
{
    using Kind = NetworkMessageType::Kind;
    static_assert(std::is_copy_constructible_v<X>, "message classes are values");
    static_assert(std::is_default_constructible_v<X>, "the default constructor makes the null message");
    static_assert(std::is_same_v<decltype(X::fromArgs(std::declval<const ArgList &>())), X>,
                  "static X fromArgs(const ArgList &) returns the message by value");
    constexpr NetworkMessageType type = X::kType;
    if (type.value() != tableType || type.family() != family)
        return false;
    switch (type.kind()) {
    case Kind::Request:
        if (!std::is_base_of_v<Request, X>)
            return false;
        break;
    case Kind::Response:
        if (!std::is_base_of_v<Response, X>)
            return false;
        // Error responses need the (request id, error) constructor.
        if (type.requestType().hasErrorResponse() && !std::is_constructible_v<X, int, const ResponseError &>)
            return false;
        break;
    case Kind::Event:
    case Kind::Command:
    case Kind::Broadcast:
        if (std::is_base_of_v<Request, X> || std::is_base_of_v<Response, X>)
            return false;
        break;
    case Kind::None:
        return false;
    }
    return true;
}

// The class registered for a type of one family; null when none is (yet).
const MessageClass *sessionAndUsersMessageClass(NetworkMessageType::Value type);
const MessageClass *roomsAndPermissionsMessageClass(NetworkMessageType::Value type);
const MessageClass *textMessagesAndAttachmentsMessageClass(NetworkMessageType::Value type);
const MessageClass *callsMediaAndAdministrationMessageClass(NetworkMessageType::Value type);

// The class registered for any type; null for Unknown, the mark and unregistered types.
const MessageClass *findMessageClass(NetworkMessageType type);

} // namespace client_server_protocol::registry

// Defines the lookup function of one family from its list of classes:
//   #define OMBRIX_FAMILY_MESSAGES(X) X(SendNudgeRequest) X(NudgeEvent) ...
//   OMBRIX_DEFINE_MESSAGE_FAMILY(sessionAndUsers, SessionAndUsers, OMBRIX_FAMILY_MESSAGES)
// Each class is checked at compile time: its type, family, base class and, for error
// responses, the (request id, error) constructor.
#define OMBRIX_MESSAGE_FAMILY_CASE(Class)                                                          \
    case NetworkMessageType::Class: {                                                              \
        static_assert(checkMessageClass<::client_server_protocol::Class>(NetworkMessageType::Class, \
                                                                          family),                 \
                      #Class " does not fit its row of the type table");                           \
        static constexpr MessageClass entry = messageClass<::client_server_protocol::Class>(#Class); \
        return &entry;                                                                             \
    }

#define OMBRIX_DEFINE_MESSAGE_FAMILY(function, FamilyName, LIST)                                       \
    namespace client_server_protocol::registry {                                                   \
    const MessageClass *function##MessageClass(NetworkMessageType::Value type)                     \
    {                                                                                              \
        [[maybe_unused]] constexpr NetworkMessageType::Family family =                             \
            NetworkMessageType::Family::FamilyName;                                                    \
        switch (type) {                                                                            \
            LIST(OMBRIX_MESSAGE_FAMILY_CASE)                                                       \
        default:                                                                                   \
            return nullptr;                                                                        \
        }                                                                                          \
    }                                                                                              \
    }
