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

// OpenSSL's state is kept to the end of the process instead of being freed on exit: a pool
// thread still frees its own OpenSSL state after the wait for it returned, and OpenSSL's
// exit handler would free what the thread is freeing. Only the first initialisation of
// OpenSSL decides that, so it is made as the library is loaded, before main: in every
// program that links the library, tests and tools included.
bool keepStateUntilExit()
{
    if (OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1)
        return true;
    qWarning() << "Cannot initialise OpenSSL";
    return false;
}

[[maybe_unused]] const bool isStateKeptUntilExit = keepStateUntilExit();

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

QString OpenSslUtil::versionString()
{
    return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION));
}
