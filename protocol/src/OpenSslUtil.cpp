#include "OpenSslUtil.h"

#include <memory>

#include <QDebug>

#include <openssl/crypto.h>
#include <openssl/provider.h>

namespace {

struct ProviderUnloader
{
    void operator()(OSSL_PROVIDER *provider) const { OSSL_PROVIDER_unload(provider); }
};

} // namespace

// Held until the process ends; a function-local static is initialised once, from
// whichever thread comes first.
void OpenSslUtil::loadDefaultProvider()
{
    static const std::unique_ptr<OSSL_PROVIDER, ProviderUnloader> provider = [] {
        OSSL_PROVIDER *loaded = OSSL_PROVIDER_load(nullptr, "default");
        if (!loaded)
            qCritical() << "Cannot load the default OpenSSL provider";
        return std::unique_ptr<OSSL_PROVIDER, ProviderUnloader>(loaded);
    }();
}

void OpenSslUtil::keepStateUntilExit()
{
    if (OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) != 1)
        qWarning() << "Cannot initialise OpenSSL";
}

QString OpenSslUtil::versionString()
{
    return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION));
}
