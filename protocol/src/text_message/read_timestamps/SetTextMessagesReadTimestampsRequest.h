#pragma once

#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

#include <QDebug>

namespace client_server_protocol {

// Reports when the user read a batch of text messages: two lists that pair up by index,
// kept in their order (neither sorted nor freed of repeats). The times may be left out.
class SetTextMessagesReadTimestampsRequest : public Message<SetTextMessagesReadTimestampsRequest, Request>
{
    OMBRIX_MESSAGE(SetTextMessagesReadTimestampsRequest)

public:
    SetTextMessagesReadTimestampsRequest() = default;
    SetTextMessagesReadTimestampsRequest(int requestId, const QList<qint64> &textMessageIds,
                                         const QList<qint64> &readTimestamps)
        : Message(requestId), m_textMessageIds(textMessageIds), m_readTimestamps(readTimestamps)
    {
    }

    const QList<qint64> &textMessageIds() const { return m_textMessageIds; }
    // UTC milliseconds, at the index of the id.
    const QList<qint64> &readTimestamps() const { return m_readTimestamps; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessageIds, Int64List).bySize().withLabel("m_textMessageIds.size()"),
        OMBRIX_FIELD(m_readTimestamps, Int64List).whenSizeAbove(2).bySize().withLabel("m_readTimestamps.size()"))

    static SetTextMessagesReadTimestampsRequest fromArgs(const ArgList &args)
    {
        SetTextMessagesReadTimestampsRequest message = Message::fromArgs(args);
        if (!message.isNull() && !message.m_readTimestamps.isEmpty()
            && message.m_readTimestamps.size() != message.m_textMessageIds.size()) {
            QMessageLogger(__FILE__, __LINE__, kReaderFunction).critical() << "Wrong readTimestamps size";
            return SetTextMessagesReadTimestampsRequest();
        }
        return message;
    }

private:
    QList<qint64> m_textMessageIds;
    QList<qint64> m_readTimestamps;
};

OMBRIX_OUTCOME_RESPONSE(SetTextMessagesReadTimestampsResponse)

} // namespace client_server_protocol
