#pragma once

#include <QString>

#include <functional>

// What sections take from the desktop when nothing is stored. The desktop layer installs
// its answers at start-up; until then, and for every answer it leaves empty, the theme
// cannot be watched, it is light, and the monospaced family is the system's fixed font.
// Callable from any thread.
class DesktopDefaults
{
public:
    struct Answers
    {
        std::function<bool()> isSystemThemeWatcherSupported;
        std::function<bool()> isSystemThemeDark;
        // Called only while a QGuiApplication exists.
        std::function<QString()> monospacedFontFamily;
    };

    // Replaces every answer; empty ones fall back to the defaults above.
    static void install(Answers answers);
    static Answers installed();

    static bool isSystemThemeWatcherSupported();
    static bool isSystemThemeDark();
    // Empty without a QGuiApplication.
    static QString monospacedFontFamily();
};
