#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

#include <QMap>

namespace client_server_protocol {

// One page of a room's messages (or of a discussion), with the attachments of these
// messages and the number of comments of each. Carries no ResponseError.
class TextMessagesInRoomResponse : public Message<TextMessagesInRoomResponse, Response>
{
    OMBRIX_MESSAGE(TextMessagesInRoomResponse)

public:
    static constexpr bool kErrorOnWire = false;

    TextMessagesInRoomResponse() = default;
    TextMessagesInRoomResponse(int requestId, qint64 roomId, qint64 parentMessageId,
                               const TextMessageSet &textMessages, const AttachmentSet &attachments,
                               const QMap<qint64, int> &commentCountByMessageId)
        : Message(requestId, ResponseError()), m_roomId(roomId), m_parentMessageId(parentMessageId),
          m_textMessages(textMessages), m_attachments(attachments), m_commentCountByMessageId(commentCountByMessageId)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 parentMessageId() const { return m_parentMessageId; }
    const TextMessageSet &textMessages() const { return m_textMessages; }
    const AttachmentSet &attachments() const { return m_attachments; }
    const QMap<qint64, int> &commentCountByMessageId() const { return m_commentCountByMessageId; }

    // The envelope writer stays visible beside the comment count writer of the same name.
    using NetworkMessage::toByteArray;

    // The comment counts: an ArgList of Int32 n, then n pairs of Int64 id and Int32 count.
    static QByteArray toByteArray(const QMap<qint64, int> &commentCountByMessageId);
    static bool fromByteArray(const QByteArray &bytes, QMap<qint64, int> *commentCountByMessageId);

    using CommentCounts = WithText<QMap<qint64, int>, &sizeText<QMap<qint64, int>>>;
    struct CommentCountsElement
    {
        using Type = CommentCounts;
        static void write(ArgList &args, const Type &map) { args.appendByteArray(toByteArray(map)); }
        static bool read(ArgReader &reader, Type *map)
        {
            const QByteArray bytes = reader.nextByteArray();
            return !reader.hasError() && fromByteArray(bytes, map);
        }
    };

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_parentMessageId, Int64),
        OMBRIX_FIELD(m_textMessages, TextMessageSetElement).bySize().withLabel("m_textMessages.size()"),
        OMBRIX_FIELD(m_attachments, AttachmentSetElement).bySize().withLabel("m_attachments.size()"),
        OMBRIX_FIELD(m_commentCountByMessageId, CommentCountsElement)
            .bySize()
            .withLabel("m_commentCountByMessageId.size()"))

    // All six elements are checked before the three collections are decoded.
    static TextMessagesInRoomResponse fromArgs(const ArgList &args);

private:
    qint64 m_roomId = 0;
    qint64 m_parentMessageId = 0;
    TextMessageSet m_textMessages;
    AttachmentSetMember m_attachments;
    CommentCounts m_commentCountByMessageId;
};

} // namespace client_server_protocol
