#pragma once

#include "application_config/ConfigSections.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "application_config/ProfileList.h"
#include "application_config/ProfileNameChangedEvent.h"
#include "application_config/ProfileUpdatedEvent.h"

#include <QJsonObject>
#include <QObject>

class ConfigSection;
class Profile;

// The process-wide settings store: the common sections, the registered kinds of
// per-profile section and the profiles, kept in the one INI settings file under
// "common_configs" and "profile/<name>". Changes are announced on a later turn of the
// event loop with the sections before the change.
class ApplicationConfig : public QObject
{
    Q_OBJECT

public:
    explicit ApplicationConfig(QObject *parent);
    ~ApplicationConfig() override;

    static ApplicationConfig *global();

    void registerCommonConfigSection(const ConfigSection &section);
    void registerCommonConfigSections(const ConfigSections &sections);
    void registerProfileConfigSection(const ConfigSection &section);
    void registerProfileConfigSections(const ConfigSections &sections);

    const ConfigSections &commonConfigSections() const { return m_commonConfigSections; }
    const ConfigSections &profileConfigSections() const { return m_profileConfigSections; }
    // False when the settings file could not be written.
    bool setCommonConfigSections(const ConfigSections &sections);

    const ProfileList &profiles() const { return m_profiles; }
    Profile *findProfile(const QString &profileName) const;
    // Null, after a critical log, for a name that cannot be a profile name.
    Profile *getOrCreateProfile(const QString &profileName);
    void deleteProfile(const QString &profileName);
    // The renamed profile; null when nothing was renamed.
    Profile *renameProfile(const QString &oldProfileName, const QString &newProfileName);

    void setAppRestartRequired(bool isRequired) { m_isAppRestartRequired = isRequired; }
    bool isAppRestartRequired() const { return m_isAppRestartRequired; }

    QJsonObject toJson() const;

signals:
    void profileCreated(Profile *createdProfile);
    void profileDeleted(Profile *deletedProfile);
    void profileNameChanged(const ProfileNameChangedEvent &event);
    void profileActiveChanged(Profile *profile);
    void profileUpdated(const ProfileUpdatedEvent &event);
    void configUpdated(const ConfigUpdatedEvent &event);
    void showOptionsWidgetRequested(Profile *profile, const QString &configSectionClassName);

private slots:
    void onProfileActiveChanged();

private:
    void connectProfile(Profile *profile);
    void loadProfilesFromPermanentStorage();
    void disposeOfProfile(Profile *profile);

    ConfigSections m_commonConfigSections;
    ConfigSections m_profileConfigSections;
    ProfileList m_profiles;
    bool m_isAppRestartRequired = false;

    static ApplicationConfig *s_globalInstance;
};
