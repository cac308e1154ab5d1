#pragma once

#include <QString>

// Registers the program's own TrueType files with the application font database: the
// "*.ttf" files of the "fonts" folder of the resources (in developer builds also those of
// "third_party/fonts" in the development tree).
class CustomFontsLoader
{
public:
    CustomFontsLoader() = delete;

    // The font folder, or an empty string when there is none.
    static QString customFontsDir();
    // Loads every regular, visible "*.ttf" file of the folder; a file that cannot be read
    // or is refused is logged and skipped. A missing folder is logged only where the
    // system's fonts lack the families it would bring.
    static void loadCustomFontsFromDisk();
};
