/*
 * Ties the two settings of streamed audio to their stored keys and defaults in one table, which
 * construction, loading, saving and comparison share.
 */
#include "config_sections/AudioStreamingConfig.h"

#include "application_config/ConfigSectionFields.h"

const QString AudioStreamingConfig::ClassName = QStringLiteral("AudioStreamingConfig");

const auto &AudioStreamingConfig::fields()
{
    using namespace config_section_fields;
    // The defaults are 20 ms packets and the High step, whose streaming bitrate is 96000. They
    // repeat the default constructors of both enum classes, so change them together.
    static const auto table = std::make_tuple(
        field("m_audioPacketDuration", &AudioStreamingConfig::m_audioPacketDuration, AudioPacketDuration::Balanced),
        field("m_audioQualityLevel", &AudioStreamingConfig::m_audioQualityLevel, AudioQualityLevel::High));
    return table;
}

AudioStreamingConfig::AudioStreamingConfig()
    : TypedConfigSection(QStringLiteral("audio-streaming"))
{
    fromOpts(Opts());
}

Opts AudioStreamingConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void AudioStreamingConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool AudioStreamingConfig::operator==(const AudioStreamingConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
