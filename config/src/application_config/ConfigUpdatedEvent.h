#pragma once

#include "application_config/ConfigSections.h"

#include <QMetaType>

class ApplicationConfig;

// A change of the application's common sections: the sections before it, and a live
// view of the current ones.
class ConfigUpdatedEvent
{
public:
    ConfigUpdatedEvent(ApplicationConfig *config, const ConfigSections &oldConfigSections);

    ApplicationConfig *config() const { return m_config; }
    const ConfigSections &oldConfigSections() const { return m_oldConfigSections; }
    const ConfigSections &newConfigSections() const;

private:
    ApplicationConfig *m_config;
    ConfigSections m_oldConfigSections;
};

Q_DECLARE_METATYPE(ConfigUpdatedEvent)
