/*
 * Value object for the packet duration and quality step of streamed audio. It holds only the
 * steps; milliseconds and bitrates come from the enum classes when a caller asks for them.
 */
#pragma once

#include "application_config/TypedConfigSection.h"
#include "config_sections/AudioPacketDuration.h"
#include "config_sections/AudioQualityLevel.h"

// Packet duration and quality of the audio of a shared screen; per profile.
class AudioStreamingConfig : public TypedConfigSection<AudioStreamingConfig>
{
public:
    static const QString ClassName;

    AudioStreamingConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const AudioStreamingConfig &other) const;
    bool operator!=(const AudioStreamingConfig &other) const { return !(*this == other); }

    AudioPacketDuration audioPacketDuration() const { return m_audioPacketDuration; }
    void setAudioPacketDuration(AudioPacketDuration value) { m_audioPacketDuration = value; }
    AudioQualityLevel audioQualityLevel() const { return m_audioQualityLevel; }
    void setAudioQualityLevel(AudioQualityLevel value) { m_audioQualityLevel = value; }

private:
    // The single list behind toOpts, fromOpts and operator==; a member left out of it is neither
    // stored nor compared.
    static const auto &fields();

    AudioPacketDuration m_audioPacketDuration;
    AudioQualityLevel m_audioQualityLevel;
};
