/*
 * Stores the voice clean-up settings exactly as given and prints them; no range is checked here.
 */
#include "AudioProcessingOptions.h"

#include "prime/ToStringHelper.h"

// Adjacent parameters of like type, such as the two gains, can be swapped by a caller without a
// compile error, and bool and int convert to each other silently, so the argument order needs
// care.
AudioProcessingOptions::AudioProcessingOptions(bool isEchoCancellerEnabled, bool isGainControllerEnabled,
                                               int maxGainDb, int maxGainDbPerSecond, bool isHighPassFilterEnabled,
                                               bool isNoiseSuppressionEnabled, int noiseSuppressionLevel,
                                               bool isRnNoiseProcessorEnabled)
    : m_isEchoCancellerEnabled(isEchoCancellerEnabled)
    , m_isGainControllerEnabled(isGainControllerEnabled)
    , m_maxGainDb(maxGainDb)
    , m_maxGainDbPerSecond(maxGainDbPerSecond)
    , m_isHighPassFilterEnabled(isHighPassFilterEnabled)
    , m_isNoiseSuppressionEnabled(isNoiseSuppressionEnabled)
    , m_noiseSuppressionLevel(noiseSuppressionLevel)
    , m_isRnNoiseProcessorEnabled(isRnNoiseProcessorEnabled)
{
}

QString AudioProcessingOptions::toString() const
{
    ToStringHelper h(QStringLiteral("AudioProcessingOptions"), QString());
    h.append(QStringLiteral("m_isEchoCancellerEnabled"), m_isEchoCancellerEnabled);
    h.append(QStringLiteral("m_isGainControllerEnabled"), m_isGainControllerEnabled);
    // Prints the stored value, not the one in effect: AudioProcessingModule clamps when it applies
    // the options, so a maximum gain of 120 prints as 120 but works as 90, and a noise suppression
    // level of 5 works as 3.
    h.append(QStringLiteral("m_maxGainDb"), QString::number(m_maxGainDb));
    h.append(QStringLiteral("m_maxGainDbPerSecond"), QString::number(m_maxGainDbPerSecond));
    h.append(QStringLiteral("m_isHighPassFilterEnabled"), m_isHighPassFilterEnabled);
    h.append(QStringLiteral("m_isNoiseSuppressionEnabled"), m_isNoiseSuppressionEnabled);
    h.append(QStringLiteral("m_noiseSuppressionLevel"), QString::number(m_noiseSuppressionLevel));
    h.append(QStringLiteral("m_isRnNoiseProcessorEnabled"), m_isRnNoiseProcessorEnabled);
    return h.toString();
}
