/*
 * Bundles copies of the three option groups and prints them as one nested text, built from each
 * group's own toString. A field added to a group shows up here once that group's toString prints
 * it.
 */
#include "VoipConfig.h"

#include "prime/ToStringHelper.h"

VoipConfig::VoipConfig(const AudioDevicesOptions &audioDevicesOptions,
                       const AudioProcessingOptions &audioProcessingOptions,
                       const VoipStreamingOptions &voipStreamingOptions)
    : m_audioDevicesOptions(audioDevicesOptions)
    , m_audioProcessingOptions(audioProcessingOptions)
    , m_voipStreamingOptions(voipStreamingOptions)
{
}

QString VoipConfig::toString() const
{
    ToStringHelper h(QStringLiteral("VoipConfig"), QString());
    h.append(QStringLiteral("m_audioDevicesOptions"), m_audioDevicesOptions.toString());
    h.append(QStringLiteral("m_audioProcessingOptions"), m_audioProcessingOptions.toString());
    h.append(QStringLiteral("m_voipStreamingOptions"), m_voipStreamingOptions.toString());
    return h.toString();
}
