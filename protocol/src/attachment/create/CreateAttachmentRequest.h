/*
 * Describes a file before its bytes are sent: the room, the text message, the name and the total
 * size. The fields are listed twice, once for the wire and once for the text form, and the two
 * orders differ. A new field therefore has to be added in both places.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Creates the record of a file attached to a text message; the content follows in chunks.
class CreateAttachmentRequest : public Message<CreateAttachmentRequest, Request>
{
    OMBRIX_MESSAGE(CreateAttachmentRequest)

public:
    CreateAttachmentRequest() = default;
    CreateAttachmentRequest(int requestId, qint64 roomId, qint64 textMessageId, const QString &fileName,
                            qint64 fileSize)
        : Message(requestId), m_roomId(roomId), m_textMessageId(textMessageId), m_fileName(fileName),
          m_fileSize(fileSize)
    {
    }

    qint64 roomId() const { return m_roomId; }
    qint64 textMessageId() const { return m_textMessageId; }
    // Without its folder.
    const QString &fileName() const { return m_fileName; }
    // The size of the whole file in bytes, held in 64 bits so that files over 2 GiB fit.
    qint64 fileSize() const { return m_fileSize; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_textMessageId, Int64),
        OMBRIX_FIELD(m_fileName, String),
        OMBRIX_FIELD(m_fileSize, Int64))

    // The text message before the room, unlike the wire order.
    QString toString() const override
    {
        // This override replaces the text form that the field list would otherwise give. For room
        // 7 and message 42 it shows 42 before 7, although the wire carries 7 first.
        ToStringHelper helper(NetworkMessageType(kType).name(), QString());
        helper.append("requestId()", QString::number(m_requestId));
        helper.append("m_textMessageId", QString::number(m_textMessageId));
        helper.append("m_roomId", QString::number(m_roomId));
        helper.append("m_fileName", m_fileName);
        helper.append("m_fileSize", QString::number(m_fileSize));
        return helper.toString();
    }

private:
    qint64 m_roomId = 0;
    qint64 m_textMessageId = 0;
    QString m_fileName;
    qint64 m_fileSize = 0;
};

} // namespace client_server_protocol
