/*
 * Loads, changes and stores one account's sections and active flag, using ConfigSectionUtil and
 * OptsUtil for the settings file and ProfileSecrets for secret values. Loading adds missing
 * sections from the prototypes, then reads the stored options, then the secrets. setActive and
 * setConfigSections change memory before they write, so after a failed write the new value stays
 * in memory and only the return value tells. setConfigSections announces its change through an
 * emitter, while reload and late secrets signal directly.
 */
#include "application_config/Profile.h"

#include "application_config/ConfigSection.h"
#include "application_config/impl/ConfigSectionUtil.h"
#include "application_config/impl/OptsUtil.h"
#include "application_config/impl/ProfileSecrets.h"
#include "application_config/impl/ProfileUpdatedSignalEmitter.h"

#include <QDebug>

using namespace application_config_core_impl;

namespace {

const QString kProfileGroup = QStringLiteral("profile");
const QString kIsActiveKey = QStringLiteral("isActive");

} // namespace

Profile::Profile(const QString &profileName, const ConfigSections &prototypes)
    : QObject(nullptr)
{
    if (isValidProfileName(profileName)) {
        m_profileName = profileName;
    } else {
        // The empty name is the options pages' profile of defaults: no fault.
        if (!profileName.isEmpty())
            qCritical() << "Invalid profile name:" << profileName;
        m_isNull = true;
    }
    // Runs for a null profile too, which gets clones of the prototypes this way and returns before
    // the settings file is read.
    reload(prototypes);
    if (!m_isNull) {
        const QString isActiveText = OptsUtil::readString(group(), kIsActiveKey, QStringLiteral("true"));
        // Stored text other than "true", ignoring case and surrounding blanks, makes the profile
        // inactive; a missing key counts as active.
        m_isActive = isActiveText.trimmed().toLower() == QLatin1String("true");
    }
}

Profile::~Profile() = default;

bool Profile::isValidProfileName(const QString &profileName)
{
    if (profileName.isEmpty() || profileName != profileName.trimmed())
        return false;
    // ConfigSectionUtil::sectionKey runs the group through QDir::cleanPath, which would fold
    // "profile/." into "profile" and lose the name.
    if (profileName == QLatin1String(".") || profileName == QLatin1String(".."))
        return false;
    // QSettings takes "/" as its group separator, so a profile "a/b" would be stored inside group
    // "a" and enumerated as "a".
    for (const QChar c : profileName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString Profile::group() const
{
    return kProfileGroup + QLatin1Char('/') + m_profileName;
}

bool Profile::setActive(bool isActive)
{
    if (m_isActive == isActive)
        return true;
    m_isActive = isActive;
    const bool saved = save();
    // Emitted even when the save failed, because the flag in memory has changed either way.
    emit activeChanged();
    return saved;
}

void Profile::reload(const ConfigSections &prototypes)
{
    // Sections already held win over the prototypes, so a reload only adds classes that are
    // missing.
    m_configSections = ConfigSections::unite(m_configSections, prototypes);
    if (m_isNull)
        return;
    // Copied after the prototypes were added, so a section that merely received its defaults does
    // not count as a change.
    const ConfigSections oldConfigSections = m_configSections;
    ConfigSectionUtil::load(group(), &m_configSections);
    ProfileSecrets::loadSecrets(m_profileName, m_configSections, this,
                                [this](const QString &sectionClassName, const QString &key, const QString &value) {
                                    onLateSecret(sectionClassName, key, value);
                                });
    if (m_configSections != oldConfigSections)
        emit profileUpdated(ProfileUpdatedEvent(this, oldConfigSections));
}

void Profile::onLateSecret(const QString &sectionClassName, const QString &key, const QString &value)
{
    // Looked up afresh, because an assignment to m_configSections since loading has deleted the
    // section objects of that time.
    ConfigSection *section = m_configSections.findConfigSectionByClassName(sectionClassName);
    // A secret set in the meantime is newer than the stored one.
    if (!section || !section->secretValue(key).isEmpty() || value.isEmpty())
        return;
    const ConfigSections oldConfigSections = m_configSections;
    section->setSecretValue(key, value);
    emit profileUpdated(ProfileUpdatedEvent(this, oldConfigSections));
}

bool Profile::saveSections(const ConfigSections &sections) const
{
    bool keptInFile = false;
    const QString profileName = m_profileName;
    const bool saved = ConfigSectionUtil::save(group(), sections,
        [&](const ConfigSection &section, Opts *opts, QSettings *) {
            ProfileSecrets::storeSecrets(profileName, section, opts, &keptInFile);
        });
    // The flag is shared by the whole save, so this call is made at most once however many
    // sections set it.
    if (keptInFile)
        ProfileSecrets::onSecretsKeptInFile();
    return saved;
}

bool Profile::save() const
{
    if (m_profileName.isEmpty()) {
        qCritical() << "m_profileName.isEmpty()";
        return false;
    }
    // Both writes are attempted before their results are combined, so a failure in the sections
    // does not keep the flag from being written.
    const bool sectionsSaved = saveSections(m_configSections);
    const bool flagSaved = OptsUtil::writeString(group(), kIsActiveKey,
                                                 m_isActive ? QStringLiteral("true") : QStringLiteral("false"));
    return sectionsSaved && flagSaved;
}

bool Profile::rename(const QString &newProfileName)
{
    if (m_isNull)
        return false;
    if (!isValidProfileName(newProfileName)) {
        qCritical() << "Invalid profile name:" << newProfileName;
        return false;
    }
    // The profile's own stored name is listed too, so renaming to it returns false; otherwise the
    // cleanup below would erase what was just saved.
    if (OptsUtil::enumKeys(kProfileGroup).contains(newProfileName))
        return false;
    const QString oldProfileName = m_profileName;
    // group() is built from this name, so switching it first makes save() write a full copy under
    // the new one. Renaming "a" to "b" writes "profile/b" and deletes "profile/a" only after that
    // succeeded.
    m_profileName = newProfileName;
    if (!save()) {
        // Keep the settings under the old name rather than lose them.
        OptsUtil::deleteKey(group());
        ProfileSecrets::removeSecrets(m_profileName, m_configSections);
        m_profileName = oldProfileName;
        return false;
    }
    OptsUtil::deleteKey(kProfileGroup + QLatin1Char('/') + oldProfileName);
    ProfileSecrets::removeSecrets(oldProfileName, m_configSections);
    emit profileNameChanged(ProfileNameChangedEvent(this, oldProfileName));
    return true;
}

bool Profile::setConfigSections(const ConfigSections &configSections)
{
    if (configSections == m_configSections)
        return true;
    const ConfigSections oldConfigSections = m_configSections;
    m_configSections = configSections;
    bool saved = true;
    // A null profile has an empty name, so its change stays in memory, but it is still announced
    // below.
    if (!m_profileName.isEmpty()) {
        QList<ConfigSection *> changed;
        for (const ConfigSection *section : m_configSections.sections()) {
            const ConfigSection *old = oldConfigSections.findConfigSectionByClassName(section->className());
            // Only new or differing sections are written: with A unchanged and B edited, just B's
            // group is rewritten.
            if (!old || !section->onSubclassEquals(*old))
                changed.append(section->clone());
        }
        // The temporary set takes ownership of the clones and frees them after the save.
        saved = saveSections(ConfigSections(changed));
    }
    ProfileUpdatedSignalEmitter::emitLater(this, oldConfigSections);
    return saved;
}

QJsonObject Profile::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("profileName"), m_profileName);
    json.insert(QStringLiteral("isActive"), m_isActive);
    json.insert(QStringLiteral("configSections"), m_configSections.toJson());
    return json;
}

void Profile::showOptionsWidget(const QString &optionsPageName)
{
    emit showOptionsWidgetRequested(this, optionsPageName);
}
