/*
 * Translates the notification settings between flat Opts keys and typed records held in three
 * maps, one keyed by event type and two by presence status, next to a few plain fields. Each
 * record class reads and writes its own group of keys through one key function, which keeps
 * loading and saving on the same names. fromOpts rebuilds the whole section and toOpts writes it
 * out again. The lookups return copies, so a change to a record takes effect only when it is
 * passed back to the matching setter.
 */
#include "impl/NotificationsConfig.h"

#include "application_config/ApplicationConfig.h"
#include "opts/Opts.h"

namespace notification_player_impl {

namespace {

// Joins group, name and field with slashes, as in "SoundOptions/<name>/m_volumeInPercent". These
// strings are the storage format: if one of them or a name() changes, stored values are no longer
// found and the defaults apply.
QString soundKey(EventType eventType, const char *field)
{
    return QStringLiteral("SoundOptions/") + eventType.name() + QLatin1Char('/') + QLatin1String(field);
}

QString messageKey(PresenceStatus status, const char *field)
{
    return QStringLiteral("NewTextMessage/") + status.name() + QLatin1Char('/') + QLatin1String(field);
}

// The prefix is all that separates these keys from those of messageKey, since both groups have a
// field m_isPlaySoundEnabled for the same statuses.
QString nudgeKey(PresenceStatus status, const char *field)
{
    return QStringLiteral("NudgeEvent/") + status.name() + QLatin1Char('/') + QLatin1String(field);
}

// Serves both a missing key and an event type without a record, so both cases give the same
// volume.
constexpr int DefaultVolumeInPercent = 100;

} // namespace

// ---- SoundOptionsConfig ------------------------------------------------------------

SoundOptionsConfig::SoundOptionsConfig(EventType eventType, int volumeInPercent, bool isUseCustomSoundFileEnabled,
                                       const QString &customSoundFilePathName)
    : m_eventType(eventType)
    , m_volumeInPercent(volumeInPercent)
    , m_isUseCustomSoundFileEnabled(isUseCustomSoundFileEnabled)
    , m_customSoundFilePathName(customSoundFilePathName)
{
}

// The event type must already be set, as it selects the keys. The volume is taken as stored: 250
// stays 250 here.
void SoundOptionsConfig::loadFrom(const Opts &opts)
{
    m_volumeInPercent = opts.getInt32(soundKey(m_eventType, "m_volumeInPercent"), DefaultVolumeInPercent);
    m_isUseCustomSoundFileEnabled = opts.getBool(soundKey(m_eventType, "m_isUseCustomSoundFileEnabled"), false);
    m_customSoundFilePathName = opts.getString(soundKey(m_eventType, "m_customSoundFilePathName"), QString());
}

void SoundOptionsConfig::saveTo(Opts *opts) const
{
    opts->putInt32(soundKey(m_eventType, "m_volumeInPercent"), m_volumeInPercent);
    opts->putBool(soundKey(m_eventType, "m_isUseCustomSoundFileEnabled"), m_isUseCustomSoundFileEnabled);
    opts->putString(soundKey(m_eventType, "m_customSoundFilePathName"), m_customSoundFilePathName);
}

// ---- NewTextMessageEventConfig -----------------------------------------------------

NewTextMessageEventConfig::NewTextMessageEventConfig(PresenceStatus presenceStatus, bool isPlaySoundEnabled,
                                                     bool isShowNotificationEnabled)
    : m_presenceStatus(presenceStatus)
    , m_isPlaySoundEnabled(isPlaySoundEnabled)
    , m_isShowNotificationEnabled(isShowNotificationEnabled)
{
}

// Both flags are overwritten whatever the constructor was given; just the status matters
// beforehand, because it is part of the keys.
void NewTextMessageEventConfig::loadFrom(const Opts &opts)
{
    m_isPlaySoundEnabled = opts.getBool(messageKey(m_presenceStatus, "m_isPlaySoundEnabled"), true);
    m_isShowNotificationEnabled = opts.getBool(messageKey(m_presenceStatus, "m_isShowNotificationEnabled"), true);
}

void NewTextMessageEventConfig::saveTo(Opts *opts) const
{
    opts->putBool(messageKey(m_presenceStatus, "m_isPlaySoundEnabled"), m_isPlaySoundEnabled);
    opts->putBool(messageKey(m_presenceStatus, "m_isShowNotificationEnabled"), m_isShowNotificationEnabled);
}

// ---- NudgeEventConfig --------------------------------------------------------------

NudgeEventConfig::NudgeEventConfig(PresenceStatus presenceStatus, bool isPlaySoundEnabled,
                                   bool isShowNotificationEnabled, bool isShakeWindowEnabled)
    : m_presenceStatus(presenceStatus)
    , m_isPlaySoundEnabled(isPlaySoundEnabled)
    , m_isShowNotificationEnabled(isShowNotificationEnabled)
    , m_isShakeWindowEnabled(isShakeWindowEnabled)
{
}

// As with messages, a missing key turns the flag on, so a profile without stored nudge settings
// plays, shows and shakes for each status.
void NudgeEventConfig::loadFrom(const Opts &opts)
{
    m_isPlaySoundEnabled = opts.getBool(nudgeKey(m_presenceStatus, "m_isPlaySoundEnabled"), true);
    m_isShowNotificationEnabled = opts.getBool(nudgeKey(m_presenceStatus, "m_isShowNotificationEnabled"), true);
    m_isShakeWindowEnabled = opts.getBool(nudgeKey(m_presenceStatus, "m_isShakeWindowEnabled"), true);
}

void NudgeEventConfig::saveTo(Opts *opts) const
{
    opts->putBool(nudgeKey(m_presenceStatus, "m_isPlaySoundEnabled"), m_isPlaySoundEnabled);
    opts->putBool(nudgeKey(m_presenceStatus, "m_isShowNotificationEnabled"), m_isShowNotificationEnabled);
    opts->putBool(nudgeKey(m_presenceStatus, "m_isShakeWindowEnabled"), m_isShakeWindowEnabled);
}

// ---- NotificationsConfig -----------------------------------------------------------

const QString NotificationsConfig::ClassName = QStringLiteral("NotificationsConfig");

// The defaults come from reading an empty Opts, which also fills the maps with a record for each
// listed event type and status. Since fromOpts overwrites the plain fields too, a default changed
// only at its declaration in the class has no effect.
NotificationsConfig::NotificationsConfig()
    : TypedConfigSection(QStringLiteral("notifications"))
{
    fromOpts(Opts());
}

void NotificationsConfig::registerForProfiles()
{
    // Without a global configuration nothing is registered and no error is reported. The section
    // handed over is a fresh one, so it carries the defaults.
    if (ApplicationConfig *config = ApplicationConfig::global())
        config->registerProfileConfigSection(NotificationsConfig());
}

void NotificationsConfig::fromOpts(const Opts &opts)
{
    // Clearing first drops records whose key is not in all(), which the loops below would not
    // replace, such as one added through a setter.
    m_soundOptionsConfigs.clear();
    for (const EventType eventType : EventType::all()) {
        SoundOptionsConfig record(eventType, DefaultVolumeInPercent, false, QString());
        record.loadFrom(opts);
        m_soundOptionsConfigs.insert(eventType, record);
    }
    m_newTextMessageEventConfigs.clear();
    for (const PresenceStatus status : PresenceStatus::all()) {
        // The false flags are placeholders that loadFrom replaces at once; with no stored keys the
        // record ends up with both flags true.
        NewTextMessageEventConfig record(status, false, false);
        record.loadFrom(opts);
        m_newTextMessageEventConfigs.insert(status, record);
    }
    m_nudgeEventConfigs.clear();
    for (const PresenceStatus status : PresenceStatus::all()) {
        NudgeEventConfig record(status, false, false, false);
        record.loadFrom(opts);
        m_nudgeEventConfigs.insert(status, record);
    }
    m_useNativeSystemNotifications = opts.getBool(QStringLiteral("m_useNativeSystemNotifications"), true);
    m_isNotificationSoundEnabled = opts.getBool(QStringLiteral("m_isNotificationSoundEnabled"), true);
    // In Qt::Corner 3 is the bottom right corner. A stored number outside the enum is kept as it
    // is.
    m_notificationCorner = opts.getInt32(QStringLiteral("m_notificationCorner"), 3);
    m_isShowNotificationsEndlessly = opts.getBool(QStringLiteral("m_isShowNotificationsEndlessly"), false);
    m_notificationShowDurationInSeconds = opts.getInt32(QStringLiteral("m_notificationShowDurationInSeconds"), 15);
}

Opts NotificationsConfig::toOpts() const
{
    // Starts empty, so the result holds just the keys written here. Records with default values
    // are written as well, which pins them in the stored settings.
    Opts opts;
    for (const SoundOptionsConfig &record : m_soundOptionsConfigs)
        record.saveTo(&opts);
    for (const NewTextMessageEventConfig &record : m_newTextMessageEventConfigs)
        record.saveTo(&opts);
    for (const NudgeEventConfig &record : m_nudgeEventConfigs)
        record.saveTo(&opts);
    opts.putBool(QStringLiteral("m_useNativeSystemNotifications"), m_useNativeSystemNotifications);
    opts.putBool(QStringLiteral("m_isNotificationSoundEnabled"), m_isNotificationSoundEnabled);
    opts.putInt32(QStringLiteral("m_notificationCorner"), m_notificationCorner);
    opts.putBool(QStringLiteral("m_isShowNotificationsEndlessly"), m_isShowNotificationsEndlessly);
    opts.putInt32(QStringLiteral("m_notificationShowDurationInSeconds"), m_notificationShowDurationInSeconds);
    return opts;
}

// The fallback carries the status Undefined and not the one asked for. Passing it on to
// setNewMessageEventConfig would therefore file it under Undefined.
NewTextMessageEventConfig NotificationsConfig::newTextMessageEventConfig(const PresenceStatus &presenceStatus) const
{
    return m_newTextMessageEventConfigs.value(presenceStatus,
                                              NewTextMessageEventConfig(PresenceStatus::Undefined, false, false));
}

NudgeEventConfig NotificationsConfig::nudgeEventConfig(PresenceStatus presenceStatus) const
{
    return m_nudgeEventConfigs.value(presenceStatus, NudgeEventConfig(PresenceStatus::Undefined, false, false, false));
}

// Unlike the presence lookups, the fallback keeps the requested event type, so it can be edited
// and handed to setSoundOptionsConfig as it is.
SoundOptionsConfig NotificationsConfig::soundOptionsConfig(EventType eventType) const
{
    return m_soundOptionsConfigs.value(eventType, SoundOptionsConfig(eventType, DefaultVolumeInPercent, false, QString()));
}

// The key is taken from the record itself, as in the two setters below, so key and content cannot
// disagree. Only this object changes; storing it is up to the caller.
void NotificationsConfig::setNewMessageEventConfig(const NewTextMessageEventConfig &config)
{
    m_newTextMessageEventConfigs.insert(config.m_presenceStatus, config);
}

void NotificationsConfig::setNudgeEventConfig(const NudgeEventConfig &config)
{
    m_nudgeEventConfigs.insert(config.m_presenceStatus, config);
}

void NotificationsConfig::setSoundOptionsConfig(const SoundOptionsConfig &config)
{
    m_soundOptionsConfigs.insert(config.m_eventType, config);
}

// A new setting must be added here too, or two sections that differ in it alone compare equal. The
// maps compare record by record through the defaulted operators, which cover each of their fields.
bool NotificationsConfig::operator==(const NotificationsConfig &other) const
{
    return m_soundOptionsConfigs == other.m_soundOptionsConfigs
        && m_newTextMessageEventConfigs == other.m_newTextMessageEventConfigs
        && m_nudgeEventConfigs == other.m_nudgeEventConfigs
        && m_useNativeSystemNotifications == other.m_useNativeSystemNotifications
        && m_isNotificationSoundEnabled == other.m_isNotificationSoundEnabled
        && m_notificationCorner == other.m_notificationCorner
        && m_isShowNotificationsEndlessly == other.m_isShowNotificationsEndlessly
        && m_notificationShowDurationInSeconds == other.m_notificationShowDurationInSeconds;
}

} // namespace notification_player_impl
