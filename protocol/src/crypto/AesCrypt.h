#pragma once

#include <QByteArray>

#include <memory>

namespace ombrix_network_impl {
class AesCryptImpl;
}

// AES-256 in counter mode. A sealed block is a fresh random 16-byte IV followed by
// the ciphertext, which is as long as the plaintext. Failures return empty bytes
// after one critical log line; neither keys nor data are ever logged. Not for use
// from two threads at once: every call re-keys the one cipher context.
class AesCrypt
{
public:
    AesCrypt();
    ~AesCrypt();
    AesCrypt(const AesCrypt &) = delete;
    AesCrypt &operator=(const AesCrypt &) = delete;

    int keyLength() const;
    int blockSize() const;

    bool setPaddingEnabled(bool enabled);

    // The sealed block of the data under the 32-byte key; empty on failure.
    QByteArray encrypt(const QByteArray &data, const QByteArray &key);
    // The plaintext of a sealed block; empty on failure. A wrong key is not detected.
    QByteArray decrypt(const QByteArray &sealedBlock, const QByteArray &key);

    // 32 random bytes; empty on failure.
    static QByteArray generateCryptKey();

private:
    std::unique_ptr<ombrix_network_impl::AesCryptImpl> m_impl;
};
