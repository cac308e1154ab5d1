#pragma once

#include "impl/EventType.h"

#include <QObject>

class Profile;

namespace notification_player_impl {

class SoundOptionsConfig;

// Plays the notification sound of an event type with the profile's sound options on the
// profile's ringing device; each sound on a thread of its own, never waited for.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    SoundPlayer(Profile *profile, QObject *parent);

    // Nothing while the profile's master sound switch is off.
    void playEventSound(const EventType &eventType) const;
    // Whatever the master switch says: the custom file when enabled and a regular file,
    // else the built-in sound, at the bounded volume.
    static void playSound(const SoundOptionsConfig &options, const Profile *profile);

private:
    Profile *m_profile;
};

} // namespace notification_player_impl
