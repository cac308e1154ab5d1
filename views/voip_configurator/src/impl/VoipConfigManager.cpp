/*
 * Merges the profile's audio settings with the devices now present into one VoipConfig. Two
 * watchers, for capture and playback, are told the preferred device and report the current one.
 * Profile updates and device changes both end in updateVoipConfig, which rebuilds everything and
 * stays silent if the result equals the last one.
 */
#include "impl/VoipConfigManager.h"

#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "audio_devices_monitor/AudioDevicesWatcher.h"
#include "config_sections/AudioDevicesConfig.h"
#include "config_sections/AudioProcessingConfig.h"
#include "config_sections/VoipStreamingConfig.h"

namespace voip_configurator_impl {

namespace {

// The packet length and bitrate of the classic streamer, whatever the settings say.
constexpr int ClassicPacketDurationInMilliseconds = 10;
constexpr int ClassicBitrate = 48000;

} // namespace

VoipConfigManager::VoipConfigManager(Profile *profile, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_captureDevicesWatcher(AudioDevicesWatcher::createImpl(true, this))
    , m_playbackDevicesWatcher(AudioDevicesWatcher::createImpl(false, this))
{
    // Done before the watchers are connected, so that the configuration is built once at the end
    // and not for each device set here.
    updatePreferredAudioDevices();
    connect(profile, &Profile::profileUpdated, this, &VoipConfigManager::onProfileConfigUpdated);
    connect(m_captureDevicesWatcher, &AudioDevicesWatcher::currentAudioDeviceChanged, this,
            &VoipConfigManager::updateVoipConfig);
    connect(m_playbackDevicesWatcher, &AudioDevicesWatcher::currentAudioDeviceChanged, this,
            &VoipConfigManager::updateVoipConfig);
    // Nobody can be connected to voipConfigChanged yet, so the owner has to read the first
    // configuration through voipConfig().
    updateVoipConfig();
}

void VoipConfigManager::updatePreferredAudioDevices()
{
    const AudioDevicesConfig &config = AudioDevicesConfig::getFrom(m_profile);
    m_captureDevicesWatcher->setPreferredAudioDevice(config.audioInputDevice());
    m_playbackDevicesWatcher->setPreferredAudioDevice(config.audioOutputDevice());
}

AudioDevicesOptions VoipConfigManager::toAudioDevicesOptions() const
{
    const AudioDevicesConfig &config = AudioDevicesConfig::getFrom(m_profile);
    // The devices come from the watchers because the current one need not be the preferred one;
    // the volumes come straight from the profile.
    return AudioDevicesOptions(m_captureDevicesWatcher->currentAudioDevice(), config.audioInputDeviceVolume(),
                               m_playbackDevicesWatcher->currentAudioDevice(), config.audioOutputDeviceVolume());
}

AudioProcessingOptions VoipConfigManager::toAudioProcessingOptions() const
{
    const AudioProcessingConfig &config = AudioProcessingConfig::getFrom(m_profile);
    return AudioProcessingOptions(config.isEchoCancellerEnabled(), config.isGainControllerEnabled(), config.maxGainDb(),
                                  config.maxGainDbPerSecond(), config.isHighPassFilterEnabled(),
                                  config.isNoiseSuppressionEnabled(), int(config.noiseSuppressionLevel().value()),
                                  config.isRnNoiseProcessorEnabled());
}

VoipStreamingOptions VoipConfigManager::toVoipStreamingOptions() const
{
    const VoipStreamingConfig &config = VoipStreamingConfig::getFrom(m_profile);
    // The classic streamer also runs without silence suppression, even if the profile enables it.
    if (!config.isModernStreamerEnabled())
        return VoipStreamingOptions(false, false, ClassicPacketDurationInMilliseconds, ClassicBitrate);
    return VoipStreamingOptions(true, config.isSilenceSuppressionEnabled(),
                                config.audioPacketDuration().toMilliseconds(),
                                config.audioQualityLevel().toVoipBitrate());
}

void VoipConfigManager::updateVoipConfig()
{
    const VoipConfig config(toAudioDevicesOptions(), toAudioProcessingOptions(), toVoipStreamingOptions());
    if (config == m_voipConfig)
        return;
    // Stored before the signal, so that a slot reading voipConfig() sees the new value.
    m_voipConfig = config;
    emit voipConfigChanged();
}

void VoipConfigManager::onProfileConfigUpdated(const ProfileUpdatedEvent &event)
{
    const bool devicesDiffer =
        AudioDevicesConfig::getFrom(event.oldConfigSections()) != AudioDevicesConfig::getFrom(event.newConfigSections());
    // The watchers go first because the rebuild below reads their current devices. If they signal
    // a change themselves, the later call finds an equal configuration and returns. That call is
    // still needed when only a volume differs.
    if (devicesDiffer)
        updatePreferredAudioDevices();
    if (devicesDiffer
        || !(AudioProcessingConfig::getFrom(event.oldConfigSections())
             == AudioProcessingConfig::getFrom(event.newConfigSections()))
        || !(VoipStreamingConfig::getFrom(event.oldConfigSections())
             == VoipStreamingConfig::getFrom(event.newConfigSections())))
        updateVoipConfig();
}

} // namespace voip_configurator_impl
