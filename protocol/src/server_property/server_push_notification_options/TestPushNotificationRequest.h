/*
 * Requests a test push notification for a target that is held and sent as a plain 32-bit number.
 * Only the text output maps that number to a name, through targetName(), so an unlisted target is
 * still carried.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Makes the server send a test push notification to the sender or to every user.
class TestPushNotificationRequest : public Message<TestPushNotificationRequest, Request>
{
    OMBRIX_MESSAGE(TestPushNotificationRequest)

public:
    // The fixed qint32 type makes the cast in target() well defined for numbers without an
    // enumerator: 7 stays 7.
    enum PushNotificationTarget : qint32 {
        SenderOnly = 0,
        AllUsers = 1,
    };

    TestPushNotificationRequest() = default;
    TestPushNotificationRequest(int requestId, PushNotificationTarget target) : Message(requestId), m_target(target) {}

    // Other numbers travel unchanged.
    PushNotificationTarget target() const { return static_cast<PushNotificationTarget>(m_target); }

    static QString targetName(int target)
    {
        switch (target) {
        case SenderOnly:
            return QStringLiteral("SenderOnly");
        case AllUsers:
            return QStringLiteral("AllUsers");
        default:
            return QStringLiteral("Unknown");
        }
    }

    // Shows the target by name: 1 prints as AllUsers, while 7 prints as Unknown and its number is
    // lost from the text.
    QString toString() const override
    {
        ToStringHelper helper(NetworkMessageType(kType).name(), QString());
        helper.append("isNull", m_isNull);
        helper.append("requestId", QString::number(m_requestId));
        helper.append("target", targetName(m_target));
        return helper.toString();
    }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_target, Int32))

private:
    int m_target = SenderOnly;
};

} // namespace client_server_protocol
