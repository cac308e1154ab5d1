/*
 * Builds the reply's element list by hand, so that the messages can be cut off at a byte limit.
 */
#include "text_message/sync/TextMessagesResponse.h"

#include <QDebug>

namespace client_server_protocol {

ArgList TextMessagesResponse::toArgs() const
{
    ArgList args;
    args.appendInt32(m_requestId);
    int writtenCount = 0;
    args.appendByteArray(
        TextMessageSerializer::toByteArray(m_textMessages, MaxSerializedTextMessagesSize, &writtenCount));
    // With 10 messages in the set and 8 written, the warning reports 2.
    if (writtenCount < m_textMessages.size()) {
        qWarning() << m_textMessages.size() - writtenCount
                   << "TextMessages were not serialized due to buffer overflow.";
    }
    args.appendByteArray(QByteArray());
    return args;
}

} // namespace client_server_protocol
