/*
 * Carries a room id and a set of user ids under a request id, with debug text written by hand so
 * that the set reads as a list, and defines a response without fields of its own.
 */
#pragma once

#include "core/Message.h"
#include "screen_sharing_and_remote_control/ScreenSharingDebugText.h"

namespace client_server_protocol {

// The viewers of a room that may control the sharer's screen.
class SetRemoteControlEnabledRequest : public Message<SetRemoteControlEnabledRequest, Request>
{
    OMBRIX_MESSAGE(SetRemoteControlEnabledRequest)

public:
    SetRemoteControlEnabledRequest() = default;
    SetRemoteControlEnabledRequest(int requestId, qint64 roomId, const FlatSet<qint64> &enabledUserIds)
        : Message(requestId), m_roomId(roomId), m_enabledUserIds(enabledUserIds)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const FlatSet<qint64> &enabledUserIds() const { return m_enabledUserIds; }

    QString toString() const override
    {
        ToStringHelper helper(NetworkMessageType(kType).name(), QString());
        helper.append("isNull()", m_isNull);
        // RemoteControlEnabledEvent has no such line, since it is a NetworkMessage built without a
        // request id.
        helper.append("requestId()", QString::number(m_requestId));
        helper.append("m_roomId", QString::number(m_roomId));
        helper.append("m_enabledUserIds", screen_sharing_debug_text::idList(m_enabledUserIds));
        return helper.toString();
    }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_enabledUserIds, IdSet))

private:
    qint64 m_roomId = -1;
    // There is no separate flag for on or off: users are enabled by being in the set, and an empty
    // set names none.
    FlatSet<qint64> m_enabledUserIds;
};

class SetRemoteControlEnabledResponse : public Message<SetRemoteControlEnabledResponse, Response>
{
    OMBRIX_MESSAGE(SetRemoteControlEnabledResponse)

public:
    using Message::Message;
    SetRemoteControlEnabledResponse() = default;
};

} // namespace client_server_protocol
