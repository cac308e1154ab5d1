/*
 * Carries a paging query: a room, a parent message, a boundary message, a limit and a direction.
 * The field list fixes the order and the types on the wire, and DirectionElement turns the enum
 * into a Bool and back. The text form is written by hand, apart from that list.
 */
#pragma once

#include "core/Message.h"
#include "text_message/pagination/MessageFetchDirection.h"

namespace client_server_protocol {

// Asks for one page of a room's top-level messages, or of the comments of a parent
// message, before or after a boundary message.
class TextMessagesInRoomRequest : public Message<TextMessagesInRoomRequest, Request>
{
    OMBRIX_MESSAGE(TextMessagesInRoomRequest)

public:
    TextMessagesInRoomRequest() = default;
    // Three ids of the same type stand side by side, so the compiler accepts them in a wrong
    // order: room, parent, boundary.
    TextMessagesInRoomRequest(int requestId, qint64 roomId, qint64 parentTextMessageId, qint64 boundaryTextMessageId,
                              int maxTextMessagesLimit, MessageFetchDirection direction)
        : Message(requestId), m_roomId(roomId), m_parentTextMessageId(parentTextMessageId),
          m_boundaryTextMessageId(boundaryTextMessageId), m_maxTextMessagesLimit(maxTextMessagesLimit),
          m_direction(direction)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    qint64 boundaryTextMessageId() const { return m_boundaryTextMessageId; }
    int maxTextMessagesLimit() const { return m_maxTextMessagesLimit; }
    MessageFetchDirection direction() const { return m_direction; }

    // Converts the direction for the field list. Next is written as true and read back as Next;
    // every other value is written as false and comes back as Previous.
    struct DirectionElement
    {
        using Type = MessageFetchDirection;
        static void write(ArgList &args, Type direction) { args.appendBool(direction == MessageFetchDirection::Next); }
        static bool read(ArgReader &reader, Type *direction)
        {
            // The value counts only once the reader reports no error, so a failed read leaves the
            // target untouched.
            const bool isNext = reader.nextBool();
            if (reader.hasError())
                return false;
            *direction = isNext ? MessageFetchDirection::Next : MessageFetchDirection::Previous;
            return true;
        }
    };

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_parentTextMessageId, Int64),
        OMBRIX_FIELD(m_boundaryTextMessageId, Int64),
        OMBRIX_FIELD(m_maxTextMessagesLimit, Int32),
        OMBRIX_FIELD(m_direction, DirectionElement))

    // The direction by name ("Next", else "Previous").
    QString toString() const override
    {
        // A field added to the list above does not show up here by itself; it needs its own line.
        ToStringHelper helper(NetworkMessageType(kType).name(), QString());
        helper.append("m_isNull", m_isNull);
        helper.append("requestId()", QString::number(m_requestId));
        helper.append("m_roomId", QString::number(m_roomId));
        helper.append("m_parentTextMessageId", QString::number(m_parentTextMessageId));
        helper.append("m_boundaryTextMessageId", QString::number(m_boundaryTextMessageId));
        helper.append("m_maxTextMessagesLimit", QString::number(m_maxTextMessagesLimit));
        helper.append("m_direction", m_direction == MessageFetchDirection::Next ? "Next" : "Previous");
        return helper.toString();
    }

private:
    qint64 m_roomId = 0;
    qint64 m_parentTextMessageId = 0;
    qint64 m_boundaryTextMessageId = 0;
    int m_maxTextMessagesLimit = 0;
    MessageFetchDirection m_direction = Previous;
};

} // namespace client_server_protocol
