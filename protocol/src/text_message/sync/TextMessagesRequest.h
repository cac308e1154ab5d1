/*
 * Carries a set of message ids to fetch. TextMessagesResponse may return only the first part of
 * them, so a requester has to compare the ids it gets with those it asked for.
 */
#pragma once

#include "core/Message.h"
#include "text_message/MessageElements.h"

namespace client_server_protocol {

// Asks for text messages by id.
class TextMessagesRequest : public Message<TextMessagesRequest, Request>
{
    OMBRIX_MESSAGE(TextMessagesRequest)

public:
    TextMessagesRequest() = default;
    TextMessagesRequest(int requestId, const FlatSet<qint64> &textMessageIds)
        : Message(requestId), m_textMessageIds(textMessageIds)
    {
    }

    const FlatSet<qint64> &textMessageIds() const { return m_textMessageIds; }

    OMBRIX_MESSAGE_FIELDS(OMBRIX_FIELD(m_textMessageIds, PackedIds).bySize().withLabel("m_textMessageIds.size()"))

private:
    FlatSet<qint64> m_textMessageIds;
};

} // namespace client_server_protocol
