/*
 * Holds four call audio settings behind plain accessors. The setters change only the object in
 * memory; toOpts() produces the tree to be stored, and fromOpts() takes the values from one.
 */
#pragma once

#include "application_config/TypedConfigSection.h"
#include "config_sections/AudioPacketDuration.h"
#include "config_sections/AudioQualityLevel.h"

// How call audio is packed and encoded; per profile.
class VoipStreamingConfig : public TypedConfigSection<VoipStreamingConfig>
{
public:
    static const QString ClassName;

    VoipStreamingConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const VoipStreamingConfig &other) const;
    bool operator!=(const VoipStreamingConfig &other) const { return !(*this == other); }

    bool isModernStreamerEnabled() const { return m_isModernStreamerEnabled; }
    void setModernStreamerEnabled(bool value) { m_isModernStreamerEnabled = value; }
    bool isSilenceSuppressionEnabled() const { return m_isSilenceSuppressionEnabled; }
    void setSilenceSuppressionEnabled(bool value) { m_isSilenceSuppressionEnabled = value; }
    AudioPacketDuration audioPacketDuration() const { return m_audioPacketDuration; }
    void setAudioPacketDuration(AudioPacketDuration value) { m_audioPacketDuration = value; }
    AudioQualityLevel audioQualityLevel() const { return m_audioQualityLevel; }
    void setAudioQualityLevel(AudioQualityLevel value) { m_audioQualityLevel = value; }

private:
    // A private static member, because its table takes pointers to the private fields below. The
    // deduced type limits its use to the source file that defines it.
    static const auto &fields();

    // None of these fields has an initializer, so a constructor must set them all before anything
    // reads them.
    bool m_isModernStreamerEnabled;
    bool m_isSilenceSuppressionEnabled;
    AudioPacketDuration m_audioPacketDuration;
    AudioQualityLevel m_audioQualityLevel;
};
