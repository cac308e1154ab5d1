#pragma once

#include <QString>

// How the voice engine cleans the captured voice. The noise suppression level is held
// as given; where it is applied it is clamped into 0 (Low) .. 3 (VeryHigh).
class AudioProcessingOptions
{
public:
    AudioProcessingOptions() = default;
    AudioProcessingOptions(bool isEchoCancellerEnabled, bool isGainControllerEnabled, int maxGainDb,
                           int maxGainDbPerSecond, bool isHighPassFilterEnabled, bool isNoiseSuppressionEnabled,
                           int noiseSuppressionLevel, bool isRnNoiseProcessorEnabled);

    bool operator==(const AudioProcessingOptions &other) const = default;

    QString toString() const;

    bool m_isEchoCancellerEnabled = false;
    bool m_isGainControllerEnabled = false;
    int m_maxGainDb = 0;
    int m_maxGainDbPerSecond = 0;
    bool m_isHighPassFilterEnabled = false;
    bool m_isNoiseSuppressionEnabled = false;
    int m_noiseSuppressionLevel = 0;
    bool m_isRnNoiseProcessorEnabled = false;
};
