#pragma once

#include "UserPushNotificationOptions.h"
#include "core/Message.h"

namespace client_server_protocol {

// Tells the server whether and in which presence statuses the user wants pushes.
class SetUserPushNotificationOptionsRequest : public Message<SetUserPushNotificationOptionsRequest, Request>
{
    OMBRIX_MESSAGE(SetUserPushNotificationOptionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetUserPushNotificationOptionsRequest() = default;
    SetUserPushNotificationOptionsRequest(int requestId, const UserPushNotificationOptions &userPushNotificationOptions)
        : Message(requestId), m_userPushNotificationOptions(userPushNotificationOptions)
    {
    }

    const UserPushNotificationOptions &userPushNotificationOptions() const { return m_userPushNotificationOptions; }

    // Undecodable option bytes give the default options (logged by the options reader).
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userPushNotificationOptions, ByteForm<UserPushNotificationOptions>)
            .withLabel("m_userPushNotificationOptions.toString()"))

private:
    UserPushNotificationOptions m_userPushNotificationOptions;
};

} // namespace client_server_protocol
