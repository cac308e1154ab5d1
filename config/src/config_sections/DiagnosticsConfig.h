/*
 * Plain data for diagnostics: a logger configuration text and three independent echo switches. The
 * text is kept as it is given and is not parsed here. Changing a value has no effect on logging or
 * calls until other code reads the section.
 */
#pragma once

#include "application_config/TypedConfigSection.h"

// The application logger configuration and the echo tests; common.
class DiagnosticsConfig : public TypedConfigSection<DiagnosticsConfig>
{
public:
    static const QString ClassName;

    DiagnosticsConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const DiagnosticsConfig &other) const;
    bool operator!=(const DiagnosticsConfig &other) const { return !(*this == other); }

    const QString &applicationLoggerConfig() const { return m_applicationLoggerConfig; }
    void setApplicationLoggerConfig(const QString &value) { m_applicationLoggerConfig = value; }
    bool isVoiceEchoEnabled() const { return m_isVoiceEchoEnabled; }
    void setVoiceEchoEnabled(bool value) { m_isVoiceEchoEnabled = value; }
    bool isScreenSharingEchoEnabled() const { return m_isScreenSharingEchoEnabled; }
    void setScreenSharingEchoEnabled(bool value) { m_isScreenSharingEchoEnabled = value; }
    bool isVideoEchoEnabled() const { return m_isVideoEchoEnabled; }
    void setVideoEchoEnabled(bool value) { m_isVideoEchoEnabled = value; }

private:
    // Every setting that is to be saved and compared needs an entry here; adding only a member and
    // its accessors is not enough.
    static const auto &fields();

    QString m_applicationLoggerConfig;
    bool m_isVoiceEchoEnabled;
    bool m_isScreenSharingEchoEnabled;
    bool m_isVideoEchoEnabled;
};
