/*
 * Answers the test push notification request through the inherited constructors, adding no field
 * to the Response base.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

class TestPushNotificationResponse : public Message<TestPushNotificationResponse, Response>
{
    OMBRIX_MESSAGE(TestPushNotificationResponse)

public:
    using Message::Message;
    TestPushNotificationResponse() = default;
};

} // namespace client_server_protocol
