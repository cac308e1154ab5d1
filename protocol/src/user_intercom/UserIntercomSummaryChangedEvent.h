/*
 * Wraps one UserIntercomSummary in a message based on NetworkMessage, whose constructor takes no
 * request id.
 */
#pragma once

#include "core/Message.h"
#include "user_intercom/UserIntercomSummaryElements.h"

namespace client_server_protocol {

// Tells a client the new intercom summary of a user.
class UserIntercomSummaryChangedEvent : public Message<UserIntercomSummaryChangedEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(UserIntercomSummaryChangedEvent)

public:
    UserIntercomSummaryChangedEvent() = default;
    explicit UserIntercomSummaryChangedEvent(const UserIntercomSummary &userIntercomSummary)
        : Message(false), m_userIntercomSummary(userIntercomSummary)
    {
    }

    const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }

    // UserIntercomSummaryElements writes the user id and the four room sets but not the null flag,
    // so a null summary would be read back as a non-null one.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userIntercomSummary, UserIntercomSummaryElements).withLabel("m_userIntercomSummary.toString()"))

private:
    UserIntercomSummary m_userIntercomSummary;
};

} // namespace client_server_protocol
