#pragma once

// The platform side of StartupManager.
class StartupManagerImpl
{
public:
    StartupManagerImpl() = delete;

    static void setAutomaticStartupEnabled(bool enabled);
    static bool isApplicationStartedAutomaticallyAtStartup();
};
