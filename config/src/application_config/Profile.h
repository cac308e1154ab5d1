#pragma once

#include "application_config/ConfigSections.h"
#include "application_config/ProfileNameChangedEvent.h"
#include "application_config/ProfileUpdatedEvent.h"

#include <QJsonObject>
#include <QObject>

// One account of the user: a name, an active flag and its own sections, stored under
// "profile/" and the name. A profile built with a name that cannot be a profile name
// (isValidProfileName) is null: it holds default sections and never reads or writes
// the settings file. Options pages build one with the empty name to show the defaults;
// any other invalid name is logged.
namespace application_config_core_impl {
class ProfileUpdatedSignalEmitter;
}

class Profile : public QObject
{
    Q_OBJECT

public:
    Profile(const QString &profileName, const ConfigSections &prototypes);
    ~Profile() override;

    // Not empty, no surrounding blanks, no "/", "\" or control character, not "." or "..".
    static bool isValidProfileName(const QString &profileName);

    bool isNull() const { return m_isNull; }
    const QString &profileName() const { return m_profileName; }
    const ConfigSections &configSections() const { return m_configSections; }
    bool isActive() const { return m_isActive; }

    // The setters that write return false when the settings file could not be written.
    bool setActive(bool isActive);
    void reload(const ConfigSections &prototypes);
    bool save() const;
    bool rename(const QString &newProfileName);
    bool setConfigSections(const ConfigSections &configSections);

    QJsonObject toJson() const;

public slots:
    void showOptionsWidget(const QString &optionsPageName = QString());

signals:
    void profileUpdated(const ProfileUpdatedEvent &event);
    void activeChanged();
    void showOptionsWidgetRequested(Profile *profile, const QString &optionsPageName);
    void profileDeleted(Profile *thisProfile);
    void profileNameChanged(const ProfileNameChangedEvent &event);

private:
    friend class ApplicationConfig;
    friend class application_config_core_impl::ProfileUpdatedSignalEmitter;

    QString group() const;
    bool saveSections(const ConfigSections &sections) const;
    // A secret that the store answered after loading stopped waiting for it.
    void onLateSecret(const QString &sectionClassName, const QString &key, const QString &value);
    bool isDeleted() const { return m_isDeleted; }
    void markDeleted() { m_isDeleted = true; }

    QString m_profileName;
    ConfigSections m_configSections;
    bool m_isActive = true;
    bool m_isNull = false;
    bool m_isDeleted = false;

};
