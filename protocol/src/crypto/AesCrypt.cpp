/*
 * Passes each call on to AesCryptImpl, which does the work with OpenSSL and is known to the header
 * only by a forward declaration.
 */
#include "crypto/AesCrypt.h"

#include "crypto/impl/AesCryptImpl.h"

AesCrypt::AesCrypt()
    : m_impl(std::make_unique<ombrix_network_impl::AesCryptImpl>())
{
}

// Defined here and not in the header because unique_ptr can delete an AesCryptImpl only where its
// full type is known.
AesCrypt::~AesCrypt() = default;

int AesCrypt::keyLength() const
{
    return ombrix_network_impl::AesCryptImpl::keyLength();
}

int AesCrypt::blockSize() const
{
    return ombrix_network_impl::AesCryptImpl::blockSize();
}

bool AesCrypt::setPaddingEnabled(bool enabled)
{
    return m_impl->setPaddingEnabled(enabled);
}

QByteArray AesCrypt::encrypt(const QByteArray &data, const QByteArray &key)
{
    return m_impl->encrypt(data, key);
}

QByteArray AesCrypt::decrypt(const QByteArray &sealedBlock, const QByteArray &key)
{
    return m_impl->decrypt(sealedBlock, key);
}

QByteArray AesCrypt::generateCryptKey()
{
    return ombrix_network_impl::AesCryptImpl::generateCryptKey();
}
