/*
 * Connects the logger configuration and the three echo switches to their stored keys through one
 * table, which serves loading, saving and comparison.
 */
#include "config_sections/DiagnosticsConfig.h"

#include "application_config/ConfigSectionFields.h"

const QString DiagnosticsConfig::ClassName = QStringLiteral("DiagnosticsConfig");

const auto &DiagnosticsConfig::fields()
{
    using namespace config_section_fields;
    // With nothing stored, the logger text is empty and the echo switches are off, so a test runs
    // only after someone turns it on.
    static const auto table = std::make_tuple(
        field("m_applicationLoggerConfig", &DiagnosticsConfig::m_applicationLoggerConfig, QString()),
        field("m_isVoiceEchoEnabled", &DiagnosticsConfig::m_isVoiceEchoEnabled, false),
        field("m_isScreenSharingEchoEnabled", &DiagnosticsConfig::m_isScreenSharingEchoEnabled, false),
        field("m_isVideoEchoEnabled", &DiagnosticsConfig::m_isVideoEchoEnabled, false));
    return table;
}

DiagnosticsConfig::DiagnosticsConfig()
    : TypedConfigSection(QStringLiteral("diagnostics"))
{
    // Gives the bool members their first values, which they would otherwise lack.
    fromOpts(Opts());
}

Opts DiagnosticsConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void DiagnosticsConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool DiagnosticsConfig::operator==(const DiagnosticsConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
