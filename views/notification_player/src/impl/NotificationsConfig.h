#pragma once

#include "impl/EventType.h"

#include "PresenceStatus.h"
#include "application_config/TypedConfigSection.h"

#include <QMap>
#include <QString>

class Opts;

namespace notification_player_impl {

// The sound of one event type: its volume and an optional file of the user's own.
class SoundOptionsConfig
{
public:
    SoundOptionsConfig(EventType eventType, int volumeInPercent, bool isUseCustomSoundFileEnabled,
                       const QString &customSoundFilePathName);

    // Every field but the event type, from the event type's keys.
    void loadFrom(const Opts &opts);
    void saveTo(Opts *opts) const;

    friend bool operator==(const SoundOptionsConfig &, const SoundOptionsConfig &) = default;

    EventType m_eventType;
    // 0 to 100; bounded where it is played.
    int m_volumeInPercent;
    bool m_isUseCustomSoundFileEnabled;
    QString m_customSoundFilePathName;
};

// What a new text message or attachment does while the user has one presence status.
class NewTextMessageEventConfig
{
public:
    NewTextMessageEventConfig(PresenceStatus presenceStatus, bool isPlaySoundEnabled, bool isShowNotificationEnabled);

    // Both flags from the status's keys; a missing key gives true.
    void loadFrom(const Opts &opts);
    void saveTo(Opts *opts) const;

    friend bool operator==(const NewTextMessageEventConfig &, const NewTextMessageEventConfig &) = default;

    PresenceStatus m_presenceStatus;
    bool m_isPlaySoundEnabled;
    bool m_isShowNotificationEnabled;
};

// What a nudge does while the user has one presence status.
class NudgeEventConfig
{
public:
    NudgeEventConfig(PresenceStatus presenceStatus, bool isPlaySoundEnabled, bool isShowNotificationEnabled,
                     bool isShakeWindowEnabled);

    void loadFrom(const Opts &opts);
    void saveTo(Opts *opts) const;

    friend bool operator==(const NudgeEventConfig &, const NudgeEventConfig &) = default;

    PresenceStatus m_presenceStatus;
    bool m_isPlaySoundEnabled;
    bool m_isShowNotificationEnabled;
    bool m_isShakeWindowEnabled;
};

// The notification settings of a profile (section "notifications"): desktop service or
// own popups, where and how long popups stay, the master sound switch, each sound's
// options and, per presence status, what messages and nudges do. Values are stored as
// given; their users bound them.
class NotificationsConfig : public TypedConfigSection<NotificationsConfig>
{
public:
    static const QString ClassName;

    NotificationsConfig();

    // Makes the section a part of every profile (the first call reloads the profiles).
    static void registerForProfiles();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    // The status's record; all flags off for a status the section does not hold.
    NewTextMessageEventConfig newTextMessageEventConfig(const PresenceStatus &presenceStatus) const;
    NudgeEventConfig nudgeEventConfig(PresenceStatus presenceStatus) const;
    // The event type's record, or the default one (volume 100, no custom file).
    SoundOptionsConfig soundOptionsConfig(EventType eventType) const;
    // Each replaces the record of its status or event type.
    void setNewMessageEventConfig(const NewTextMessageEventConfig &config);
    void setNudgeEventConfig(const NudgeEventConfig &config);
    void setSoundOptionsConfig(const SoundOptionsConfig &config);

    bool operator==(const NotificationsConfig &other) const;
    bool operator!=(const NotificationsConfig &other) const { return !(*this == other); }

    bool m_useNativeSystemNotifications = true;
    bool m_isNotificationSoundEnabled = true;
    // A Qt::Corner value.
    int m_notificationCorner = 3;
    bool m_isShowNotificationsEndlessly = false;
    int m_notificationShowDurationInSeconds = 15;

private:
    QMap<EventType, SoundOptionsConfig> m_soundOptionsConfigs;
    QMap<PresenceStatus, NewTextMessageEventConfig> m_newTextMessageEventConfigs;
    QMap<PresenceStatus, NudgeEventConfig> m_nudgeEventConfigs;
};

} // namespace notification_player_impl
