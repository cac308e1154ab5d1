#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Who types where: sent by the typing client, passed on by the server to the other users
// of the room.
class TypingStateBroadcast : public Message<TypingStateBroadcast, NetworkMessage>
{
    OMBRIX_MESSAGE(TypingStateBroadcast)

public:
    TypingStateBroadcast() = default;
    TypingStateBroadcast(qint64 userId, qint64 roomId, bool isTyping, qint64 editingTextMessageId,
                         qint64 parentTextMessageId)
        : Message(false)
        , m_userId(userId)
        , m_roomId(roomId)
        , m_isTyping(isTyping)
        , m_editingTextMessageId(editingTextMessageId)
        , m_parentTextMessageId(parentTextMessageId)
    {
    }

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    bool isTyping() const { return m_isTyping; }
    // -1 while a new message is composed.
    qint64 editingTextMessageId() const { return m_editingTextMessageId; }
    // 0 when the text goes to the room itself.
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }

    // The two ids are optional; each reads as -1 when absent.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_isTyping, Bool),
        OMBRIX_FIELD(m_editingTextMessageId, Int64).whenSizeAbove(3).orElse(-1),
        OMBRIX_FIELD(m_parentTextMessageId, Int64).whenSizeAbove(4).orElse(-1).hidden())

private:
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    bool m_isTyping = false;
    qint64 m_editingTextMessageId = -1;
    qint64 m_parentTextMessageId = 0;
};

} // namespace client_server_protocol
