#pragma once

#include <QString>

// Small OpenSSL utilities shared by the TLS set-up and the UDP cipher.
class OpenSslUtil
{
public:
    OpenSslUtil() = delete;

    // Makes OpenSSL's default algorithms available, once per process and from any thread.
    static void loadDefaultProvider();
    // Keeps OpenSSL's state to the end of the process instead of freeing it on exit: a
    // pool thread still frees its own OpenSSL state after the wait for it returned, and
    // OpenSSL's exit handler would free what the thread is freeing. Call it first in main,
    // before anything else uses OpenSSL.
    static void keepStateUntilExit();
    static QString versionString();
};
