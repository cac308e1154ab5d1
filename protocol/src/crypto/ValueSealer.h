#pragma once

#include <QByteArray>
#include <QList>

// Seals secret values for a database file with AES-256-GCM: a versioned prefix, a
// random 96-bit nonce, the cipher text and the 128-bit tag. The context (the value's
// place in the database) is authenticated too, so a sealed value does not open at
// another place. Also gives keyed look-up hashes (HMAC-SHA-256) of secret keys.
//
// It may hold no key for a while (the secret store has not answered yet), then it seals
// nothing and opens nothing. It may hold several: the first seals and hashes, every one
// opens, so that a value sealed under an older key is never stranded by a newer one.
class ValueSealer
{
public:
    static constexpr int kKeySize = 32;

    ValueSealer();
    // masterKey must hold kKeySize bytes.
    explicit ValueSealer(const QByteArray &masterKey);
    ~ValueSealer();

    // Every key must hold kKeySize bytes; the first one seals.
    void setMasterKeys(const QList<QByteArray> &masterKeys);
    bool hasKey() const { return !m_keys.isEmpty(); }

    static const QByteArray &sealedPrefix();
    static bool isSealed(const QByteArray &bytes);

    // Empty without a key.
    QByteArray seal(const QByteArray &plain, const QByteArray &context) const;
    // False when the bytes are not a sealed value of one of the keys and this context.
    bool unseal(const QByteArray &sealed, const QByteArray &context, QByteArray *plain) const;
    // The hash under the sealing key; empty without a key.
    QByteArray lookupHash(const QByteArray &value) const;
    // The hashes under every key, the sealing key's first.
    QList<QByteArray> lookupHashes(const QByteArray &value) const;

    static QByteArray randomKey();

private:
    struct DerivedKeys
    {
        QByteArray cipherKey;
        QByteArray lookupKey;
    };

    void clearKeys();
    static bool unsealWith(const QByteArray &cipherKey, const QByteArray &sealed, const QByteArray &context,
                           QByteArray *plain);

    QList<DerivedKeys> m_keys;
};

