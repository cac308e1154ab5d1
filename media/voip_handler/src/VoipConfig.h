/*
 * Groups the device, processing and streaming options into one value that can be compared, printed
 * and carried in a QVariant.
 */
#pragma once

#include "AudioDevicesOptions.h"
#include "AudioProcessingOptions.h"
#include "VoipStreamingOptions.h"

#include <QMetaType>
#include <QString>

// Everything the voice engine is configured with.
class VoipConfig
{
public:
    VoipConfig() = default;
    VoipConfig(const AudioDevicesOptions &audioDevicesOptions, const AudioProcessingOptions &audioProcessingOptions,
               const VoipStreamingOptions &voipStreamingOptions);

    // Compares the groups in declaration order; AudioDevicesOptions brings its own operator, so
    // volumes stay fuzzy here too.
    bool operator==(const VoipConfig &other) const = default;

    QString toString() const;

    AudioDevicesOptions m_audioDevicesOptions;
    AudioProcessingOptions m_audioProcessingOptions;
    VoipStreamingOptions m_voipStreamingOptions;
};

Q_DECLARE_METATYPE(VoipConfig)
