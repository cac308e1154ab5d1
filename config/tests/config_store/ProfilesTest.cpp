/*
 * Exercises the configuration and its profiles against a settings file: creation, lookup, refused
 * names, renaming, deletion, activation, change notices, late section registration, sorting and
 * JSON output. The fixture holds one configuration at a time and open() replaces it, so a test
 * proves persistence by opening again and checking what the new instance loaded. Many tests also
 * read or write raw groups below profile/ and common_configs/, which checks the stored form apart
 * from the objects. Notices about saved sections arrive through the event loop, so those tests run
 * processEvents() before they count them. Pointers obtained from one configuration end with the
 * next open().
 */
#include "ConfigTestSupport.h"

#include "application_config/ConfigSectionFields.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "application_config/impl/OptsUtil.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "testkit/LogCapture.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QPointer>

#include <memory>

using application_config_core_impl::OptsUtil;
using config_test::SettingsFileTest;

// A section registered later by another module.
class ExtraTestConfig : public TypedConfigSection<ExtraTestConfig>
{
    // Loading, saving and comparison all go through this one table, so a member left out of it
    // would be missing from all three. The static local is built once, at the first call.
    static const auto &fields()
    {
        static const auto table = std::make_tuple(config_section_fields::field("m_level", &ExtraTestConfig::m_level, 3));
        return table;
    }

public:
    static const QString ClassName;

    ExtraTestConfig()
        : TypedConfigSection(QStringLiteral("extra"))
    {
        // m_level has no initialiser of its own; reading an empty Opts through the field table is
        // what gives it a value.
        fromOpts(Opts());
    }
    Opts toOpts() const override { return config_section_fields::toOpts(*this, fields()); }
    void fromOpts(const Opts &opts) override { config_section_fields::fromOpts(*this, opts, fields()); }
    bool operator==(const ExtraTestConfig &other) const { return config_section_fields::equal(*this, other, fields()); }

    qint32 m_level;
};

const QString ExtraTestConfig::ClassName = QStringLiteral("test_impl::ExtraTestConfig");

namespace {

class ProfilesTest : public SettingsFileTest
{
protected:
    // A test may have reset the pointer already; reset() on an empty pointer does nothing.
    void TearDown() override { m_config.reset(); }

    // m_config keeps ownership, so the returned pointer is valid only until the next open(), a
    // reset or the teardown.
    Config *open()
    {
        // The old instance has to be gone before the new one is built. With the assignment alone,
        // the new Config would be constructed first and both would work on the same settings for a
        // while.
        m_config.reset();
        m_config = std::make_unique<Config>(nullptr);
        return m_config.get();
    }

    // Keeps the order of the list, so comparisons with the result check the order of the profiles
    // as well as their names.
    static QStringList names(const ProfileList &profiles)
    {
        QStringList result;
        for (const Profile *p : profiles)
            result << p->profileName();
        return result;
    }

    // Several passes give work that is posted while earlier events are handled a chance to run
    // too. It does not wait for events that are yet to come.
    static void processEvents()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static LoginConfig loginFor(const QString &userName)
    {
        LoginConfig login;
        login.setUserName(userName);
        return login;
    }

    std::unique_ptr<Config> m_config;
};

TEST_F(ProfilesTest, FirstStartCreatesTheActiveDefaultProfile)
{
    // With no profile stored, building the configuration creates one and writes it at once, which
    // is why the raw reads below find it without any save.
    Config *config = open();
    EXPECT_EQ(names(config->profiles()), QStringList{"default"});
    EXPECT_TRUE(config->profiles().first()->isActive());
    EXPECT_EQ(OptsUtil::readString("profile/default", "isActive", ""), "true");
    // Plain keys and subgroups come back in one list: isActive is a value, and the other eleven
    // names are section groups, matching the count of 11 expected below.
    EXPECT_EQ(OptsUtil::enumKeys("profile/default"),
              QStringList({"audio-devices", "audio-processing", "audio-streaming", "camera-config", "folders-config",
                           "isActive", "login", "main-widget-ui", "my-presence-status", "network-proxy",
                           "push-notifications", "voip-streaming"}));

    QStringList common;
    for (const ConfigSection *s : config->commonConfigSections().sections())
        common << s->className();
    EXPECT_EQ(common, QStringList({"DiagnosticsConfig", "FontsAndUiScaleConfig", "GeneralConfig", "MainWindowUiConfig",
                                   "PaletteConfig", "TextMessageEditorConfig"}));
    EXPECT_EQ(config->profileConfigSections().size(), 11);
    EXPECT_EQ(config->profiles().first()->configSections().size(), 11);
    EXPECT_EQ(GeneralConfig::getFrom(config), GeneralConfig());
}

TEST_F(ProfilesTest, StoredProfilesAndTheirActiveFlags)
{
    {
        // The scope ends the QSettings object before the configuration is built; its destructor
        // writes out pending changes.
        QSettings settings;
        // The flag is read without regard to outer spaces and letter case, so this counts as true.
        // The "yes" of b does not, and c, which has no flag at all, is active.
        settings.setValue("profile/a/isActive", " TRUE ");
        settings.setValue("profile/b/isActive", "yes");
        settings.setValue("profile/c/login/m_userName", "carol");
        settings.setValue("common_configs/general/m_isStatusBarVisible", "TRUE");
    }
    Config *config = open();
    EXPECT_EQ(names(config->profiles()), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(config->findProfile("a")->isActive());
    EXPECT_FALSE(config->findProfile("b")->isActive());
    EXPECT_TRUE(config->findProfile("c")->isActive());
    EXPECT_EQ(LoginConfig::getFrom(config->findProfile("c")).userName(), "carol");
    EXPECT_TRUE(GeneralConfig::getFrom(config).m_isStatusBarVisible);
    EXPECT_EQ(names(config->profiles().activeProfiles()), QStringList({"a", "c"}));
    EXPECT_EQ(names(config->profiles().inactiveProfiles()), QStringList{"b"});
}

TEST_F(ProfilesTest, CreateAndFindWithoutRegardToCase)
{
    Config *config = open();
    int created = 0;
    QObject::connect(config, &ApplicationConfig::profileCreated, [&] { ++created; });
    // Creation stores the profile and emits the signal before it returns, so both can be checked
    // without running the event loop.
    Profile *work = config->getOrCreateProfile("work");
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(OptsUtil::readString("profile/work", "isActive", ""), "true");

    // A name that differs only in case finds the existing object, so no second profile appears and
    // the signal count stays at 1.
    EXPECT_EQ(config->getOrCreateProfile("WORK"), work);
    EXPECT_EQ(config->findProfile("Work"), work);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(config->findProfile("nobody"), nullptr);

    // Names with characters that the file format escapes come back unchanged.
    const QString unusual = QString::fromUtf8("B\u00fcro, 2 %[x]=y;z");
    Profile *office = config->getOrCreateProfile(unusual);
    ASSERT_NE(office, nullptr);
    loginFor("o").saveTo(office);

    open();
    // The unusual name was created last yet comes first here, so the order of creation does not
    // survive reopening.
    EXPECT_EQ(names(m_config->profiles()), QStringList({unusual, "default", "work"}));
    EXPECT_EQ(LoginConfig::getFrom(m_config->findProfile(unusual)).userName(), "o");
}

// A profile name becomes part of a settings path, so a name with a separator, such as
// victim/login, could otherwise reach into the group of another profile.
TEST_F(ProfilesTest, RefusedProfileNamesNeverAddressOtherSettings)
{
    Config *config = open();
    Profile *victim = config->getOrCreateProfile("victim");
    loginFor("kept").saveTo(victim);
    // Taken after the last permitted write, so every refused name can be held to leaving the file
    // the same byte for byte.
    const QByteArray before = settingsFileBytes();

    const QString refused[] = {"", " lead", "trail ", "a/b", "..", ".", "a\\b", "tab\tname", "line\nbreak",
                               QString(QChar(0x7f)), "victim/login", "../victim"};
    for (const QString &name : refused) {
        SCOPED_TRACE(name.toStdString());
        // A fresh capture for each name keeps the messages of one round out of the counts of the
        // next.
        testkit::LogCapture log;
        EXPECT_EQ(config->getOrCreateProfile(name), nullptr);
        EXPECT_EQ(config->renameProfile("victim", name), nullptr);
        config->deleteProfile(name);
        // Built directly, not through the configuration, so the constructor's own check of the
        // name is exercised as well.
        Profile detached(name, config->profileConfigSections());
        EXPECT_TRUE(detached.isNull());
        EXPECT_TRUE(detached.profileName().isEmpty());
        EXPECT_FALSE(detached.save());
        EXPECT_EQ(LoginConfig::getFrom(&detached), LoginConfig());
        // Creating, renaming, deleting and constructing each meet the bad name, which makes four.
        // The empty name is accepted quietly by the constructor, as the next test shows, but
        // save() then logs a message of its own, so it reaches four as well.
        EXPECT_GE(log.messages(QtCriticalMsg).size(), 4);
        EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith("Invalid profile name:"));
        EXPECT_EQ(settingsFileBytes(), before);
        // The two are default and victim.
        EXPECT_EQ(config->profiles().size(), 2);
    }
    EXPECT_EQ(LoginConfig::getFrom(victim).userName(), "kept");
}

TEST_F(ProfilesTest, ProfileOfDefaultsWithTheEmptyName)
{
    Config *config = open();
    LoginConfig stored = loginFor("stored");
    // Gives the default profile a login that differs from the built-in one, so the nameless
    // profile below would be caught if it took its values from there.
    stored.saveTo(config->profiles().first());
    const QByteArray before = settingsFileBytes();

    // What an options page builds to show the defaults: quiet, complete, never stored.
    testkit::LogCapture log;
    Profile defaults(QString(), config->profileConfigSections());
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    EXPECT_EQ(defaults.configSections().size(), 11);
    EXPECT_EQ(LoginConfig::getFrom(&defaults), LoginConfig());

    int updated = 0;
    QObject::connect(&defaults, &Profile::profileUpdated, [&] { ++updated; });
    // The nameless profile takes the change in memory and announces it like any other, but the
    // settings file must stay as it was.
    loginFor("changed").saveTo(&defaults);
    EXPECT_EQ(LoginConfig::getFrom(&defaults).userName(), "changed");
    processEvents();
    EXPECT_EQ(updated, 1);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    EXPECT_EQ(settingsFileBytes(), before);

    // Only an explicit save() needs a name, and it reports the missing one; saveTo() above passed
    // without a message.
    EXPECT_FALSE(defaults.save());
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"m_profileName.isEmpty()"});
    EXPECT_EQ(settingsFileBytes(), before);
}

TEST_F(ProfilesTest, RenameMovesTheSettings)
{
    Config *config = open();
    Profile *work = config->getOrCreateProfile("work");
    loginFor("alice").saveTo(work);
    int renamed = 0;
    QObject::connect(config, &ApplicationConfig::profileNameChanged, [&] { ++renamed; });
    QString oldNameSeen;
    QObject::connect(config, &ApplicationConfig::profileNameChanged, [&](const ProfileNameChangedEvent &e) {
        // The handler runs inside renameProfile(), so it sees the settings exactly as they are
        // when the signal goes out.
        oldNameSeen = e.oldProfileName();
        // The whole profile is stored under the new name before the signal.
        EXPECT_EQ(OptsUtil::readString("profile/home/login", "m_userName", ""), "alice");
        EXPECT_EQ(e.toString(), "ProfileNameChangedEvent[profile()->profileName()=home, m_oldProfileName=work]");
    });

    // The name is looked up without regard to case, and the same object comes back under its new
    // name, so pointers to the profile stay usable across a rename.
    EXPECT_EQ(config->renameProfile("Work", "home"), work);
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(oldNameSeen, "work");
    EXPECT_EQ(work->profileName(), "home");
    EXPECT_TRUE(OptsUtil::enumKeys("profile/work").isEmpty());

    EXPECT_EQ(config->renameProfile("home", "HOME"), nullptr);   // letter case only
    EXPECT_EQ(config->renameProfile("home", "default"), nullptr); // taken
    EXPECT_EQ(config->renameProfile("nobody", "x"), nullptr);
    // A group stored under the new name, though no profile has it.
    OptsUtil::writeString("profile/ghost/login", "m_userName", "ghost");
    // Refused because a rename onto this group would mix the settings of home with what is already
    // stored there.
    EXPECT_EQ(config->renameProfile("home", "ghost"), nullptr);
    EXPECT_EQ(work->profileName(), "home");
    EXPECT_EQ(renamed, 1);

    open();
    // ghost becomes a profile only now: the list is built from the stored groups when a
    // configuration is constructed, not when a group is written.
    EXPECT_EQ(names(m_config->profiles()), QStringList({"default", "ghost", "home"}));
    EXPECT_EQ(LoginConfig::getFrom(m_config->findProfile("home")).userName(), "alice");
}

TEST_F(ProfilesTest, DeletedProfileStaysGoneAfterReopening)
{
    Config *config = open();
    Profile *work = config->getOrCreateProfile("Work");
    loginFor("w").saveTo(work);
    // Becomes null once the object is destroyed, which lets the test see that deletion is deferred
    // and not immediate.
    QPointer<Profile> guard(work);
    bool groupExistedDuringSignal = false;
    bool inListDuringSignal = true;
    // Fixes the order of a deletion as handlers see it: the profile has left the list, its group
    // is still stored, and the object is still alive.
    QObject::connect(config, &ApplicationConfig::profileDeleted, [&](Profile *deleted) {
        EXPECT_EQ(deleted, work);
        groupExistedDuringSignal = !OptsUtil::enumKeys("profile/Work").isEmpty();
        inListDuringSignal = config->profiles().contains(deleted);
    });

    config->deleteProfile("work"); // another letter case than the stored one
    EXPECT_TRUE(groupExistedDuringSignal);
    EXPECT_FALSE(inListDuringSignal);
    EXPECT_TRUE(OptsUtil::enumKeys("profile/Work").isEmpty());
    EXPECT_FALSE(guard.isNull());
    // Deferred deletions are not carried out by processEvents() outside a running event loop, so
    // they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());

    open();
    EXPECT_EQ(names(m_config->profiles()), QStringList{"default"});

    // Without a profile of the name only its group goes.
    OptsUtil::writeString("profile/stray", "isActive", "true");
    m_config->deleteProfile("stray");
    EXPECT_TRUE(OptsUtil::enumKeys("profile/stray").isEmpty());
}

TEST_F(ProfilesTest, ActivationIsStoredAndAnnounced)
{
    Config *config = open();
    Profile *profile = config->profiles().first();
    QList<Profile *> activeChanged;
    QObject::connect(config, &ApplicationConfig::profileActiveChanged, [&](Profile *p) { activeChanged << p; });
    EXPECT_TRUE(profile->setActive(false));
    // Setting the value it already has succeeds too, but emits nothing, so one change is recorded
    // for the two calls.
    EXPECT_TRUE(profile->setActive(false));
    ASSERT_EQ(activeChanged.size(), 1);
    EXPECT_EQ(activeChanged.first(), profile);
    EXPECT_EQ(OptsUtil::readString("profile/default", "isActive", ""), "false");
    open();
    // The only stored profile stays inactive; opening does not switch it on again.
    EXPECT_FALSE(m_config->profiles().first()->isActive());
}

TEST_F(ProfilesTest, ProfileChangesAreAnnouncedLaterWithTheOldSections)
{
    Config *config = open();
    Profile *profile = config->profiles().first();
    struct Seen
    {
        QString oldUser;
        QString newUser;
    };
    QList<Seen> seen;
    QObject::connect(config, &ApplicationConfig::profileUpdated, [&](const ProfileUpdatedEvent &e) {
        EXPECT_EQ(e.profile(), profile);
        seen.append({LoginConfig::getFrom(e.oldConfigSections()).userName(),
                     LoginConfig::getFrom(e.newConfigSections()).userName()});
    });

    // Another section's group is not rewritten by a change of the login section.
    OptsUtil::writeString("profile/default/camera-config", "marker", "stays");
    // Both saves happen before the event loop runs. Each queues its own notice with the sections
    // as they were before that save, while the new sections are those at delivery: "" to "second",
    // then "first" to "second".
    loginFor("first").saveTo(profile);
    loginFor("second").saveTo(profile);
    EXPECT_TRUE(seen.isEmpty());
    processEvents();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].oldUser, "");
    EXPECT_EQ(seen[0].newUser, "second");
    EXPECT_EQ(seen[1].oldUser, "first");
    EXPECT_EQ(seen[1].newUser, "second");
    EXPECT_EQ(OptsUtil::readString("profile/default/camera-config", "marker", ""), "stays");
    EXPECT_EQ(OptsUtil::readString("profile/default/login", "m_userName", ""), "second");

    loginFor("second").saveTo(profile); // unchanged: nothing written, nothing announced
    processEvents();
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(ProfilesTest, CommonChangesRewriteEveryCommonSectionAndAnnounceLater)
{
    Config *config = open();
    // No section knows this key. Saving one common section rewrites the groups of all of them, so
    // the marker goes although only diagnostics changes; a profile, by contrast, rewrites just the
    // changed section.
    OptsUtil::writeString("common_configs/palette", "marker", "gone");
    QList<bool> oldAndNew;
    QObject::connect(config, &ApplicationConfig::configUpdated, [&](const ConfigUpdatedEvent &e) {
        oldAndNew << DiagnosticsConfig::getFrom(e.oldConfigSections()).isVoiceEchoEnabled()
                  << DiagnosticsConfig::getFrom(e.newConfigSections()).isVoiceEchoEnabled();
    });
    DiagnosticsConfig diagnostics;
    diagnostics.setVoiceEchoEnabled(true);
    EXPECT_TRUE(diagnostics.saveTo(config));
    // The file is already up to date at this point; only the announcement waits for the event
    // loop.
    EXPECT_TRUE(oldAndNew.isEmpty());
    EXPECT_EQ(OptsUtil::readString("common_configs/palette", "marker", "absent"), "absent");
    EXPECT_EQ(OptsUtil::readString("common_configs/diagnostics", "m_isVoiceEchoEnabled", ""), "TRUE");
    processEvents();
    EXPECT_EQ(oldAndNew, QList<bool>({false, true}));
}

TEST_F(ProfilesTest, PendingNoticesOfDeletedTargetsAreDropped)
{
    Config *config = open();
    Profile *work = config->getOrCreateProfile("work");
    int updated = 0;
    QObject::connect(config, &ApplicationConfig::profileUpdated, [&] { ++updated; });
    // Queues a notice for a profile that is deleted before the event loop can deliver it.
    loginFor("x").saveTo(work);
    config->deleteProfile("work");
    processEvents();
    EXPECT_EQ(updated, 0);

    // The configuration itself goes away before its notice.
    DiagnosticsConfig diagnostics;
    diagnostics.setVideoEchoEnabled(true);
    diagnostics.saveTo(m_config.get());
    loginFor("y").saveTo(m_config->profiles().first());
    // Two notices are still queued here, one for the configuration and one for its profile.
    // Delivery must not touch the destroyed objects; getting through processEvents() without a
    // crash is the check.
    m_config.reset();
    processEvents();
}

TEST_F(ProfilesTest, RegisteringSectionsLater)
{
    // Stored before any section of that name is registered. Opening must leave the group alone, so
    // that registration can pick the value up later.
    OptsUtil::writeString("profile/default/extra", "m_level", "9");
    Config *config = open();
    Profile *profile = config->profiles().first();
    int updated = 0;
    QObject::connect(config, &ApplicationConfig::profileUpdated, [&] { ++updated; });

    config->registerProfileConfigSection(MainWidgetUiConfig()); // known already
    EXPECT_EQ(updated, 0);

    config->registerProfileConfigSection(ExtraTestConfig());
    EXPECT_EQ(updated, 1); // at once, not deferred
    EXPECT_EQ(ExtraTestConfig::getFrom(profile).m_level, 9);
    // The eleven built-in sections and the new one.
    EXPECT_EQ(profile->configSections().size(), 12);
    // Registering the same section a second time changes nothing and is not announced.
    config->registerProfileConfigSection(ExtraTestConfig());
    EXPECT_EQ(updated, 1);

    OptsUtil::writeString("common_configs/extra", "m_level", "4");
    // The same class can serve as a common section too; its values then come from common_configs,
    // hence 4 here and 9 in the profile.
    config->registerCommonConfigSection(ExtraTestConfig());
    EXPECT_EQ(ExtraTestConfig::getFrom(config).m_level, 4);
}

TEST_F(ProfilesTest, SortedByProfileName)
{
    Config *config = open();
    // Removes the profile made at first start, so only the three created next are sorted.
    config->deleteProfile("default");
    for (const char *name : {"b", "A", "c"})
        config->getOrCreateProfile(name);
    // Listed names lead in the given order, matched without regard to case, and the rest follow: c
    // matches, x matches nothing and is skipped, B finds b, and the unlisted A comes last.
    EXPECT_EQ(names(config->profiles().sortedByProfileName({"c", "x", "B"})), QStringList({"c", "b", "A"}));
    EXPECT_EQ(names(config->profiles().sortedByProfileName({})), QStringList({"A", "b", "c"}));
}

TEST_F(ProfilesTest, JsonOfTheConfigurationHoldsNoPassword)
{
    Config *config = open();
    LoginConfig login;
    // Both passwords begin with the same text, so one search of the JSON covers the two.
    login.setPassword("top-secret-1");
    login.saveTo(config->profiles().first());
    NetworkProxyConfig proxy;
    proxy.setProxyUserPassword("top-secret-2");
    proxy.saveTo(config->profiles().first());
    const QByteArray json = QJsonDocument(config->toJson()).toJson();
    EXPECT_FALSE(json.contains("top-secret"));
    // Shows that the profile really is in the output, without which the missing passwords would
    // prove nothing.
    EXPECT_TRUE(json.contains("\"profileName\": \"default\""));
    EXPECT_TRUE(json.contains("\"commonConfigs\""));
}

TEST_F(ProfilesTest, GlobalInstance)
{
    Config *config = Config::global();
    EXPECT_EQ(Config::global(), config);
    EXPECT_EQ(ApplicationConfig::global(), config);
    // The application object owns the instance. Deleting a QObject removes it from its parent, so
    // the explicit delete below does not lead to a second one at exit.
    EXPECT_EQ(config->parent(), QCoreApplication::instance());
    // Other tests of this process build their own instances; none asks for the global one again.
    delete config;
    // Made once per process: nothing dangles, and no second one appears.
    EXPECT_EQ(Config::global(), nullptr);
}

// GoogleTest runs suites whose names end in DeathTest before the others, so this one comes before
// GlobalInstance has created the instance.
TEST(ApplicationConfigDeathTest, GlobalBeforeCreationStops)
{
    // The statement runs in a child process, and the text is matched against what that child
    // writes to stderr. Unlike Config::global(), the base class call does not create an instance.
    EXPECT_DEATH(ApplicationConfig::global(), "s_globalInstance == nullptr");
}

} // namespace
