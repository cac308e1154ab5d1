#pragma once

#include <QByteArray>
#include <QString>

// The echo switches that the client sends for its own session.
class UserSessionDiagnosticSettings
{
public:
    UserSessionDiagnosticSettings() = default;
    UserSessionDiagnosticSettings(bool isVoiceEchoEnabled, bool isScreenSharingEchoEnabled, bool isVideoEchoEnabled)
        : m_isNull(false)
        , m_isVoiceEchoEnabled(isVoiceEchoEnabled)
        , m_isScreenSharingEchoEnabled(isScreenSharingEchoEnabled)
        , m_isVideoEchoEnabled(isVideoEchoEnabled)
    {
    }

    bool isNull() const { return m_isNull; }
    bool isVoiceEchoEnabled() const { return m_isVoiceEchoEnabled; }
    bool isScreenSharingEchoEnabled() const { return m_isScreenSharingEchoEnabled; }
    bool isVideoEchoEnabled() const { return m_isVideoEchoEnabled; }

    friend bool operator==(const UserSessionDiagnosticSettings &a, const UserSessionDiagnosticSettings &b)
    {
        return a.m_isNull == b.m_isNull && a.m_isVoiceEchoEnabled == b.m_isVoiceEchoEnabled
            && a.m_isScreenSharingEchoEnabled == b.m_isScreenSharingEchoEnabled
            && a.m_isVideoEchoEnabled == b.m_isVideoEchoEnabled;
    }
    friend bool operator!=(const UserSessionDiagnosticSettings &a, const UserSessionDiagnosticSettings &b)
    {
        return !(a == b);
    }

    // An ArgList of three Bools: voice, screen sharing, video.
    QByteArray toByteArray() const;
    // The null settings, with a critical log line, when the bytes do not read.
    static UserSessionDiagnosticSettings fromByteArray(const QByteArray &serializedForm);

    QString toString() const;

private:
    bool m_isNull = true;
    bool m_isVoiceEchoEnabled = false;
    bool m_isScreenSharingEchoEnabled = false;
    bool m_isVideoEchoEnabled = false;
};
