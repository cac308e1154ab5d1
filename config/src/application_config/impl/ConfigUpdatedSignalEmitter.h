#pragma once

#include "application_config/ConfigSections.h"

#include <QObject>
#include <QPointer>

class ApplicationConfig;

namespace application_config_core_impl {

// Emits ApplicationConfig::configUpdated on a later turn of the event loop. A child
// of the configuration: it goes away with it, and then emits nothing.
class ConfigUpdatedSignalEmitter : public QObject
{
    Q_OBJECT

public:
    static void emitLater(ApplicationConfig *config, const ConfigSections &oldConfigSections);

    void startAndDeleteLater();

private slots:
    void emitNowAndDeleteLater();

private:
    ConfigUpdatedSignalEmitter(ApplicationConfig *config, const ConfigSections &oldConfigSections);

    QPointer<ApplicationConfig> m_config;
    ConfigSections m_oldConfigSections;
};

} // namespace application_config_core_impl
