/*
 * Carries one set of messages and one set of attachments for all the rooms together, with no room
 * id of its own. Reading goes in two stages: fromArgs takes the three elements in order, then
 * decodes the two byte arrays into sets.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// Text messages of several rooms with their attachments. Carries no ResponseError.
class TextMessageBundleResponse : public Message<TextMessageBundleResponse, Response>
{
    OMBRIX_MESSAGE(TextMessageBundleResponse)

public:
    static constexpr bool kErrorOnWire = false;

    TextMessageBundleResponse() = default;
    TextMessageBundleResponse(int requestId, const TextMessageSet &textMessages, const AttachmentSet &attachments)
        : Message(requestId, ResponseError()), m_textMessages(textMessages), m_attachments(attachments)
    {
    }

    const TextMessageSet &textMessages() const { return m_textMessages; }
    const AttachmentSet &attachments() const { return m_attachments; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessages, TextMessageSetElement).bySize().withLabel("m_textMessages.size()"),
        OMBRIX_FIELD(m_attachments, AttachmentSetElement).bySize().withLabel("m_attachments.size()"))

    // A set that does not decode gives the null message after the decoder's own log
    // line only; missing or mistyped elements log "Wrong args:".
    static TextMessageBundleResponse fromArgs(const ArgList &args)
    {
        // Each call moves on to the next element, so the order of these reads has to match the
        // field list.
        ArgReader reader(args);
        const int requestId = reader.nextInt32();
        const QByteArray textMessageBytes = reader.nextByteArray();
        const QByteArray attachmentBytes = reader.nextByteArray();
        // One check covers the three reads above; their values are not used before it.
        if (reader.hasError()) {
            logReadFailure(args, reader);
            return TextMessageBundleResponse();
        }
        TextMessageSet textMessages;
        AttachmentSet attachments;
        // The attachments are decoded only after the messages succeed. Both go into local sets, so
        // a failure in the second drops the messages of the first as well.
        if (!TextMessageSerializer::fromByteArray(textMessageBytes, &textMessages)
            || !AttachmentSerializer::fromByteArray(attachmentBytes, &attachments)) {
            return TextMessageBundleResponse();
        }
        return TextMessageBundleResponse(requestId, textMessages, attachments);
    }

private:
    TextMessageSet m_textMessages;
    AttachmentSetMember m_attachments;
};

} // namespace client_server_protocol
