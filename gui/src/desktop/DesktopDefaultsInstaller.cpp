/*
 * Passes the configuration defaults three callbacks, for theme watcher support, the dark theme
 * state and the monospaced family.
 */
#include "desktop/DesktopDefaultsInstaller.h"

#include "config_sections/DesktopDefaults.h"
#include "system_theme/SystemThemeWatcher.h"
#include "typography/Typography.h"

#include <QFontInfo>

void DesktopDefaultsInstaller::install()
{
    DesktopDefaults::install({
        &SystemThemeWatcher::isWatcherSupported,
        [] { return SystemThemeWatcher::globalInstance()->isDarkTheme(); },
        [] {
            // Once per process: building the typography registers the program's font files.
            static const QString family = QFontInfo(Typography::global()->monospacedFont()).family();
            // QFontInfo reports the family actually matched, which may differ from the one
            // requested.
            return family;
        },
    });
}
