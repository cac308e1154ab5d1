/*
 * Uses a zero timer to hold the signal back until control returns to the event loop, so the code
 * that made the change finishes first. Each emitter serves one change and then deletes itself.
 */
#include "application_config/impl/ConfigUpdatedSignalEmitter.h"

#include "application_config/ApplicationConfig.h"

#include <QTimer>

namespace application_config_core_impl {

ConfigUpdatedSignalEmitter::ConfigUpdatedSignalEmitter(ApplicationConfig *config,
                                                       const ConfigSections &oldConfigSections)
    : QObject(config)
    , m_config(config)
    , m_oldConfigSections(oldConfigSections)
{
}

void ConfigUpdatedSignalEmitter::emitLater(ApplicationConfig *config, const ConfigSections &oldConfigSections)
{
    (new ConfigUpdatedSignalEmitter(config, oldConfigSections))->startAndDeleteLater();
}

void ConfigUpdatedSignalEmitter::startAndDeleteLater()
{
    QTimer::singleShot(0, Qt::PreciseTimer, this, &ConfigUpdatedSignalEmitter::emitNowAndDeleteLater);
}

void ConfigUpdatedSignalEmitter::emitNowAndDeleteLater()
{
    if (m_config) {
        // Classes missing from the old sections are filled in from the current ones, so they do
        // not look changed: old {A} and current {A, B} give the old A and the current B.
        const ConfigSections old = ConfigSections::unite(m_oldConfigSections, m_config->commonConfigSections());
        emit m_config->configUpdated(ConfigUpdatedEvent(m_config, old));
    }
    deleteLater();
}

} // namespace application_config_core_impl
