/*
 * Turns sound options into a file, a device and a volume and passes them to the effect player.
 * Event sounds first check the profile's master switch and then share the static path that
 * previews call directly.
 */
#include "impl/SoundPlayer.h"

#include "impl/NotificationsConfig.h"
#include "impl/Resources.h"

#include "audio_devices/SoundEffectPlayer.h"
#include "config_sections/AudioDevicesConfig.h"

#include <QDebug>
#include <QFileInfo>

namespace notification_player_impl {

SoundPlayer::SoundPlayer(Profile *profile, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
{
}

void SoundPlayer::playEventSound(const EventType &eventType) const
{
    const NotificationsConfig &config = NotificationsConfig::getFrom(m_profile);
    if (!config.m_isNotificationSoundEnabled)
        return;
    playSound(config.soundOptionsConfig(eventType), m_profile);
}

void SoundPlayer::playSound(const SoundOptionsConfig &options, const Profile *profile)
{
    const QString customFile = options.m_customSoundFilePathName.trimmed();
    // A custom file that is blank, missing or a folder falls back to the built-in sound, so an
    // event does not fall silent because its file was deleted.
    const QString file = options.m_isUseCustomSoundFileEnabled && !customFile.isEmpty() && QFileInfo(customFile).isFile()
        ? customFile
        : Resources::global().soundResourceNameByEventType(options.m_eventType);
    const MediaDeviceInfo device =
        profile ? AudioDevicesConfig::getFrom(profile).ringingDevice() : AudioDevicesConfig::getDefault().ringingDevice();
    // Stored volumes may lie outside the range: 250 becomes 1.0 and -5 becomes 0.0.
    const double volume = qBound(0, options.m_volumeInPercent, 100) / 100.0;
    qDebug().noquote() << "Playing notification sound, File: " + file + ", Device: " + device.toString()
            + ", Volume: " + QString::number(volume);
    // Happens for an event type without a built-in sound.
    if (file.isEmpty())
        return;
    SoundEffectPlayer::play(file, device, volume);
}

} // namespace notification_player_impl
