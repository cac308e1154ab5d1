/*
 * Checks that application start-up has installed the desktop answers used by the config sections,
 * by comparing the sections with Typography and SystemThemeWatcher.
 */
#include "config_sections/DesktopDefaults.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "config_sections/PaletteConfig.h"
#include "opts/Opts.h"
#include "system_theme/SystemThemeWatcher.h"
#include "typography/Typography.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

// Nothing here installs the answers: the application object's start-up did.
TEST(DesktopDefaultsInstallerTest, SectionsReadTheThemeWatcherAndTheTypographyInAGuiProcess)
{
    const DesktopDefaults::Answers installed = DesktopDefaults::installed();
    EXPECT_TRUE(installed.isSystemThemeWatcherSupported);
    EXPECT_TRUE(installed.isSystemThemeDark);
    // Has to be set before it is called further down, so a missing answer ends the test here.
    ASSERT_TRUE(installed.monospacedFontFamily);

    const QString typographyFamily = QFontInfo(Typography::global()->monospacedFont()).family();
    EXPECT_EQ(FontsAndUiScaleConfig().monospacedFontFamily(), typographyFamily);
    EXPECT_EQ(installed.monospacedFontFamily(), typographyFamily);

    PaletteConfig palette;
    palette.setUseSystemMode(true);
    EXPECT_EQ(palette.m_useSystemMode, SystemThemeWatcher::isWatcherSupported());

    Opts stored;
    // System mode stored as TRUE takes effect only where the watcher is supported. There the
    // watcher's theme replaces the stored dark flag; elsewhere the stored TRUE stands.
    stored.putString("m_useSystemMode", "TRUE");
    stored.putString("m_isDarkMode", "TRUE");
    palette.fromOpts(stored);
    EXPECT_EQ(palette.m_useSystemMode, SystemThemeWatcher::isWatcherSupported());
    const bool expectedDark =
        SystemThemeWatcher::isWatcherSupported() ? SystemThemeWatcher::globalInstance()->isDarkTheme() : true;
    EXPECT_EQ(palette.m_isDarkMode, expectedDark);
}

} // namespace
