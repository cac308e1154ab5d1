/*
 * Checks the notifications section as a value and as stored settings: its defaults, its key names,
 * a round trip through the settings file, replacing of records, equality, and the results for
 * unknown statuses and event types. The fixture supplies the config, and each test starts with the
 * section registered for profiles. Two helpers serve several tests: the list of known statuses and
 * a function that flattens an option tree into key paths.
 */
#include "impl/EventType.h"
#include "impl/NotificationsConfig.h"

#include "application_config/Config.h"
#include "application_config/ConfigSections.h"
#include "application_config/Profile.h"
#include "opts/Opts.h"

#include "testkit/ConfigFixture.h"
#include "testkit/LogCapture.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace notification_player_impl;

namespace {

// The seven statuses that have records of their own. The value 4 is not among them, which a test
// below uses as its unknown status.
const QList<PresenceStatus> AllStatuses{PresenceStatus::Undefined,   PresenceStatus::Offline,  PresenceStatus::Available,
                                        PresenceStatus::Away,        PresenceStatus::BusyWorking,
                                        PresenceStatus::Sleeping,    PresenceStatus::BusyMeeting};

// Every key of an Opts tree as a path.
QStringList keyPaths(const Opts &opts, const QString &prefix = QString())
{
    QStringList paths;
    const QJsonObject json = opts.toJson();
    // A std::function rather than auto, because the lambda calls itself and so needs a named type;
    // it captures itself by reference and is used only within this call.
    std::function<void(const QJsonObject &, const QString &)> walk = [&](const QJsonObject &object, const QString &at) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString path = at.isEmpty() ? it.key() : at + QLatin1Char('/') + it.key();
            // Only leaves are listed. An object contributes its children, so an empty one adds no
            // path at all.
            if (it.value().isObject())
                walk(it.value().toObject(), path);
            else
                paths.append(path);
        }
    };
    walk(json, prefix);
    return paths;
}

class NotificationsConfigTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the registration that follows is meant for the config it
        // sets up.
        ConfigFixture::SetUp();
        NotificationsConfig::registerForProfiles();
    }
};

TEST_F(NotificationsConfigTest, EmptySettingsGiveTheDefaults)
{
    NotificationsConfig config;
    // Reading an empty tree must give the defaults rather than zeros or false for the missing
    // keys.
    config.fromOpts(Opts());
    EXPECT_TRUE(config.m_useNativeSystemNotifications);
    EXPECT_TRUE(config.m_isNotificationSoundEnabled);
    EXPECT_EQ(config.m_notificationCorner, 3);
    EXPECT_FALSE(config.m_isShowNotificationsEndlessly);
    EXPECT_EQ(config.m_notificationShowDurationInSeconds, 15);
    for (const PresenceStatus status : AllStatuses) {
        // Holds for Undefined as well: as a known status it has everything on, unlike the result
        // for an unknown value.
        EXPECT_EQ(config.newTextMessageEventConfig(status), NewTextMessageEventConfig(status, true, true));
        EXPECT_EQ(config.nudgeEventConfig(status), NudgeEventConfig(status, true, true, true));
    }
    for (const EventType type : {EventType::NewTextMessage, EventType::Nudge})
        EXPECT_EQ(config.soundOptionsConfig(type), SoundOptionsConfig(type, 100, false, QString()));
    EXPECT_EQ(config.subKey(), QStringLiteral("notifications"));
    EXPECT_EQ(config.className(), QStringLiteral("NotificationsConfig"));
}

TEST_F(NotificationsConfigTest, SectionHasItsFortySixKeysUnderTheirNames)
{
    const QStringList keys = keyPaths(NotificationsConfig().toOpts());
    // The sum is 2 event types with 3 sound keys (6), 7 statuses with 2 message keys (14), 7
    // statuses with 3 nudge keys (21), and 5 single keys: 6 + 14 + 21 + 5 = 46. A new status,
    // event type or field changes it.
    EXPECT_EQ(keys.size(), 46);
    // A sample from each group. These paths are the stored format, so renaming one would leave
    // values in existing settings unread.
    for (const char *key :
         {"SoundOptions/NewTextMessage/m_volumeInPercent", "SoundOptions/Nudge/m_isUseCustomSoundFileEnabled",
          "SoundOptions/Nudge/m_customSoundFilePathName", "NewTextMessage/BusyMeeting/m_isPlaySoundEnabled",
          "NewTextMessage/Undefined/m_isShowNotificationEnabled", "NudgeEvent/Away/m_isShakeWindowEnabled",
          "NudgeEvent/Offline/m_isPlaySoundEnabled", "m_useNativeSystemNotifications", "m_isNotificationSoundEnabled",
          "m_notificationCorner", "m_isShowNotificationsEndlessly", "m_notificationShowDurationInSeconds"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
}

TEST_F(NotificationsConfigTest, SavedSectionIsReadBackEqualFromTheSettingsFile)
{
    Profile *profile = config()->getOrCreateProfile(QStringLiteral("work"));
    // A copy, so the edits below reach the profile only through saveTo().
    NotificationsConfig section = NotificationsConfig::getFrom(profile);
    section.m_useNativeSystemNotifications = false;
    section.m_isNotificationSoundEnabled = false;
    section.m_notificationCorner = 0;
    section.m_isShowNotificationsEndlessly = true;
    section.m_notificationShowDurationInSeconds = 0;
    // Deliberately out of range and padded with blanks, to show that the section stores both
    // values unaltered.
    section.setSoundOptionsConfig(SoundOptionsConfig(EventType::Nudge, 250, true, QStringLiteral("  /tmp/my sound.wav ")));
    section.setNewMessageEventConfig(NewTextMessageEventConfig(PresenceStatus::Away, false, true));
    section.setNudgeEventConfig(NudgeEventConfig(PresenceStatus::Sleeping, true, false, false));
    ASSERT_TRUE(section.saveTo(profile));

    // Looks past the config classes at the raw setting: the path is made of profile, section and
    // key, and a boolean is stored as upper-case text.
    EXPECT_EQ(QSettings().value(QStringLiteral("profile/work/notifications/NudgeEvent/Sleeping/m_isShakeWindowEnabled")),
              QVariant(QStringLiteral("FALSE")));

    // The values must now come from the settings file, so the section is registered again and the
    // profile is looked up by name in the reopened config.
    Config *reopened = reopen();
    NotificationsConfig::registerForProfiles();
    const NotificationsConfig &read = NotificationsConfig::getFrom(reopened->findProfile(QStringLiteral("work")));
    EXPECT_EQ(read, section);
    // Stored as given: the bounds belong to their users, the path keeps its blanks.
    EXPECT_EQ(read.m_notificationShowDurationInSeconds, 0);
    EXPECT_EQ(read.soundOptionsConfig(EventType::Nudge).m_volumeInPercent, 250);
    EXPECT_EQ(read.soundOptionsConfig(EventType::Nudge).m_customSoundFilePathName, QStringLiteral("  /tmp/my sound.wav "));
    EXPECT_EQ(read.newTextMessageEventConfig(PresenceStatus::Away), NewTextMessageEventConfig(PresenceStatus::Away, false, true));
    // A status that was not edited keeps its default after the round trip; saving Away must not
    // affect Available.
    EXPECT_EQ(read.newTextMessageEventConfig(PresenceStatus::Available),
              NewTextMessageEventConfig(PresenceStatus::Available, true, true));
}

TEST_F(NotificationsConfigTest, RecordsAreReplacedAndUnknownStatusesGetEverythingOff)
{
    NotificationsConfig config;
    config.setNudgeEventConfig(NudgeEventConfig(PresenceStatus::Away, false, false, false));
    // The second record for Away wins as a whole; no flag of the first one is merged in.
    config.setNudgeEventConfig(NudgeEventConfig(PresenceStatus::Away, true, false, true));
    config.setSoundOptionsConfig(SoundOptionsConfig(EventType::NewTextMessage, 5, false, QString()));
    config.setSoundOptionsConfig(SoundOptionsConfig(EventType::NewTextMessage, 7, false, QString()));
    EXPECT_EQ(config.nudgeEventConfig(PresenceStatus::Away), NudgeEventConfig(PresenceStatus::Away, true, false, true));
    EXPECT_EQ(config.soundOptionsConfig(EventType::NewTextMessage).m_volumeInPercent, 7);
    // Replacing records adds no keys, so the count is the same as for an untouched section.
    EXPECT_EQ(keyPaths(config.toOpts()).size(), 46);

    // An unknown status yields a record labelled Undefined with everything off. It is not the
    // stored record of Undefined, whose flags are on by default.
    const PresenceStatus unknown(static_cast<PresenceStatus::Value>(4));
    EXPECT_EQ(config.newTextMessageEventConfig(unknown), NewTextMessageEventConfig(PresenceStatus::Undefined, false, false));
    EXPECT_EQ(config.nudgeEventConfig(unknown), NudgeEventConfig(PresenceStatus::Undefined, false, false, false));
}

TEST_F(NotificationsConfigTest, EqualityIgnoresTheSectionNameButNotTheFields)
{
    NotificationsConfig a;
    NotificationsConfig b;
    EXPECT_EQ(a, b);
    b.m_notificationCorner = 1;
    EXPECT_NE(a, b);
    // Resets b, so that afterwards b and c differ in nothing but the letter case of the path. The
    // comparison must tell "X" from "x", since file names can be case-sensitive.
    b = a;
    b.setSoundOptionsConfig(SoundOptionsConfig(EventType::Nudge, 100, false, QStringLiteral("X")));
    NotificationsConfig c;
    c.setSoundOptionsConfig(SoundOptionsConfig(EventType::Nudge, 100, false, QStringLiteral("x")));
    EXPECT_NE(b, c);

    // The clone belongs to the caller, hence the unique_ptr. It must keep the section's key along
    // with the field values.
    std::unique_ptr<ConfigSection> copy(a.clone());
    EXPECT_TRUE(copy->onSubclassEquals(a));
    EXPECT_EQ(copy->subKey(), QStringLiteral("notifications"));
}

TEST_F(NotificationsConfigTest, MissingSectionAndOddEventTypesAreLogged)
{
    // Created before the calls below, so that it is listening when they log.
    testkit::LogCapture log;
    // The temporary sections object is gone after this statement, so the returned reference has to
    // name something that lives longer; here it equals the default section.
    const NotificationsConfig &fallback = NotificationsConfig::getFrom(ConfigSections());
    EXPECT_EQ(fallback, NotificationsConfig::getDefault());
    EXPECT_TRUE(log.contains(QStringLiteral("ConfigSection not found by configSectionClassName=NotificationsConfig")));

    EXPECT_EQ(EventType(EventType::Nudge).name(), QStringLiteral("Nudge"));
    // An unknown value gets its number as its name and is logged, instead of yielding an empty
    // name.
    EXPECT_EQ(EventType(static_cast<EventType::Value>(7)).name(), QStringLiteral("7"));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected m_value: 7")));
    EXPECT_EQ(EventType::all().size(), 2);
}

} // namespace
