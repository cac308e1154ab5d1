#pragma once

#include <QString>

// Small OpenSSL utilities shared by the TLS set-up and the UDP cipher. A program that links
// them keeps OpenSSL's state to its end (see OpenSslUtil.cpp).
class OpenSslUtil
{
public:
    OpenSslUtil() = delete;

    // Makes OpenSSL's default algorithms available, once per process and from any thread.
    static void loadDefaultProvider();
    static QString versionString();
};
