/*
 * Carries a text message id and a reaction text, and prints itself through its own toString
 * instead of the shared debug form. The text is passed on as given, with no check of its length or
 * content in this class.
 */
#pragma once

#include "core/Message.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Sets the sending user's one reaction to a text message; an empty text removes it.
class SetTextMessageUserReactionRequest : public Message<SetTextMessageUserReactionRequest, Request>
{
    OMBRIX_MESSAGE(SetTextMessageUserReactionRequest)

public:
    static constexpr FailureLog kFailureLog = FailureLog::ReaderErrorText;

    SetTextMessageUserReactionRequest() = default;
    SetTextMessageUserReactionRequest(int requestId, qint64 textMessageId, const QString &reactionUnicodeText)
        : Message(requestId), m_textMessageId(textMessageId), m_reactionUnicodeText(reactionUnicodeText)
    {
    }

    qint64 textMessageId() const { return m_textMessageId; }
    const QString &reactionUnicodeText() const { return m_reactionUnicodeText; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessageId, Int64),
        OMBRIX_FIELD(m_reactionUnicodeText, String))

    // No null entry; the request id under its member name.
    QString toString() const override
    {
        // The entries are written out by hand, so a field added to the field list shows up here
        // only when it is appended as well.
        ToStringHelper helper(NetworkMessageType(kType).name(), QString());
        helper.append("m_requestId", QString::number(m_requestId));
        helper.append("m_textMessageId", QString::number(m_textMessageId));
        helper.append("m_reactionUnicodeText", m_reactionUnicodeText);
        return helper.toString();
    }

private:
    qint64 m_textMessageId = -1;
    // The empty default is also the form that removes a reaction, so the text alone does not tell
    // an unset request from a removal.
    QString m_reactionUnicodeText;
};

OMBRIX_OUTCOME_RESPONSE(SetTextMessageUserReactionResponse)

} // namespace client_server_protocol
