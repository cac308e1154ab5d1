#pragma once

#include <QByteArray>

namespace storage_impl {

// Seals secret values for the database file with AES-256-GCM: a versioned prefix, a
// random 96-bit nonce, the cipher text and the 128-bit tag. The context (the value's
// place in the database) is authenticated too, so a sealed value does not open at
// another place. Also gives keyed look-up hashes (HMAC-SHA-256) of secret keys.
class ValueSealer
{
public:
    static constexpr int kKeySize = 32;

    // masterKey must hold kKeySize bytes.
    explicit ValueSealer(const QByteArray &masterKey);
    ~ValueSealer();

    static const QByteArray &sealedPrefix();
    static bool isSealed(const QByteArray &bytes);

    QByteArray seal(const QByteArray &plain, const QByteArray &context) const;
    // False when the bytes are not a sealed value of this key and context.
    bool unseal(const QByteArray &sealed, const QByteArray &context, QByteArray *plain) const;
    QByteArray lookupHash(const QByteArray &value) const;

    static QByteArray randomKey();

private:
    QByteArray m_cipherKey;
    QByteArray m_lookupKey;
};

} // namespace storage_impl
