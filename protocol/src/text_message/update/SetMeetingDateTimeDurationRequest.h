#pragma once

#include "DateTimeDuration.h"
#include "core/Message.h"
#include "text_message/MessageElements.h"
#include "text_message/OutcomeResponse.h"

namespace client_server_protocol {

// Sets the start and the length of a meeting. A meeting time cannot be cleared with it:
// bytes that give no time (empty or not 16 long) fail the reader.
class SetMeetingDateTimeDurationRequest : public Message<SetMeetingDateTimeDurationRequest, Request>
{
    OMBRIX_MESSAGE(SetMeetingDateTimeDurationRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::RequestId;

    SetMeetingDateTimeDurationRequest() = default;
    SetMeetingDateTimeDurationRequest(int requestId, qint64 textMessageId,
                                      const DateTimeDuration &meetingDateTimeDuration)
        : Message(requestId), m_textMessageId(textMessageId), m_meetingDateTimeDuration(meetingDateTimeDuration)
    {
    }

    qint64 textMessageId() const { return m_textMessageId; }
    const DateTimeDuration &meetingDateTimeDuration() const { return m_meetingDateTimeDuration; }

    static QString debugText(const DateTimeDuration &value) { return value.toDebugString(); }
    using MeetingTime = WithText<DateTimeDuration, &debugText>;

    // DateTimeDuration::toByteArray; bytes that give a null value do not read.
    struct MeetingTimeElement
    {
        using Type = MeetingTime;
        static void write(ArgList &args, const Type &value) { args.appendByteArray(value.toByteArray()); }
        static bool read(ArgReader &reader, Type *value)
        {
            const QByteArray bytes = reader.nextByteArray();
            if (reader.hasError())
                return false;
            *value = DateTimeDuration::fromByteArray(bytes);
            return !value->isNull();
        }
    };

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_textMessageId, Int64),
        OMBRIX_FIELD(m_meetingDateTimeDuration, MeetingTimeElement)
            .withLabel("m_meetingDateTimeDuration.toDebugString()"))

private:
    qint64 m_textMessageId = -1;
    MeetingTime m_meetingDateTimeDuration;
};

OMBRIX_OUTCOME_RESPONSE(SetMeetingDateTimeDurationResponse)

} // namespace client_server_protocol
