/*
 * Moves uninterpreted event bytes, together with a room id and two user ids, from the constructor
 * to the accessors, and shows just the number of bytes in its debug text.
 */
#pragma once

#include "core/Message.h"
#include "screen_sharing_and_remote_control/ScreenSharingDebugText.h"

namespace client_server_protocol {

// One input event of a viewer (the master) for the shared screen of the sharer (the slave).
class RemoteUserInputEvent : public Message<RemoteUserInputEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(RemoteUserInputEvent)

public:
    RemoteUserInputEvent() = default;
    // Three ids of one type stand in a row, so a mix-up of master and slave compiles and would
    // name the wrong user as the controller; keep the order room, master, slave.
    RemoteUserInputEvent(qint64 roomId, qint64 masterUserId, qint64 slaveUserId, const QByteArray &eventData)
        : Message(false)
        , m_roomId(roomId)
        , m_masterUserId(masterUserId)
        , m_slaveUserId(slaveUserId)
        , m_eventData(eventData)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 masterUserId() const { return m_masterUserId; }
    qint64 slaveUserId() const { return m_slaveUserId; }
    const QByteArray &eventData() const { return m_eventData; }

    QString toString() const override
    {
        ToStringHelper helper(NetworkMessageType(kType).name(), QString());
        helper.append("m_isNull", m_isNull);
        helper.append("m_roomId", QString::number(m_roomId));
        helper.append("m_masterUserId", QString::number(m_masterUserId));
        helper.append("m_slaveUserId", QString::number(m_slaveUserId));
        // Twelve bytes of input appear as QByteArray[size=12], whatever they contain, which keeps
        // the content of the input out of the text.
        helper.append("m_eventData", screen_sharing_debug_text::byteCount(m_eventData));
        return helper.toString();
    }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_masterUserId, Int64),
        OMBRIX_FIELD(m_slaveUserId, Int64),
        OMBRIX_FIELD(m_eventData, ByteArray))

private:
    qint64 m_roomId = -1;
    qint64 m_masterUserId = -1;
    qint64 m_slaveUserId = -1;
    QByteArray m_eventData;
};

} // namespace client_server_protocol
