#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// The attachment record that the server created, with its id. Its error element is
// always written empty and never parsed: this response carries no error.
class CreateAttachmentResponse : public Message<CreateAttachmentResponse, Response>
{
    OMBRIX_MESSAGE(CreateAttachmentResponse)

public:
    CreateAttachmentResponse() = default;
    CreateAttachmentResponse(int requestId, const Attachment &attachment)
        : Message(requestId, ResponseError()), m_attachment(attachment)
    {
    }

    const Attachment &attachment() const { return m_attachment; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_attachment, AttachmentElement))

    static CreateAttachmentResponse fromArgs(const ArgList &args)
    {
        ArgReader reader(args);
        const int requestId = reader.nextInt32();
        reader.nextByteArray();
        const QByteArray attachmentBytes = reader.nextByteArray();
        Attachment attachment;
        if (reader.hasError() || !AttachmentSerializer::fromByteArray(attachmentBytes, &attachment)) {
            logReadFailure(args, reader);
            return CreateAttachmentResponse();
        }
        return CreateAttachmentResponse(requestId, attachment);
    }

private:
    Attachment m_attachment;
};

} // namespace client_server_protocol
