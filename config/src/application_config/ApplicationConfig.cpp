/*
 * Keeps the common sections and the profiles in memory and in step with the settings file.
 * Registration comes first: common sections are loaded as they are registered, while a new kind of
 * profile section makes the whole profile list be matched against the stored names. Later changes
 * replace the value in memory, write it out and then announce it. Signals of the single profiles
 * are passed on from here, so a listener needs to connect only to this object.
 */
#include "application_config/ApplicationConfig.h"

#include "application_config/ConfigSection.h"
#include "application_config/Profile.h"
#include "application_config/impl/ConfigSectionUtil.h"
#include "application_config/impl/ConfigUpdatedSignalEmitter.h"
#include "application_config/impl/OptsUtil.h"
#include "application_config/impl/ProfileSecrets.h"
#include "misc/PasswordEncryptor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>

using namespace application_config_core_impl;

namespace {

// These names are part of the layout of the settings file; with other values, settings already
// stored would not be found.
const QString kCommonConfigsGroup = QStringLiteral("common_configs");
const QString kProfileGroup = QStringLiteral("profile");
const QString kDefaultProfileName = QStringLiteral("default");

// The seed of the password scrambling of older settings files and of the fallback
// where no secret store is available.
void applyPasswordScramblingSeed()
{
    // The default is passed as text so that a missing key takes the same parsing path as a stored
    // value and yields the built-in seed.
    const QString defaultText = QString::number(PasswordEncryptor::DefaultInitialSeed);
    const QString text = OptsUtil::readString(QStringLiteral("security"), QStringLiteral("passwordScramblingSeed"),
                                              defaultText).trimmed();
    bool ok = false;
    // The conversion fails for empty text, for trailing characters as in "12x" and for numbers
    // beyond 32 bits such as 3000000000; each of these falls back to the built-in seed.
    const qint32 seed = text.toInt(&ok);
    if (!ok) {
        qCritical() << "Invalid passwordScramblingSeed; the built-in seed is used";
        PasswordEncryptor::setInitialSeed(PasswordEncryptor::DefaultInitialSeed);
        return;
    }
    PasswordEncryptor::setInitialSeed(seed);
}

} // namespace

ApplicationConfig *ApplicationConfig::s_globalInstance = nullptr;

// The organization and application names have to be set before construction. qFatal ends the
// process, so a second instance or a missing name never gets past these checks.
ApplicationConfig::ApplicationConfig(QObject *parent)
    : QObject(parent)
{
    if (s_globalInstance)
        qFatal("Only one instance of ApplicationConfig is allowed.");
    if (QCoreApplication::organizationName().isEmpty())
        qFatal("QCoreApplication::organizationName() is required.");
    if (QCoreApplication::applicationName().isEmpty())
        qFatal("QCoreApplication::applicationName() is required.");
    s_globalInstance = this;
    // Done in the base constructor so that the seed is in place before a derived constructor
    // registers sections and thereby loads them.
    applyPasswordScramblingSeed();
}

ApplicationConfig::~ApplicationConfig()
{
    // The profiles are created without a parent object, so this list is what owns them.
    qDeleteAll(m_profiles);
    m_profiles.clear();
    s_globalInstance = nullptr;
}

ApplicationConfig *ApplicationConfig::global()
{
    if (!s_globalInstance)
        qFatal("s_globalInstance == nullptr");
    return s_globalInstance;
}

void ApplicationConfig::registerCommonConfigSection(const ConfigSection &section)
{
    registerCommonConfigSections(ConfigSections({section.clone()}));
}

void ApplicationConfig::registerCommonConfigSections(const ConfigSections &sections)
{
    m_commonConfigSections = ConfigSections::unite(m_commonConfigSections, sections);
    // Loads the whole united set, not just the sections that were added.
    ConfigSectionUtil::load(kCommonConfigsGroup, &m_commonConfigSections);
}

void ApplicationConfig::registerProfileConfigSection(const ConfigSection &section)
{
    registerProfileConfigSections(ConfigSections({section.clone()}));
}

void ApplicationConfig::registerProfileConfigSections(const ConfigSections &sections)
{
    ConfigSections united = ConfigSections::unite(m_profileConfigSections, sections);
    // Uniting changed nothing, so the profiles are spared a reload from the file.
    if (united == m_profileConfigSections)
        return;
    m_profileConfigSections = united;
    loadProfilesFromPermanentStorage();
}

bool ApplicationConfig::setCommonConfigSections(const ConfigSections &sections)
{
    if (sections == m_commonConfigSections)
        return true;
    // Copied before the replacement, because the update signal carries the earlier sections.
    const ConfigSections oldConfigSections = m_commonConfigSections;
    m_commonConfigSections = sections;
    // A failed write does not undo the change: the new sections stay in memory, the signal is
    // still queued, and the caller learns of the failure from the return value.
    const bool saved = ConfigSectionUtil::save(kCommonConfigsGroup, m_commonConfigSections);
    ConfigUpdatedSignalEmitter::emitLater(this, oldConfigSections);
    return saved;
}

Profile *ApplicationConfig::findProfile(const QString &profileName) const
{
    return m_profiles.findFirstByProfileName(profileName);
}

Profile *ApplicationConfig::getOrCreateProfile(const QString &profileName)
{
    if (!Profile::isValidProfileName(profileName)) {
        qCritical() << "Invalid profile name:" << profileName;
        return nullptr;
    }
    if (Profile *existing = findProfile(profileName))
        return existing;
    auto *profile = new Profile(profileName, m_profileConfigSections);
    // The profile is listed and connected before it is saved and announced, so a handler of
    // profileCreated can already find it by name and its signals are already passed on.
    m_profiles.append(profile);
    connectProfile(profile);
    profile->save();
    emit profileCreated(profile);
    return profile;
}

void ApplicationConfig::disposeOfProfile(Profile *profile)
{
    // Taken off the list first, so handlers of profileDeleted no longer find the profile by name.
    // deleteLater leaves the object alive until control returns to the event loop, which is why
    // its name and sections can still be read below.
    m_profiles.removeAll(profile);
    profile->markDeleted();
    emit profile->profileDeleted(profile);
    profile->deleteLater();
    // The stored spelling of the name, whatever the caller's letter case.
    OptsUtil::deleteKey(kProfileGroup + QLatin1Char('/') + profile->profileName());
    ProfileSecrets::removeSecrets(profile->profileName(), profile->configSections());
}

void ApplicationConfig::deleteProfile(const QString &profileName)
{
    if (!Profile::isValidProfileName(profileName)) {
        qCritical() << "Invalid profile name:" << profileName;
        return;
    }
    // Without a loaded profile, a group stored under the given spelling is still removed, for
    // instance before any profile sections are registered.
    if (Profile *profile = findProfile(profileName))
        disposeOfProfile(profile);
    else
        OptsUtil::deleteKey(kProfileGroup + QLatin1Char('/') + profileName);
}

Profile *ApplicationConfig::renameProfile(const QString &oldProfileName, const QString &newProfileName)
{
    if (!Profile::isValidProfileName(newProfileName)) {
        qCritical() << "Invalid profile name:" << newProfileName;
        return nullptr;
    }
    Profile *profile = findProfile(oldProfileName);
    // Refuses a new name that is already in use; that includes the profile's own present name.
    if (!profile || findProfile(newProfileName))
        return nullptr;
    return profile->rename(newProfileName) ? profile : nullptr;
}

QJsonObject ApplicationConfig::toJson() const
{
    QJsonArray profiles;
    for (const Profile *profile : m_profiles)
        profiles.append(profile->toJson());
    QJsonObject json;
    json.insert(QStringLiteral("profiles"), profiles);
    json.insert(QStringLiteral("commonConfigs"), m_commonConfigSections.toJson());
    return json;
}

void ApplicationConfig::onProfileActiveChanged()
{
    // The outgoing signal names the profile, which is taken from sender(); this works only when
    // the slot is invoked by a signal, not by a direct call.
    if (auto *profile = qobject_cast<Profile *>(sender()))
        emit profileActiveChanged(profile);
}

void ApplicationConfig::connectProfile(Profile *profile)
{
    connect(profile, &Profile::activeChanged, this, &ApplicationConfig::onProfileActiveChanged);
    connect(profile, &Profile::profileUpdated, this, &ApplicationConfig::profileUpdated);
    connect(profile, &Profile::profileDeleted, this, &ApplicationConfig::profileDeleted);
    connect(profile, &Profile::profileNameChanged, this, &ApplicationConfig::profileNameChanged);
    connect(profile, &Profile::showOptionsWidgetRequested, this, &ApplicationConfig::showOptionsWidgetRequested);
}

void ApplicationConfig::loadProfilesFromPermanentStorage()
{
    QStringList storedNames = OptsUtil::enumKeys(kProfileGroup);
    QList<Profile *> gone;
    // Iterates over a copy because the loop removes entries from m_profiles. With "a" and "b"
    // stored and "a" and "c" loaded, "a" is reloaded in place, so pointers to it stay valid, "c"
    // is set aside as gone, and "b" remains in storedNames for the next loop.
    for (Profile *profile : ProfileList(m_profiles)) {
        if (storedNames.contains(profile->profileName())) {
            storedNames.removeAll(profile->profileName());
            profile->reload(m_profileConfigSections);
        } else {
            m_profiles.removeAll(profile);
            gone.append(profile);
        }
    }
    for (const QString &name : std::as_const(storedNames)) {
        if (!Profile::isValidProfileName(name)) {
            qCritical() << "Stored profile skipped; invalid profile name:" << name;
            continue;
        }
        // Two stored spellings of one name in other letter cases: the first wins.
        if (findProfile(name)) {
            qCritical() << "Stored profile skipped; another profile has the name:" << name;
            continue;
        }
        auto *profile = new Profile(name, m_profileConfigSections);
        // Profiles read from the file are added without profileCreated, unlike those made by
        // getOrCreateProfile.
        m_profiles.append(profile);
        connectProfile(profile);
    }
    // Ensures at least one profile exists, as on a first start with an empty settings file; this
    // one is saved and announced.
    if (m_profiles.isEmpty())
        getOrCreateProfile(kDefaultProfileName);
    for (Profile *profile : std::as_const(gone)) {
        profile->markDeleted();
        emit profile->profileDeleted(profile);
        profile->deleteLater();
        OptsUtil::deleteKey(kProfileGroup + QLatin1Char('/') + profile->profileName());
    }
}
