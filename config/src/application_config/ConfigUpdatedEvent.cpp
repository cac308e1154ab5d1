/*
 * Pairs a copy of the earlier common sections with the configuration itself, which is asked anew
 * for the current ones.
 */
#include "application_config/ConfigUpdatedEvent.h"

#include "application_config/ApplicationConfig.h"

ConfigUpdatedEvent::ConfigUpdatedEvent(ApplicationConfig *config, const ConfigSections &oldConfigSections)
    : m_config(config)
    , m_oldConfigSections(oldConfigSections)
{
}

const ConfigSections &ConfigUpdatedEvent::newConfigSections() const
{
    return m_config->commonConfigSections();
}
