#pragma once

// Starting the application with the user's login.
class StartupManager
{
public:
    StartupManager() = delete;

    static void setAutomaticStartupEnabled(bool enabled);
    static bool isApplicationStartedAutomaticallyAtStartup();
};
