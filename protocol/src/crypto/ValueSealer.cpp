/*
 * Seals values with AES-256-GCM, opens them again and computes HMAC look-up hashes. setMasterKeys
 * derives a cipher key and a lookup key from each master key; seal and lookupHash use the first
 * pair, while unseal and lookupHashes go through the whole list. What seal joins together,
 * unsealWith cuts apart by the same sizes, so the two must change together. A failure while
 * sealing throws, whereas bytes that do not open just give false.
 */
#include "crypto/ValueSealer.h"

#include <QMessageAuthenticationCode>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray hmac(const QByteArray &key, const QByteArray &message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The buffer starts uninitialized, so a failed fill must throw and not hand its content out as
    // a nonce or key.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), size) != 1)
        throw std::runtime_error("No random bytes for sealing");
    return bytes;
}

const unsigned char *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

} // namespace

ValueSealer::ValueSealer() = default;

ValueSealer::ValueSealer(const QByteArray &masterKey)
{
    setMasterKeys({masterKey});
}

ValueSealer::~ValueSealer()
{
    clearKeys();
}

void ValueSealer::setMasterKeys(const QList<QByteArray> &masterKeys)
{
    // All sizes are checked before clearKeys(), so a key of the wrong size throws while the
    // present keys stay in use.
    for (const QByteArray &masterKey : masterKeys) {
        if (masterKey.size() != kKeySize)
            throw std::invalid_argument("The storage sealing key must hold 32 bytes");
    }
    clearKeys();
    // The two labels give unrelated keys from one master key. Changing a label would make values
    // already sealed impossible to open, or stored hashes impossible to match. An empty list
    // leaves the sealer without a key.
    for (const QByteArray &masterKey : masterKeys)
        m_keys.append({hmac(masterKey, QByteArrayLiteral("ombrix-storage-seal")),
                       hmac(masterKey, QByteArrayLiteral("ombrix-storage-lookup"))});
}

void ValueSealer::clearKeys()
{
    // The loop needs the reference: fill() on a copy would detach it and leave the bytes in the
    // list as they were.
    for (DerivedKeys &keys : m_keys) {
        keys.cipherKey.fill('\0');
        keys.lookupKey.fill('\0');
    }
    m_keys.clear();
}

const QByteArray &ValueSealer::sealedPrefix()
{
    // The literal macro takes the length from the array, so the leading zero byte counts and the
    // prefix is 6 bytes long.
    static const QByteArray prefix = QByteArrayLiteral("\x00OBXS1");
    return prefix;
}

bool ValueSealer::isSealed(const QByteArray &bytes)
{
    return bytes.startsWith(sealedPrefix());
}

QByteArray ValueSealer::seal(const QByteArray &plain, const QByteArray &context) const
{
    // Empty bytes clearly mean "no key", since even an empty value seals to 6 + 12 + 16 = 34
    // bytes.
    if (m_keys.isEmpty())
        return QByteArray();
    const QByteArray &cipherKey = m_keys.first().cipherKey;
    // GCM must not use a nonce twice under one key. The fresh nonce also makes equal values seal
    // to different bytes, so a search has to go by lookupHash instead.
    const QByteArray nonce = randomBytes(kNonceSize);
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    QByteArray tag(kTagSize, Qt::Uninitialized);
    int length = 0;
    int finalLength = 0;
    // The order matters: the nonce length is set before the nonce, the context goes in with a null
    // output before the plain text, and the tag can be read only after the final step.
    const bool ok = ctx
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytesOf(cipherKey), bytesOf(nonce)) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &length, bytesOf(context), int(context.size())) == 1
        && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()), &length, bytesOf(plain),
                             int(plain.size()))
            == 1
        && EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()) + length, &finalLength)
            == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
    if (!ok)
        throw std::runtime_error("Sealing a value failed");
    return sealedPrefix() + nonce + cipher + tag;
}

bool ValueSealer::unseal(const QByteArray &sealed, const QByteArray &context, QByteArray *plain) const
{
    // A key that does not fit fails the tag check, and the next one is tried. *plain is written
    // only on success.
    for (const DerivedKeys &keys : m_keys) {
        if (unsealWith(keys.cipherKey, sealed, context, plain))
            return true;
    }
    return false;
}

bool ValueSealer::unsealWith(const QByteArray &cipherKey, const QByteArray &sealed, const QByteArray &context,
                             QByteArray *plain)
{
    const qsizetype headerSize = sealedPrefix().size() + kNonceSize;
    if (!isSealed(sealed) || sealed.size() < headerSize + kTagSize)
        return false;
    const QByteArray nonce = sealed.mid(sealedPrefix().size(), kNonceSize);
    // A sealed value of 40 bytes has an 18-byte header and a 16-byte tag, which leaves 6 bytes of
    // cipher text from offset 18. The size check above keeps this length from going negative.
    const QByteArray cipher = sealed.mid(headerSize, sealed.size() - headerSize - kTagSize);
    QByteArray tag = sealed.right(kTagSize);
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(cipher.size(), Qt::Uninitialized);
    int length = 0;
    int finalLength = 0;
    // The expected tag must be set before the final step, which compares it; until that succeeds,
    // the bytes in out are unverified.
    const bool ok = ctx
        && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
        && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytesOf(cipherKey), bytesOf(nonce)) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &length, bytesOf(context), int(context.size())) == 1
        && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &length, bytesOf(cipher),
                             int(cipher.size()))
            == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + length, &finalLength) == 1;
    if (!ok) {
        // The update may already have written unverified plain text, which is overwritten here.
        out.fill('\0');
        return false;
    }
    *plain = out;
    return true;
}

QByteArray ValueSealer::lookupHash(const QByteArray &value) const
{
    return m_keys.isEmpty() ? QByteArray() : hmac(m_keys.first().lookupKey, value);
}

QList<QByteArray> ValueSealer::lookupHashes(const QByteArray &value) const
{
    QList<QByteArray> hashes;
    // One hash for each key lets a search also find entries that were hashed under an older key.
    for (const DerivedKeys &keys : m_keys)
        hashes.append(hmac(keys.lookupKey, value));
    return hashes;
}

QByteArray ValueSealer::randomKey()
{
    return randomBytes(kKeySize);
}

