/*
 * Keeps the call audio settings in the section "voip-streaming". One table pairs each stored name
 * with its member and default, and loading, saving and comparing all walk it, so a new setting
 * needs a row here.
 */
#include "config_sections/VoipStreamingConfig.h"

#include "application_config/ConfigSectionFields.h"

const QString VoipStreamingConfig::ClassName = QStringLiteral("VoipStreamingConfig");

// Must be defined before the members that call it, as its return type is deduced.
const auto &VoipStreamingConfig::fields()
{
    using namespace config_section_fields;
    static const auto table = std::make_tuple(
        field("m_isModernStreamerEnabled", &VoipStreamingConfig::m_isModernStreamerEnabled, false),
        field("m_isSilenceSuppressionEnabled", &VoipStreamingConfig::m_isSilenceSuppressionEnabled, true),
        field("m_audioPacketDuration", &VoipStreamingConfig::m_audioPacketDuration, AudioPacketDuration::Balanced),
        field("m_audioQualityLevel", &VoipStreamingConfig::m_audioQualityLevel, AudioQualityLevel::High));
    return table;
}

VoipStreamingConfig::VoipStreamingConfig()
    : TypedConfigSection(QStringLiteral("voip-streaming"))
{
    // Gives all four members their defaults by loading an empty tree. Inside a constructor the
    // virtual call resolves to this class's own override.
    fromOpts(Opts());
}

Opts VoipStreamingConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void VoipStreamingConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool VoipStreamingConfig::operator==(const VoipStreamingConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
