/*
 * Chooses the sub key, default size and minimum size that belong to the view mode in the general
 * config and hands them to the base keeper. At construction they come from the global config.
 * Later, configUpdated brings the old and new sections, and a changed mode pushes the new values
 * to the base.
 */
#include "MainWindowUiPrefsKeeper.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "config_sections/GeneralConfig.h"

#include <QDebug>

namespace {

struct ViewModeSizes
{
    ViewMode::Value viewMode;
    QSize defaultSize;
    QSize minimumSize;
};

const ViewModeSizes kSizes[] = {
    {ViewMode::Single, QSize(1024, 600), QSize(400, 250)},
    {ViewMode::Split, QSize(250, 600), QSize(100, 250)},
    {ViewMode::Mobile, QSize(500, 600), QSize(200, 250)},
};

// Returns a pointer into the constant table, valid for the whole run and not to be freed. A mode
// without a row is logged and gives null, so callers test the result before reading a size.
const ViewModeSizes *findSizes(ViewMode viewMode)
{
    for (const ViewModeSizes &row : kSizes) {
        if (row.viewMode == viewMode.value())
            return &row;
    }
    qCritical().noquote() << "Unhandled case";
    return nullptr;
}

ViewMode storedViewMode()
{
    return GeneralConfig::getFrom(ApplicationConfig::global()).m_viewMode;
}

} // namespace

// The form functions are static because they run as arguments of the base constructor, before this
// object exists.
MainWindowUiPrefsKeeper::MainWindowUiPrefsKeeper(QWidget *window)
    : WidgetUiPrefsKeeper(QString(), formUiPrefsSubKey(), formDefaultSizeInDip(), formMinimumSizeInDip(), window)
{
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this,
            &MainWindowUiPrefsKeeper::onConfigUpdated);
}

QString MainWindowUiPrefsKeeper::uiPrefsSubKey(ViewMode viewMode)
{
    return QStringLiteral("MainWindow_") + viewMode.name();
}

QSize MainWindowUiPrefsKeeper::defaultSizeInDip(ViewMode viewMode)
{
    const ViewModeSizes *sizes = findSizes(viewMode);
    return sizes ? sizes->defaultSize : QSize(-1, -1);
}

QSize MainWindowUiPrefsKeeper::minimumSizeInDip(ViewMode viewMode)
{
    const ViewModeSizes *sizes = findSizes(viewMode);
    return sizes ? sizes->minimumSize : QSize(-1, -1);
}

QString MainWindowUiPrefsKeeper::formUiPrefsSubKey()
{
    return uiPrefsSubKey(storedViewMode());
}

QSize MainWindowUiPrefsKeeper::formDefaultSizeInDip()
{
    return defaultSizeInDip(storedViewMode());
}

QSize MainWindowUiPrefsKeeper::formMinimumSizeInDip()
{
    return minimumSizeInDip(storedViewMode());
}

void MainWindowUiPrefsKeeper::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    // Both modes come from the event, so the comparison does not depend on what the global config
    // holds by now.
    const ViewMode oldMode = GeneralConfig::getFrom(event.oldConfigSections()).m_viewMode;
    const ViewMode newMode = GeneralConfig::getFrom(event.newConfigSections()).m_viewMode;
    if (oldMode == newMode)
        return;
    // The sizes go first, so that the new mode's limits are already in place when the sub key
    // switches.
    setDefaultSizeInDip(defaultSizeInDip(newMode));
    setMinimumSizeInDip(minimumSizeInDip(newMode));
    setSubKey(uiPrefsSubKey(newMode));
}
