/*
 * Reports the state of an upload as two separate facts, whether a file exists and how much of it
 * is held, so an existing but empty file differs from a missing one.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Whether the server holds a file for an attachment and how many bytes of it. Carries
// no ResponseError.
class AttachmentFileInfoResponse : public Message<AttachmentFileInfoResponse, Response>
{
    OMBRIX_MESSAGE(AttachmentFileInfoResponse)

public:
    static constexpr bool kErrorOnWire = false;

    AttachmentFileInfoResponse() = default;
    // The flag and the size are stored independently; nothing here forces the size to 0 when the
    // file does not exist.
    AttachmentFileInfoResponse(int requestId, qint64 attachmentId, bool isFileExistOnServer, qint64 uploadedPartSize)
        : Message(requestId, ResponseError()), m_attachmentId(attachmentId),
          m_isFileExistOnServer(isFileExistOnServer), m_uploadedPartSize(uploadedPartSize)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    bool isFileExistOnServer() const { return m_isFileExistOnServer; }
    qint64 uploadedPartSize() const { return m_uploadedPartSize; }

    // A size of 0 therefore needs the flag beside it: true with 0 is an empty file, false with 0
    // is none.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_isFileExistOnServer, Bool),
        OMBRIX_FIELD(m_uploadedPartSize, Int64))

private:
    qint64 m_attachmentId = 0;
    bool m_isFileExistOnServer = false;
    qint64 m_uploadedPartSize = 0;
};

} // namespace client_server_protocol
