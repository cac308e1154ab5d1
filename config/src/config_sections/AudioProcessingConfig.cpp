/*
 * Describes the microphone processing settings in one static table that pairs each stored key with
 * a member and its default. The constructor, loading, saving and comparison all go through it, so
 * they can't disagree about which settings exist.
 */
#include "config_sections/AudioProcessingConfig.h"

#include "application_config/ConfigSectionFields.h"

const QString AudioProcessingConfig::ClassName = QStringLiteral("AudioProcessingConfig");

const auto &AudioProcessingConfig::fields()
{
    using namespace config_section_fields;
    // Built once, on the first call, and shared by all instances. The quoted keys are the stored
    // names: after renaming one, a value saved under the old key is no longer found.
    static const auto table = std::make_tuple(
        field("m_isEchoCancellerEnabled", &AudioProcessingConfig::m_isEchoCancellerEnabled, true),
        field("m_isGainControllerEnabled", &AudioProcessingConfig::m_isGainControllerEnabled, true),
        field("m_maxGainDb", &AudioProcessingConfig::m_maxGainDb, 30),
        field("m_maxGainDbPerSecond", &AudioProcessingConfig::m_maxGainDbPerSecond, 4),
        field("m_isHighPassFilterEnabled", &AudioProcessingConfig::m_isHighPassFilterEnabled, true),
        field("m_isNoiseSuppressionEnabled", &AudioProcessingConfig::m_isNoiseSuppressionEnabled, true),
        field("m_noiseSuppressionLevel", &AudioProcessingConfig::m_noiseSuppressionLevel, NoiseSuppressionLevel::Moderate),
        field("m_isRnNoiseProcessorEnabled", &AudioProcessingConfig::m_isRnNoiseProcessorEnabled, false));
    return table;
}

AudioProcessingConfig::AudioProcessingConfig()
    : TypedConfigSection(QStringLiteral("audio-processing"))
{
    // Must stay: the bool and integer members have no other initialization before they are read.
    fromOpts(Opts());
}

Opts AudioProcessingConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void AudioProcessingConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool AudioProcessingConfig::operator==(const AudioProcessingConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
