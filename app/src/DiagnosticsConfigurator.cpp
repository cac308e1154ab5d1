/*
 * Passes the stored logger configuration to the application logger. The constructor connects to
 * configuration updates and then calls configure() itself, so the logger is set up without waiting
 * for a change.
 */
#include "DiagnosticsConfigurator.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "application_logger/ApplicationLogger.h"
#include "application_logger/ApplicationLoggerConfig.h"
#include "config_sections/DiagnosticsConfig.h"

DiagnosticsConfigurator::DiagnosticsConfigurator(QObject *parent)
    : QObject(parent)
{
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &DiagnosticsConfigurator::onConfigUpdated);
    configure();
}

void DiagnosticsConfigurator::configure()
{
    ApplicationConfig *config = ApplicationConfig::global();
    DiagnosticsConfig diagnostics = DiagnosticsConfig::getFrom(config);
    ApplicationLoggerConfig loggerConfig = ApplicationLoggerConfig::fromHex(diagnostics.applicationLoggerConfig());
    // The quiet fallback is written back in the same hex form it is read from, so the next read
    // finds it.
    if (loggerConfig.isNull()) {
        loggerConfig = ApplicationLoggerConfig::quietConfiguration();
        diagnostics.setApplicationLoggerConfig(loggerConfig.toHex());
        diagnostics.saveTo(config);
    }
    ApplicationLogger::global()->setConfig(loggerConfig);
}

void DiagnosticsConfigurator::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    // Comparing the old and new section keeps changes elsewhere in the configuration from
    // resetting the logger.
    if (DiagnosticsConfig::getFrom(event.oldConfigSections()) != DiagnosticsConfig::getFrom(event.newConfigSections()))
        configure();
}
