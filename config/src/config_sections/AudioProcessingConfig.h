/*
 * Carries the switches and limits of microphone processing as plain data. The setters only assign:
 * they apply nothing to a running call and don't touch the settings that belong to the same
 * feature. A changed object takes effect once other code reads it or stores its toOpts result.
 */
#pragma once

#include "application_config/TypedConfigSection.h"
#include "config_sections/NoiseSuppressionLevel.h"

// Processing of the microphone signal in calls; per profile.
class AudioProcessingConfig : public TypedConfigSection<AudioProcessingConfig>
{
public:
    static const QString ClassName;

    AudioProcessingConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const AudioProcessingConfig &other) const;
    bool operator!=(const AudioProcessingConfig &other) const { return !(*this == other); }

    bool isEchoCancellerEnabled() const { return m_isEchoCancellerEnabled; }
    void setEchoCancellerEnabled(bool value) { m_isEchoCancellerEnabled = value; }
    bool isGainControllerEnabled() const { return m_isGainControllerEnabled; }
    void setGainControllerEnabled(bool value) { m_isGainControllerEnabled = value; }
    qint32 maxGainDb() const { return m_maxGainDb; }
    // Stored unchecked, so a caller that needs a range must keep to it. The default is 30.
    void setMaxGainDb(qint32 value) { m_maxGainDb = value; }
    qint32 maxGainDbPerSecond() const { return m_maxGainDbPerSecond; }
    void setMaxGainDbPerSecond(qint32 value) { m_maxGainDbPerSecond = value; }
    bool isHighPassFilterEnabled() const { return m_isHighPassFilterEnabled; }
    void setHighPassFilterEnabled(bool value) { m_isHighPassFilterEnabled = value; }
    bool isNoiseSuppressionEnabled() const { return m_isNoiseSuppressionEnabled; }
    void setNoiseSuppressionEnabled(bool value) { m_isNoiseSuppressionEnabled = value; }
    NoiseSuppressionLevel noiseSuppressionLevel() const { return m_noiseSuppressionLevel; }
    void setNoiseSuppressionLevel(NoiseSuppressionLevel value) { m_noiseSuppressionLevel = value; }
    bool isRnNoiseProcessorEnabled() const { return m_isRnNoiseProcessorEnabled; }
    void setRnNoiseProcessorEnabled(bool value) { m_isRnNoiseProcessorEnabled = value; }

private:
    // Defined ahead of its callers in the source file, since its deduced return type is unknown
    // until then.
    static const auto &fields();

    // A new member also needs an entry in fields(): without one it would start uninitialized,
    // would not be saved, and would be ignored by operator==.
    bool m_isEchoCancellerEnabled;
    bool m_isGainControllerEnabled;
    qint32 m_maxGainDb;
    qint32 m_maxGainDbPerSecond;
    bool m_isHighPassFilterEnabled;
    bool m_isNoiseSuppressionEnabled;
    NoiseSuppressionLevel m_noiseSuppressionLevel;
    bool m_isRnNoiseProcessorEnabled;
};
