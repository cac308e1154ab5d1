/*
 * Carries the diagnostic settings of a session to the server as one byte-encoded element and
 * brings back a response that adds no fields of its own. Since bytes that do not decode still
 * leave a readable message, a handler has to look at the settings themselves to notice that case.
 */
#pragma once

#include "UserSessionDiagnosticSettings.h"
#include "core/Message.h"

namespace client_server_protocol {

// The echo flags of this user session; undecodable bytes give the null settings.
class SetUserSessionDiagnosticSettingsRequest : public Message<SetUserSessionDiagnosticSettingsRequest, Request>
{
    OMBRIX_MESSAGE(SetUserSessionDiagnosticSettingsRequest)

public:
    SetUserSessionDiagnosticSettingsRequest() = default;
    SetUserSessionDiagnosticSettingsRequest(int requestId, const UserSessionDiagnosticSettings &settings)
        : Message(requestId), m_userSessionDiagnosticSettings(settings)
    {
    }

    const UserSessionDiagnosticSettings &userSessionDiagnosticSettings() const
    {
        return m_userSessionDiagnosticSettings;
    }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userSessionDiagnosticSettings, ByteForm<UserSessionDiagnosticSettings>)
            .withLabel("m_userSessionDiagnosticSettings.toString()"))

private:
    UserSessionDiagnosticSettings m_userSessionDiagnosticSettings;
};

class SetUserSessionDiagnosticSettingsResponse : public Message<SetUserSessionDiagnosticSettingsResponse, Response>
{
    OMBRIX_MESSAGE(SetUserSessionDiagnosticSettingsResponse)

public:
    using Message::Message;
    // The using-declaration above does not bring in a default constructor, so it is declared
    // separately.
    SetUserSessionDiagnosticSettingsResponse() = default;
};

} // namespace client_server_protocol
