/*
 * Carries the messages and attachments that answer a query for the newest part of a room. The
 * field list describes the layout, while fromArgs reads the same layout by fixed index, so a
 * change to one has to be made in the other as well.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// The latest text messages of a room with their attachments. Position 3 is written
// empty and skipped on reading, whatever its type. Carries no ResponseError.
class LatestTextMessagesInRoomResponse : public Message<LatestTextMessagesInRoomResponse, Response>
{
    OMBRIX_MESSAGE(LatestTextMessagesInRoomResponse)

public:
    // With no error among the elements, the room id follows the request id directly, at index 1.
    static constexpr bool kErrorOnWire = false;

    LatestTextMessagesInRoomResponse() = default;
    LatestTextMessagesInRoomResponse(int requestId, qint64 roomId, const TextMessageSet &textMessages,
                                     const AttachmentSet &attachments)
        : Message(requestId, ResponseError()), m_roomId(roomId), m_textMessages(textMessages),
          m_attachments(attachments)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const TextMessageSet &textMessages() const { return m_textMessages; }
    const AttachmentSet &attachments() const { return m_attachments; }

    // ThenEmptyElement accounts for an extra position after the messages: request id 0, room id 1,
    // messages 2, empty 3, attachments 4.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_textMessages, ThenEmptyElement<TextMessageSetElement>)
            .bySize()
            .withLabel("m_textMessages.size()"),
        OMBRIX_FIELD(m_attachments, AttachmentSetElement).bySize().withLabel("m_attachments.size()"))

    static LatestTextMessagesInRoomResponse fromArgs(const ArgList &args)
    {
        int requestId = 0;
        long long roomId = 0;
        QByteArray textMessageBytes;
        QByteArray attachmentBytes;
        TextMessageSet textMessages;
        AttachmentSet attachments;
        // Index 3 is left out on purpose. The byte arrays are all fetched before either set is
        // decoded, and any failure gives the null message instead of a partly filled one.
        if (!args.getInt32(0, &requestId) || !args.getInt64(1, &roomId) || !args.getByteArray(2, &textMessageBytes)
            || !args.getByteArray(4, &attachmentBytes)
            || !TextMessageSerializer::fromByteArray(textMessageBytes, &textMessages)
            || !AttachmentSerializer::fromByteArray(attachmentBytes, &attachments)) {
            logReadFailure(args, ArgReader(args));
            return LatestTextMessagesInRoomResponse();
        }
        return LatestTextMessagesInRoomResponse(requestId, roomId, textMessages, attachments);
    }

private:
    qint64 m_roomId = 0;
    TextMessageSet m_textMessages;
    AttachmentSetMember m_attachments;
};

} // namespace client_server_protocol
