#pragma once

#include "opts/Opts.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class ApplicationConfig;
class ConfigSections;
class Profile;

// One typed block of settings, kept as the group named by its sub-key.
class ConfigSection
{
public:
    explicit ConfigSection(const QString &subKey);
    virtual ~ConfigSection();

    virtual Opts toOpts() const = 0;
    virtual void fromOpts(const Opts &opts) = 0;
    virtual const QString &className() const = 0;
    virtual ConfigSection *clone() const = 0;
    virtual void onSubclassAssign(const ConfigSection &other) = 0;
    virtual bool onSubclassEquals(const ConfigSection &other) const = 0;

    // Settings that the profile keeps in the desktop's secret store instead of the
    // settings file (passwords): their keys, and their clear values by key.
    virtual QStringList secretKeys() const;
    virtual QString secretValue(const QString &key) const;
    virtual void setSecretValue(const QString &key, const QString &value);

    const QString &subKey() const { return m_subKey; }

    void saveTo(ConfigSections *sections) const;
    // False when the settings file could not be written.
    bool saveTo(ApplicationConfig *config) const;
    bool saveTo(Profile *profile) const;

    QJsonObject toJson() const;

protected:
    ConfigSection(const ConfigSection &) = default;
    ConfigSection &operator=(const ConfigSection &) = default;

private:
    QString m_subKey;
};
