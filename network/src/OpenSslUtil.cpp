/*
 * Loads OpenSSL's default provider on the first call and reports the library's version.
 */
#include "OpenSslUtil.h"

#include <QDebug>

#include <openssl/crypto.h>
#include <openssl/provider.h>

void OpenSslUtil::loadDefaultProvider()
{
    static bool isLoaded = false;
    if (isLoaded)
        return;
    // Set before loading, so a failure is logged once and not retried.
    isLoaded = true;
    if (!OSSL_PROVIDER_load(nullptr, "default"))
        qCritical() << "Cannot load the default OpenSSL provider";
}

QString OpenSslUtil::versionString()
{
    return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION));
}
