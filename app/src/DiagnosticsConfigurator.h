#pragma once

#include <QObject>

class ConfigUpdatedEvent;

// Applies the stored logger configuration ("diagnostics" section) to the application
// logger: at once, and after every change of that section. Without a usable stored
// configuration it stores one with console and file output off.
class DiagnosticsConfigurator : public QObject
{
    Q_OBJECT

public:
    explicit DiagnosticsConfigurator(QObject *parent);

    void configure();

public slots:
    void onConfigUpdated(const ConfigUpdatedEvent &event);
};
