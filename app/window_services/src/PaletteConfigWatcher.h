#pragma once

#include <QObject>

class ConfigUpdatedEvent;

// Keeps the process-wide palette in step with the stored "palette" section: at once, and
// after every change of that section.
class PaletteConfigWatcher : public QObject
{
    Q_OBJECT

public:
    explicit PaletteConfigWatcher(QObject *parent);

    static void updateMPaletteFromConfig();

public slots:
    void onConfigUpdated(const ConfigUpdatedEvent &event);
};
