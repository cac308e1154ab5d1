#pragma once

// Start-up registration on Linux: nothing is registered.
class StartupManagerLinuxImpl
{
public:
    StartupManagerLinuxImpl() = delete;

    static void registerApplication();
    static void unregisterApplication();
};
