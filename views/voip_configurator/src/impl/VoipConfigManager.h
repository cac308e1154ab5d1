/*
 * Holds the last built voice configuration together with the two device watchers that feed it.
 */
#pragma once

#include "VoipConfig.h"

#include <QObject>

class AudioDevicesWatcher;
class Profile;
class ProfileUpdatedEvent;

namespace voip_configurator_impl {

// The voice engine's configuration from the profile's audio sections and the audio
// devices present; announces each change.
class VoipConfigManager : public QObject
{
    Q_OBJECT
public:
    VoipConfigManager(Profile *profile, QObject *parent);

    const VoipConfig &voipConfig() const { return m_voipConfig; }
    AudioDevicesWatcher *captureDevicesWatcher() const { return m_captureDevicesWatcher; }
    AudioDevicesWatcher *playbackDevicesWatcher() const { return m_playbackDevicesWatcher; }

signals:
    // Emitted after the new value is stored, so a slot may read voipConfig() at once.
    void voipConfigChanged();

public slots:
    // Does nothing unless the devices, processing or streaming section differs between old and
    // new.
    void onProfileConfigUpdated(const ProfileUpdatedEvent &event);

private:
    void updatePreferredAudioDevices();
    AudioDevicesOptions toAudioDevicesOptions() const;
    AudioProcessingOptions toAudioProcessingOptions() const;
    VoipStreamingOptions toVoipStreamingOptions() const;
    void updateVoipConfig();

    Profile *m_profile;
    VoipConfig m_voipConfig;
    // Both watchers are created as children of this object and are deleted with it.
    AudioDevicesWatcher *m_captureDevicesWatcher;
    AudioDevicesWatcher *m_playbackDevicesWatcher;
};

} // namespace voip_configurator_impl
