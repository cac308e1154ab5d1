#pragma once

#include <QByteArray>

typedef struct evp_cipher_st EVP_CIPHER;
typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace ombrix_network_impl {

// The OpenSSL side of AesCrypt: one "aes-256-ctr" context, re-keyed for every call.
// The key is never stored.
class AesCryptImpl
{
public:
    AesCryptImpl();
    ~AesCryptImpl();
    AesCryptImpl(const AesCryptImpl &) = delete;
    AesCryptImpl &operator=(const AesCryptImpl &) = delete;

    static const EVP_CIPHER *cipher();
    static int keyLength();
    static int blockSize();
    int ivLength() const;

    bool setPaddingEnabled(bool enabled);
    QByteArray encrypt(const QByteArray &data, const QByteArray &key);
    QByteArray decrypt(const QByteArray &sealedBlock, const QByteArray &key);

    static QByteArray generateCryptKey();
    bool generateIV(unsigned char *iv) const;

    // Logs the message with OpenSSL's most recent error and clears the error queue.
    static void printError(const char *message);

private:
    enum Direction { Decrypt = 0, Encrypt = 1 };

    void cipherData(const QByteArray &input, const QByteArray &key, QByteArray *output, Direction direction);

    EVP_CIPHER_CTX *m_ctx = nullptr;
};

} // namespace ombrix_network_impl
