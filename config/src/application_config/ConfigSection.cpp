/*
 * Saves one section by copying its values into the registered section of the same class. The
 * overloads for the application and for a profile do this on a copy of the full set and hand that
 * back to its owner, which can then compare it with the current one, store it and announce the
 * change.
 */
#include "application_config/ConfigSection.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigSections.h"
#include "application_config/Profile.h"

#include <QDebug>

ConfigSection::ConfigSection(const QString &subKey)
    : m_subKey(subKey)
{
}

ConfigSection::~ConfigSection() = default;

QStringList ConfigSection::secretKeys() const
{
    return {};
}

QString ConfigSection::secretValue(const QString &) const
{
    return {};
}

void ConfigSection::setSecretValue(const QString &, const QString &)
{
}

void ConfigSection::saveTo(ConfigSections *sections) const
{
    // Matched by class name, not by sub-key. An unregistered type is logged and leaves the set as
    // it was.
    ConfigSection *target = sections->findConfigSectionByClassName(className());
    if (!target) {
        qCritical().noquote() << "ConfigSection type is not registered: " + className()
                + ". Use ApplicationConfig::register* methods to register this ConfigSection type.";
        return;
    }
    target->onSubclassAssign(*this);
}

bool ConfigSection::saveTo(ApplicationConfig *config) const
{
    ConfigSections sections = config->commonConfigSections();
    saveTo(&sections);
    return config->setCommonConfigSections(sections);
}

bool ConfigSection::saveTo(Profile *profile) const
{
    ConfigSections sections = profile->configSections();
    saveTo(&sections);
    return profile->setConfigSections(sections);
}

QJsonObject ConfigSection::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("subKey"), m_subKey);
    json.insert(QStringLiteral("className"), className());
    json.insert(QStringLiteral("subsystemConfig"), toOpts().toJson());
    return json;
}
