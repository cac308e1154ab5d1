#pragma once

// Gives the configuration's sections the desktop's answers (the system theme watcher and
// the typography's monospaced font). The typography and the theme watcher install them
// when the application object starts.
class DesktopDefaultsInstaller
{
public:
    DesktopDefaultsInstaller() = delete;

    static void install();
};
