/*
 * Encrypts and decrypts through a single OpenSSL context that lives as long as the object. The
 * constructor binds the cipher to it, and cipherData then sets key, IV and direction anew for each
 * call. Encryption puts the IV in front of its output, and decryption takes it from there. The
 * output stays empty unless each step succeeds.
 */
#include "crypto/impl/AesCryptImpl.h"

#include "OpenSslUtil.h"

#include <QDebug>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>

namespace ombrix_network_impl {

namespace {

constexpr int AesKeyLength = 32;
constexpr int AesIvLength = 16;
// Room after the data for the final step; counter mode itself never adds bytes.
constexpr int FinalStepReserve = 32;

struct CipherDeleter
{
    void operator()(EVP_CIPHER *cipher) const { EVP_CIPHER_free(cipher); }
};

} // namespace

AesCryptImpl::AesCryptImpl()
{
    OpenSslUtil::loadDefaultProvider();
    m_ctx = EVP_CIPHER_CTX_new();
    if (!m_ctx) {
        printError("Failed to create cipher context.");
        return;
    }
    // Only the cipher is set here; key and IV follow in cipherData, which also replaces the
    // direction.
    if (EVP_CipherInit_ex2(m_ctx, cipher(), nullptr, nullptr, Decrypt, nullptr) != 1)
        printError("Failed to init cipher context.");
}

AesCryptImpl::~AesCryptImpl()
{
    EVP_CIPHER_CTX_free(m_ctx);
}

const EVP_CIPHER *AesCryptImpl::cipher()
{
    // Fetched once and kept for the whole process. A null result would be kept as well, which is
    // why the constructor loads the provider before it calls this.
    static const std::unique_ptr<EVP_CIPHER, CipherDeleter> fetched(EVP_CIPHER_fetch(nullptr, "aes-256-ctr", nullptr));
    return fetched.get();
}

int AesCryptImpl::keyLength()
{
    return AesKeyLength;
}

int AesCryptImpl::blockSize()
{
    // Counter mode works as a stream cipher, so data of any length fits and the 16-byte block of
    // AES does not show.
    return 1;
}

int AesCryptImpl::ivLength() const
{
    return AesIvLength;
}

bool AesCryptImpl::setPaddingEnabled(bool enabled)
{
    if (!m_ctx) {
        qCritical() << "m_ctx == nullptr";
        return false;
    }
    // Has no effect on the output, because counter mode does not pad.
    if (EVP_CIPHER_CTX_set_padding(m_ctx, enabled ? 1 : 0) != 1) {
        printError("Failed to set padding mode.");
        return false;
    }
    return true;
}

QByteArray AesCryptImpl::encrypt(const QByteArray &data, const QByteArray &key)
{
    QByteArray output;
    cipherData(data, key, &output, Encrypt);
    return output;
}

QByteArray AesCryptImpl::decrypt(const QByteArray &sealedBlock, const QByteArray &key)
{
    QByteArray output;
    cipherData(sealedBlock, key, &output, Decrypt);
    return output;
}

QByteArray AesCryptImpl::generateCryptKey()
{
    QByteArray key(AesKeyLength, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), AesKeyLength) != 1) {
        printError("Failed to generate crypt key.");
        return {};
    }
    return key;
}

bool AesCryptImpl::generateIV(unsigned char *iv) const
{
    if (RAND_bytes(iv, AesIvLength) != 1) {
        printError("Failed to generate IV");
        return false;
    }
    return true;
}

void AesCryptImpl::printError(const char *message)
{
    // Reads the newest error, then empties the queue so that a later message does not report this
    // one again.
    const unsigned long code = ERR_peek_last_error();
    const char *reason = ERR_reason_error_string(code);
    qCritical("%s: %s (0x%08lx)", message, reason ? reason : "unknown error", code);
    ERR_clear_error();
}

void AesCryptImpl::cipherData(const QByteArray &input, const QByteArray &key, QByteArray *output,
                              Direction direction)
{
    if (!m_ctx) {
        qCritical() << "m_ctx == nullptr";
        return;
    }
    if (key.size() != AesKeyLength) {
        qCritical() << "Invalid crypt key size.";
        return;
    }
    // Decryption accepts a block of exactly 16 bytes, which is an IV without data, and gives empty
    // output for it. Encryption refuses empty data.
    if (input.isEmpty() || (direction == Decrypt && input.size() < AesIvLength)) {
        qCritical() << "Insufficient input data";
        return;
    }
    // OpenSSL takes lengths as int, so the input plus 16 and 32 bytes must fit in one. Subtracting
    // from the maximum keeps the check itself from overflowing.
    if (input.size() > std::numeric_limits<int>::max() - AesIvLength - FinalStepReserve) {
        qCritical() << "Input data too large";
        return;
    }

    QByteArray buffer(input.size() + AesIvLength + FinalStepReserve, Qt::Uninitialized);
    auto *bufferBytes = reinterpret_cast<unsigned char *>(buffer.data());
    const auto *inputBytes = reinterpret_cast<const unsigned char *>(input.constData());

    const unsigned char *iv = nullptr;
    const unsigned char *data = nullptr;
    int dataLength = 0;
    unsigned char *out = nullptr;
    int prefixLength = 0;
    // Encrypting 100 bytes puts the IV at 0 to 15 of the buffer and the cipher text from 16 on,
    // 116 bytes in all. Decrypting those 116 reads 100 bytes from offset 16 and writes them from
    // 0.
    if (direction == Encrypt) {
        // Each encryption needs a new IV: the same key and IV would repeat the key stream, and two
        // cipher texts would then reveal the XOR of their data.
        if (!generateIV(bufferBytes))
            return;
        iv = bufferBytes;
        data = inputBytes;
        dataLength = int(input.size());
        out = bufferBytes + AesIvLength;
        prefixLength = AesIvLength;
    } else {
        iv = inputBytes;
        data = inputBytes + AesIvLength;
        dataLength = int(input.size()) - AesIvLength;
        out = bufferBytes;
    }

    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    // The null cipher keeps the one bound in the constructor. Setting the IV also restarts the
    // counter, so nothing carries over from the previous call.
    if (EVP_CipherInit_ex2(m_ctx, nullptr, keyBytes, iv, direction, nullptr) != 1) {
        printError("Failed to init context with key and IV.");
        return;
    }
    int updateLength = 0;
    if (dataLength > 0 && EVP_CipherUpdate(m_ctx, out, &updateLength, data, dataLength) != 1) {
        printError("Failed to process data.");
        return;
    }
    int finalLength = 0;
    if (EVP_CipherFinal_ex(m_ctx, out + updateLength, &finalLength) != 1) {
        printError("Failed to pad data.");
        return;
    }
    // Cuts off the unused reserve. The output is assigned only after this, so every early return
    // leaves it untouched.
    buffer.truncate(prefixLength + updateLength + finalLength);
    *output = buffer;
}

} // namespace ombrix_network_impl
