/*
 * Reports how one chunk fared, under the attachment id it was sent for. The class reads its list
 * by hand, so fromArgs and the field list describe the same layout and must change together.
 */
#pragma once

#include "attachment/upload/AppendAttachmentChunkError.h"
#include "core/Message.h"

#include <QMetaType>

namespace client_server_protocol {

// The outcome of one appended chunk. Its own m_error (an AppendAttachmentChunkError)
// hides the inherited ResponseError, which stays empty: the error element is written
// empty and its content never parsed.
class AppendAttachmentChunkResponse : public Message<AppendAttachmentChunkResponse, Response>
{
    OMBRIX_MESSAGE(AppendAttachmentChunkResponse)

public:
    AppendAttachmentChunkResponse() = default;
    // The base gets an empty ResponseError, and the outcome goes into the class's own member.
    AppendAttachmentChunkResponse(int requestId, qint64 attachmentId, AppendAttachmentChunkError error)
        : Message(requestId, ResponseError()), m_attachmentId(attachmentId), m_error(error)
    {
    }

    qint64 attachmentId() const { return m_attachmentId; }
    AppendAttachmentChunkError error() const { return m_error; }

    // The outcome may be left out: NoError.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_attachmentId, Int64),
        OMBRIX_FIELD(m_error, Enum<AppendAttachmentChunkError>)
            .whenMore()
            .orElse(AppendAttachmentChunkError::NoError)
            .byName())

    static AppendAttachmentChunkResponse fromArgs(const ArgList &args)
    {
        ArgReader reader(args);
        const int requestId = reader.nextInt32();
        // Steps over the error element; without this call the next read would take it for the
        // attachment id.
        reader.nextByteArray();
        const qint64 attachmentId = reader.nextInt64();
        AppendAttachmentChunkError error = AppendAttachmentChunkError::NoError;
        // A list that ends after the id keeps NoError. A further element of 3 gives
        // WrongChunkOffsetError.
        if (reader.hasNext()) {
            const signed char value = reader.nextInt8();
            // Converts only a byte that was actually read, so a failed read is not also logged as
            // an unexpected outcome.
            if (!reader.hasError())
                error = AppendAttachmentChunkError::fromInt(value);
        }
        if (reader.hasError()) {
            logReadFailure(args, reader);
            return AppendAttachmentChunkResponse();
        }
        return AppendAttachmentChunkResponse(requestId, attachmentId, error);
    }

private:
    qint64 m_attachmentId = 0;
    AppendAttachmentChunkError m_error = AppendAttachmentChunkError::NoError;
};

} // namespace client_server_protocol

// Must follow the closed namespace, so that the metatype is declared for the qualified name.
Q_DECLARE_METATYPE(client_server_protocol::AppendAttachmentChunkResponse)
