/*
 * Carries an allower, a room and a set of user ids, and builds its own debug text, in which the
 * set is written out by screen_sharing_debug_text::idList.
 */
#pragma once

#include "core/Message.h"
#include "screen_sharing_and_remote_control/ScreenSharingDebugText.h"

namespace client_server_protocol {

// The viewers of a room to whom a sharer (the allower) has granted control.
class RemoteControlEnabledEvent : public Message<RemoteControlEnabledEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(RemoteControlEnabledEvent)

public:
    static constexpr FailureLog kFailureLog = FailureLog::ReaderErrorText;

    RemoteControlEnabledEvent() = default;
    // The allower comes before the room here, unlike in the messages that start with the room;
    // swapped ids of the same type would compile.
    RemoteControlEnabledEvent(qint64 allowerUserId, qint64 roomId, const FlatSet<qint64> &enabledUserIds)
        : Message(false), m_allowerUserId(allowerUserId), m_roomId(roomId), m_enabledUserIds(enabledUserIds)
    {
    }

    qint64 allowerUserId() const { return m_allowerUserId; }
    qint64 roomId() const { return m_roomId; }
    const FlatSet<qint64> &enabledUserIds() const { return m_enabledUserIds; }

    // Names its members one by one, so a field added to the list below must be added here too to
    // be shown.
    QString toString() const override
    {
        ToStringHelper helper(NetworkMessageType(kType).name(), QString());
        helper.append("isNull()", m_isNull);
        helper.append("m_allowerUserId", QString::number(m_allowerUserId));
        helper.append("m_roomId", QString::number(m_roomId));
        helper.append("m_enabledUserIds", screen_sharing_debug_text::idList(m_enabledUserIds));
        return helper.toString();
    }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_allowerUserId, Int64),
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_enabledUserIds, IdSet))

private:
    qint64 m_allowerUserId = -1;
    qint64 m_roomId = -1;
    FlatSet<qint64> m_enabledUserIds;
};

} // namespace client_server_protocol
